/*
 * A blocking save dialog yields a path, and a background write of the finished text then reports
 * in a label or an error box. An empty path is not tested for on writing, so the caller has to
 * stop on one. The report may come after the window has gone, so its callback holds references and
 * copies of its own.
 */
#include "ui/export.h"

#include <glibmm/convert.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>
#include <gtkmm/filechooserdialog.h>

#include <memory>

#include "app/language.h"
#include "app/writer.h"
#include "core/text.h"
#include "ui/messages.h"

namespace kicklex::ui {

using app::_;

std::string ask_export_path(Gtk::Window& parent, const std::string& title, const std::string& folder,
                            const std::string& name) {
  Gtk::FileChooserDialog dialog(parent, title, Gtk::FILE_CHOOSER_ACTION_SAVE);
  dialog.add_button(_("Cancel"), Gtk::RESPONSE_CANCEL);
  dialog.add_button(_("Export"), Gtk::RESPONSE_ACCEPT);
  dialog.set_do_overwrite_confirmation(true);
  if (!folder.empty() && Glib::file_test(folder, Glib::FILE_TEST_IS_DIR)) dialog.set_current_folder(folder);
  dialog.set_current_name(name);
  if (dialog.run() != Gtk::RESPONSE_ACCEPT) return {};
  return dialog.get_filename();
}

void write_export(Gtk::Window& window, Gtk::Label& saved, const std::string& path, std::string text,
                  const std::string& failed) {
  // The window may be closed when the disk answers: the message then
  // stands on its own.
  std::shared_ptr<GtkWidget> shown(GTK_WIDGET(g_object_ref(window.gobj())), g_object_unref);
  std::shared_ptr<GtkWidget> label(GTK_WIDGET(g_object_ref(saved.gobj())), g_object_unref);
  // The message of an earlier export must not be taken for this one's, least of all if this one
  // fails.
  saved.hide();
  app::write_in_background(
      {.path = path, .content = std::move(text)}, [shown, label, path, failed](const core::WriteFailure& failure) {
        if (!failure) {
          // Looked up again from the C object, since the reference `saved` may no longer be valid
          // by now.
          Gtk::Label* where = Glib::wrap(GTK_LABEL(label.get()));
          where->set_text(core::fill(_("Saved as “{}” in {}."),
                                     {Glib::filename_display_basename(path).raw(),
                                      Glib::filename_display_name(Glib::path_get_dirname(path)).raw()}));
          where->set_tooltip_text(Glib::filename_display_name(path));
          where->show();
          return;
        }
        // A destroyed window is no longer visible, so the error then gets no parent.
        Gtk::Window* over = gtk_widget_get_visible(shown.get()) ? Glib::wrap(GTK_WINDOW(shown.get())) : nullptr;
        ui::show_error(over, core::fill(failed, {Glib::filename_display_basename(path).raw()}), failure.describe());
      });
}

}  // namespace kicklex::ui
