#include "shortcuts/shortcuts.h"

#include <glibmm/miscutils.h>

#include "app/locations.h"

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

Shortcuts::Shortcuts() : builder(Glib::build_filename(app::UI_DIR, "shortcuts.ui")) { builder.attach(*this); }

namespace {

// Never destroyed: see the class.
Shortcuts* the_one = nullptr;

}  // namespace

Shortcuts& Shortcuts::the_window() {
  if (the_one == nullptr) the_one = new Shortcuts();
  return *the_one;
}

Shortcuts* Shortcuts::shown() { return the_one != nullptr && the_one->is_visible() ? the_one : nullptr; }

void Shortcuts::show_over(Gtk::Window& transient_window) {
  winShortcuts->set_transient_for(transient_window);
  winShortcuts->present();
}

bool Shortcuts::is_visible() const { return winShortcuts->get_visible(); }

// Closed, it is only hidden.
bool Shortcuts::on_winShortcuts_delete_event(Gtk::Widget*, GdkEventAny*) {
  winShortcuts->hide();
  return true;
}

}  // namespace kicklex::shortcuts
