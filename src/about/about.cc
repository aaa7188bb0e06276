#include "about/about.h"

#include <glibmm/miscutils.h>

#include "app/locations.h"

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

About::About(Gtk::Window& transient_window) : builder(Glib::build_filename(app::UI_DIR, "about.ui")) {
  builder.attach(*this);
  abtdlg->set_version(app::VERSION);
  abtdlg->set_transient_for(transient_window);
}

void About::show() { gtk_widget_show(dialog()); }

// Closing the dialog through the window manager destroys it after the
// response, and its field with it; the builder keeps the object itself.
GtkWidget* About::dialog() const { return GTK_WIDGET(builder.object("abtdlg")); }

bool About::is_visible() const { return gtk_widget_get_visible(dialog()); }

void About::on_abtdlg_response(Gtk::Dialog*, int response_id) {
  if (response_id == GTK_RESPONSE_DELETE_EVENT) abtdlg->hide();
}

}  // namespace kicklex::about
