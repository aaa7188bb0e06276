#pragma once

#include <string>
#include <string_view>

namespace kicklex::core {

// A team colour as "#rrggbb" (lowercase hexadecimal) from red, green and
// blue between 0 and 1; each channel is rounded with halves to even, so 0.5
// gives 80.
std::string team_colour(double red, double green, double blue);

// The scoreboard's name label: the name, escaped for markup, on the team
// colour, in black when any channel of the colour is 176 or more and in
// white otherwise.
std::string score_label_markup(std::string_view colour, std::string_view name);

// The shirt number in the team colour; in black when every channel is 224 or
// more, since such a colour would vanish on the white shirt.
std::string shirt_markup(std::string_view colour, int number);

// The rule that paints the inner area of a goal, whose widget name is also its
// style class.
std::string goal_rule(std::string_view goal_name, std::string_view colour);

}  // namespace kicklex::core
