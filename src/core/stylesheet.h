#pragma once

#include <string>
#include <string_view>

#include "core/preferences.h"

namespace kicklex::core {

// Nearest whole number, a half going to the even neighbour.
long round_half_even(double value);

// Divides the stylesheet's scaled sizes (written as 200, 150 and 125 percent)
// by the display factor, in that order, never below 100. Each replacement
// works on the text the previous one left.
std::string rescale_stylesheet(std::string text, double factor);

// One of those percentages divided by the display factor, never below 100.
long rescaled_percentage(int percentage, double factor);

// How many times its designed size the board's text draws each kind of text
// for the back row: the vocable with the countdown and the goal message; the
// answer; the team names; the number on the shirts.
struct BoardTextSizes {
  double vocable, answer, names, shirt_number;
  bool operator==(const BoardTextSizes&) const = default;
};
BoardTextSizes board_text_sizes(BoardText text);

// The rules that grow what pupils read on the board by `growth` on top of
// the stylesheet rescaled for `scale_factor`: the texts on the pitch, the
// scoreboard and the header bar that holds it; and the pictures on the pitch
// left to the board, which paints them at their size. A board text larger
// than designed enlarges the vocable, the answer, the goal message, the names
// and the shirt number beyond that. Their selectors outweigh the
// stylesheet's own; at growth 1 with the designed text there are none.
std::string grown_board_rules(double growth, double scale_factor, BoardText text = BoardText::designed);

// The countdown or the vocable (`text`, markup) as the board shows it: black
// on a yellow plate, which a board text larger than designed gives room at
// its sides.
std::string turn_markup(std::string_view text, BoardText board_text);

// Replaces every occurrence of `from` in `text` by `to`.
std::string replace_all(std::string text, std::string_view from, std::string_view to);

// A path written between the quotes of a CSS string.
std::string css_string_escape(std::string_view text);

// The rule that puts a picture on every widget of a style class: four lines,
// no line end after the last.
std::string css_image_rule(std::string_view selector, std::string_view picture_path);

// Whether the window controls sit at the start of the header bar: the part
// of GTK's decoration layout before the first ":" names "close".
bool controls_at_start(std::string_view decoration_layout);

// A header bar counts as light when the blue of its background is above 0.5.
bool header_bar_is_light(double blue);

// A score picture drawn for a dark header bar, recoloured for a light one:
// its black parts become light grey, then its white parts black.
std::string recolor_for_light_bar(std::string svg);

}  // namespace kicklex::core
