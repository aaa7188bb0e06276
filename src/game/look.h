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

}  // namespace kicklex::game
