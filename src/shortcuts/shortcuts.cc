#include "shortcuts/shortcuts.h"

#include <glibmm/miscutils.h>

#include "settings/locations.h"

namespace kicklex::shortcuts {

std::span<const ui::FieldBinding<Shortcuts>> Shortcuts::fields() {
  static const ui::FieldBinding<Shortcuts> table[] = {
      ui::field<&Shortcuts::winShortcuts>("winShortcuts"),
  };
  return table;
}

std::span<const ui::HandlerBinding> Shortcuts::handlers() {
  static const ui::HandlerBinding table[] = {
      ui::handler<&Shortcuts::on_winShortcuts_delete_event>("on_winShortcuts_delete_event"),
  };
  return table;
}

Shortcuts::Shortcuts(Gtk::Window& transient_window) : builder(Glib::build_filename(settings::UI_DIR, "shortcuts.ui")) {
  builder.attach(*this);
  winShortcuts->set_transient_for(transient_window);
  winShortcuts->show();
}

bool Shortcuts::is_visible() const { return winShortcuts->get_visible(); }

// Closed, it is hidden: the builder keeps the window until the controller goes.
bool Shortcuts::on_winShortcuts_delete_event(Gtk::Widget*, GdkEventAny*) {
  winShortcuts->hide();
  return true;
}

}  // namespace kicklex::shortcuts
