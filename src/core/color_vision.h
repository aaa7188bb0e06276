#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/team_colors.h"

namespace kicklex::core {

// The colour blindnesses in which one kind of cone is missing: red
// (protanopia), green (deuteranopia) or blue (tritanopia).
enum class ColorVision { protanopia, deuteranopia, tritanopia };

inline constexpr std::array<ColorVision, 3> COLOR_VISIONS = {ColorVision::protanopia, ColorVision::deuteranopia,
                                                             ColorVision::tritanopia};

// How a colour looks to someone with the vision, at its full severity.
Rgb simulate(ColorVision vision, Rgb color);

// CIELAB under the D65 white of sRGB.
struct Lab {
  double l, a, b;
};

Lab lab(Rgb color);

// The CIEDE2000 colour difference; about 1 is the smallest difference an eye
// sees between two patches side by side.
double ciede2000(Lab one, Lab other);

// How far apart two colours look to someone with the vision, in CIEDE2000.
double distance_for(ColorVision vision, Rgb a, Rgb b);

// The least of the above and of the difference with normal vision: how far
// apart the colours look to the pupil who tells them apart worst.
double worst_distance(Rgb a, Rgb b);

// Two team colours whose worst difference is below this are hard to tell
// apart. A difference of 1 is just noticeable with two patches side by side,
// and up to about 10 the two still read as shades of one colour to a glance.
// The teams must look different at once from the back of a classroom, on a
// projector whose light washes the colours out and shrinks every difference,
// so the line stands at 15: half as far again. Of the palette below, it
// parts the pairs that a colour blind eye merges into one hue (orange and
// vermillion, blue and reddish purple, 12 to 13) from vermillion and bluish
// green, which Okabe and Ito offer in place of red and green (18).
inline constexpr double HARD_TO_TELL_APART = 15.0;

bool hard_to_tell_apart(Rgb a, Rgb b);

struct NamedColor {
  std::string_view name;
  std::string_view color;
};

// The palette of Okabe and Ito, "Color Universal Design" (2008): colours that
// people with any kind of colour blindness tell apart.
inline constexpr std::array<NamedColor, 8> OKABE_ITO = {{
    {"black", "#000000"},
    {"orange", "#e69f00"},
    {"sky blue", "#56b4e9"},
    {"bluish green", "#009e73"},
    {"yellow", "#f0e442"},
    {"blue", "#0072b2"},
    {"vermillion", "#d55e00"},
    {"reddish purple", "#cc79a7"},
}};

// The two colours of the palette closest to the teacher's two (the sum of
// the differences of each from the colour it stands for, with normal vision)
// that are not hard to tell apart: the one for a first. Black is left out:
// a goal in black would be lost on a dark theme.
std::pair<std::string_view, std::string_view> nearest_safe_pair(Rgb a, Rgb b);

}  // namespace kicklex::core
