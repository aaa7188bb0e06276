#include "about/about.h"

#include <glibmm/miscutils.h>

#include "settings/locations.h"

namespace kicklex::about {

std::span<const ui::FieldBinding<About>> About::fields() {
  static const ui::FieldBinding<About> table[] = {
      ui::field<&About::abtdlg>("abtdlg"),
  };
  return table;
}

std::span<const ui::HandlerBinding> About::handlers() {
  static const ui::HandlerBinding table[] = {
      ui::handler<&About::on_abtdlg_response>("on_abtdlg_response"),
  };
  return table;
}

About::About(Gtk::Window& transient_window) {
  const std::string file = Glib::build_filename(settings::UI_DIR, "about.ui");
  builder = ui::load_definition(file);
  connections.connect(builder, handlers(), this, file);
  ui::bind_fields<About>(*this, builder, fields(), file);
  abtdlg->set_version(settings::VERSION);
  abtdlg->set_transient_for(transient_window);
  abtdlg->show();
}

// Closing the dialog through the window manager destroys it after the
// response; the builder keeps the object itself alive until the controller
// goes, so it is reached through the builder and not through the field.
GtkWidget* About::dialog() const { return GTK_WIDGET(gtk_builder_get_object(builder, "abtdlg")); }

About::~About() {
  connections.disconnect_all();
  gtk_widget_destroy(dialog());
  g_object_unref(builder);
}

bool About::is_visible() const { return gtk_widget_get_visible(dialog()); }

void About::on_abtdlg_response(Gtk::Dialog*, int response_id) {
  if (response_id == GTK_RESPONSE_DELETE_EVENT) abtdlg->hide();
}

}  // namespace kicklex::about
