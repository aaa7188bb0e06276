#pragma once

#include <gtkmm/window.h>

#include <cstddef>
#include <string>

#include "core/preferences.h"

namespace kicklex::app {

// The factor the stylesheet's enlarged sizes are divided by: Windows' display
// scale (GTK applies the monitor's scale itself elsewhere), made smaller with
// the larger-font preference so that the stylesheet's sizes grow.
double get_scale_factor(bool larger_font);

// Installs the application stylesheet, scaled for the display and with the
// pitch picture's path filled in. Throws with a message naming the file when
// it cannot be read or is not a stylesheet.
void load_css_provider(double scale_factor);

// Grows what pupils read on the board by `growth` (1: as the stylesheet has
// it), for the display scale of the stylesheet installed last and again for
// each one installed later.
void grow_board(double growth);

// Draws what pupils read at the board text's sizes, as grow_board does.
void set_board_text(core::BoardText text);

// Where the style rules find a picture of the pixmaps folder.
std::string picture_path(const std::string& file);

// Adds a style provider with the given rules to the default screen; a rule
// installed later wins over an earlier one for the same class.
void add_style_rules(const std::string& rules);

// The rules of one style class, replacing those it was given before. Each
// class keeps one provider for the whole run, so that the pictures and
// colours that a long match sets again and again do not pile up providers
// that every restyling of the window has to go through.
void set_class_rules(const std::string& style_class, const std::string& rules);

// How many classes have providers of their own.
std::size_t class_rule_providers();

}  // namespace kicklex::app
