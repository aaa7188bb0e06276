/*
 * Passes names, roles and spoken messages to the ATK object that GTK keeps for a widget; the
 * default ATK_ROLE_INVALID leaves the widget's role alone, and empty text is not announced.
 */
#include "ui/access.h"

namespace kicklex::ui {

void describe(Gtk::Widget& widget, const std::string& name, AtkRole role) {
  AtkObject* accessible = gtk_widget_get_accessible(widget.gobj());
  atk_object_set_name(accessible, name.c_str());
  if (role != ATK_ROLE_INVALID) atk_object_set_role(accessible, role);
}

void announce(Gtk::Widget& widget, const std::string& text) {
  if (text.empty()) return;
  g_signal_emit_by_name(gtk_widget_get_accessible(widget.gobj()), "announcement", text.c_str());
}

}  // namespace kicklex::ui
