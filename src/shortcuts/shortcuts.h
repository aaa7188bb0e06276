#pragma once

#include <gtkmm/shortcutswindow.h>
#include <gtkmm/window.h>

#include <span>

#include "ui/binding.h"

namespace kicklex::shortcuts {

// Controller of the keyboard shortcuts window, built anew from shortcuts.ui
// for each showing.
class Shortcuts {
 public:
  explicit Shortcuts(Gtk::Window& transient_window);
  ~Shortcuts() = default;
  Shortcuts(const Shortcuts&) = delete;
  Shortcuts& operator=(const Shortcuts&) = delete;

  bool is_visible() const;

  static std::span<const ui::FieldBinding<Shortcuts>> fields();
  static std::span<const ui::HandlerBinding> handlers();

  bool on_winShortcuts_delete_event(Gtk::Widget* widget, GdkEventAny* event);

  Gtk::ShortcutsWindow* winShortcuts = nullptr;

 private:
  ui::Builder builder;
};

}  // namespace kicklex::shortcuts
