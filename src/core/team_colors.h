#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kicklex::core {

// A team colour as "#rrggbb" (lowercase hexadecimal) from red, green and
// blue between 0 and 1; each channel is rounded with halves to even, so 0.5
// gives 80.
std::string team_color(double red, double green, double blue);

// Red, green and blue between 0 and 1.
using Rgb = std::array<double, 3>;

// The channels of a colour "#rrggbb"; black for what is not "#rrggbb".
Rgb color_channels(std::string_view color);

// A channel of sRGB between 0 and 1 in linear light: the transfer curve of
// IEC 61966-2-1.
double linear_light(double channel);

// The scoreboard's name label: the name, escaped for markup, on the team
// colour, in black when any channel of the colour is 176 or more and in
// white otherwise.
std::string score_label_markup(std::string_view color, std::string_view name);

// The white of the shirt behind its number.
inline constexpr std::string_view SHIRT_COLOR = "#f4f4f4";

// How far apart two colours "#rrggbb" stand for a reader: the ratio of their
// relative luminances (each plus 0.05), the lighter over the darker, from 1
// to 21.
double contrast_ratio(std::string_view color, std::string_view other);

// Large text wants at least this contrast to be read across a room.
inline constexpr double READABLE_CONTRAST = 3.0;

// The colour a shirt number is drawn in: the team colour where it stands out
// from the shirt; black where every channel is 224 or more; otherwise the
// lightest darker shade of the team colour that stands out.
std::string shirt_number_color(std::string_view color);

// The shirt number in the colour above.
std::string shirt_markup(std::string_view color, int number);

// The rule that paints the inner area of a goal, whose widget name is also its
// style class; `striped`, in white stripes across the colour, which tell the
// team apart by more than its colour.
std::string goal_rule(std::string_view goal_name, std::string_view color, bool striped = false);

// The rule that stripes a name plate of the scoreboard in the team colour
// and white, for the style class `style_class`; around the name, whose own
// background stays plain to be read.
std::string striped_name_rule(std::string_view style_class, std::string_view color);

}  // namespace kicklex::core
