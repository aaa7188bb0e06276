#pragma once

#include <gtkmm/button.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>

#include <string>

namespace kicklex::game {

class Game;

// Puts a picture of the pixmaps folder on a widget through a style rule for
// `selector`, which the widget gets as a style class. A later rule for the
// same class wins over an earlier one.
void load_css_image(const std::string& selector, const std::string& image_file, Gtk::Widget& widget);

// Applies the dark-theme preference, moves the menu button to the start of
// the header bar when the window controls sit there, and colours the score
// separator and, during a match, the score digits for the header bar's light
// or dark background.
void setup_theme_and_headerbar(Game& app);

}  // namespace kicklex::game
