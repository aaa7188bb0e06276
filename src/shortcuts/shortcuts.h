#pragma once

#include <gtkmm/shortcutswindow.h>
#include <gtkmm/window.h>

#include <span>

#include "ui/binding.h"

namespace kicklex::shortcuts {

// Controller of the keyboard shortcuts window, built from shortcuts.ui once:
// GTK 3 leaves a part of a destroyed shortcuts window behind, which the next
// change of the stylesheets reaches, so the one window lives as long as the
// program and is shown again and again.
class Shortcuts {
 public:
  // The window, made at the first call.
  static Shortcuts& the_window();
  // The window when it is on show.
  static Shortcuts* shown();
  // Shows it over `transient_window`.
  void show_over(Gtk::Window& transient_window);
  Shortcuts(const Shortcuts&) = delete;
  Shortcuts& operator=(const Shortcuts&) = delete;

  bool is_visible() const;

  static std::span<const ui::FieldBinding<Shortcuts>> fields();
  static std::span<const ui::HandlerBinding> handlers();

  // The object of shortcuts.ui with this ID.
  GObject* object(const char* id) const { return builder.object(id); }

 private:
  bool on_winShortcuts_delete_event(Gtk::Widget* widget, GdkEventAny* event);

  Gtk::ShortcutsWindow* winShortcuts = nullptr;
  Shortcuts();
  ~Shortcuts() = default;

  ui::Builder builder;
};

}  // namespace kicklex::shortcuts
