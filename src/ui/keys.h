#pragma once

// Keys that close a window as its close button does.

#include <gdk/gdk.h>
#include <gtkmm/window.h>

#include <initializer_list>

namespace kicklex::ui {

struct Key {
  guint keyval;
  GdkModifierType modifiers;
};
inline constexpr Key ESCAPE{GDK_KEY_Escape, GdkModifierType(0)};
inline constexpr Key CTRL_W{GDK_KEY_w, GDK_CONTROL_MASK};

// Each of the keys sends `window` the request its close button sends, at
// once, so that the window's own closing steps run (or decline) as they do
// for the button.
void close_with_keys(Gtk::Window& window, std::initializer_list<Key> keys);

}  // namespace kicklex::ui
