#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/window.h>
#include <sigc++/signal.h>

#include <string>

#include "app/preferences.h"

namespace kicklex::game {

// How the header bar looks, so that the score digits are drawn to be seen on
// it.
enum class HeaderBar { light, dark };

// Puts a picture of the pixmaps folder on a widget through a style rule for
// `selector`, which the widget gets as a style class. A later rule for the
// same class wins over an earlier one.
void load_css_image(const std::string& selector, const std::string& image_file, Gtk::Widget& widget);

// The widgets of the main window that the theme and full screen change.
struct LookWidgets {
  Gtk::Window& winGame;
  Gtk::HeaderBar& headGame;
  Gtk::Box& boxWindow;
  Gtk::Button& btnGame;
  Gtk::MenuButton& btnMenu;
  Gtk::Label& lblScore;
};

// The main window's look: the theme the preferences choose, the header bar's
// colouring and the side of its buttons, and the scoreboard kept on screen
// in full screen.
class Look {
 public:
  Look(const LookWidgets& widgets, const app::Preferences& preferences);
  Look(const Look&) = delete;
  Look& operator=(const Look&) = delete;

  // Applies the dark-theme preference, moves the menu button to the start of
  // the header bar when the window controls sit there, colours the score
  // separator for the header bar's light or dark background and tells that
  // the header bar's colour is set, for the score digits.
  void setup_theme_and_headerbar();
  HeaderBar headerbar_color() const { return headerbar_color_; }
  sigc::signal<void()>& signal_headerbar_color_set() { return headerbar_color_set_; }

  // Keeps the header bar on screen in full screen, where the window hides
  // its title bar.
  void keep_scoreboard_in_view(bool full_screen);
  // Full screen for the projector, or back to the window.
  void toggle_full_screen();

 private:
  LookWidgets widgets_;
  const app::Preferences& preferences_;
  HeaderBar headerbar_color_ = HeaderBar::dark;
  sigc::signal<void()> headerbar_color_set_;
};

}  // namespace kicklex::game
