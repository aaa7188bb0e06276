/*
 * Turns a team's colour into the markup and CSS that show it on the scoreboard, the shirts and the
 * goals. Colours travel as "#rrggbb" text: the score label reads just their high digits, while the
 * shirt number goes through channels, linear light and luminance to a contrast ratio. Where that
 * ratio is too low, darker shades are built with team_color and measured again. Nothing is kept
 * between calls.
 */
#include "core/team_colors.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/stylesheet.h"
#include "core/text.h"

namespace kicklex::core {

namespace {

// The high hexadecimal digits of red, green and blue: the characters after
// the number sign.
std::array<char, 3> high_digits(std::string_view color) {
  const auto at = [&](std::size_t i) { return i < color.size() ? color[i] : '0'; };
  return {at(1), at(3), at(5)};
}

}  // namespace

std::string team_color(double red, double green, double blue) {
  std::string color = "#";
  for (const double component : {red, green, blue}) {
    char pair[3];
    // The clamp holds inputs outside 0 to 1 to two hex digits, which is all that pair has room for
    // beside its terminator.
    std::snprintf(pair, sizeof pair, "%02x",
                  static_cast<unsigned>(std::clamp(round_half_even(component * 255), 0L, 255L)));
    color += pair;
  }
  return color;
}

std::string score_label_markup(std::string_view color, std::string_view name) {
  const auto digits = high_digits(color);
  // A high digit of b means a channel of at least 11 * 16 = 176. The test knows lowercase letters,
  // the form team_color writes.
  const bool light = std::any_of(digits.begin(), digits.end(), [](char c) { return c >= 'b' && c <= 'f'; });
  gchar* escaped = g_markup_escape_text(name.data(), static_cast<gssize>(name.size()));
  std::string markup =
      fill("<span background='{}' foreground='{}'>{}</span>", {color, light ? "#000000" : "#ffffff", escaped});
  g_free(escaped);
  return markup;
}

Rgb color_channels(std::string_view color) {
  Rgb rgb{};
  if (color.size() != 7 || color[0] != '#') return rgb;
  for (std::size_t i = 0; i < 3; ++i) {
    const int high = g_ascii_xdigit_value(color[1 + 2 * i]), low = g_ascii_xdigit_value(color[2 + 2 * i]);
    // One unreadable digit discards the channels already filled, so the result is black and not a
    // mixture.
    if (high < 0 || low < 0) return {};
    rgb[i] = (high * 16 + low) / 255.0;
  }
  return rgb;
}

double linear_light(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

namespace {

double relative_luminance(std::string_view color) {
  const auto [r, g, b] = color_channels(color);
  return 0.2126 * linear_light(r) + 0.7152 * linear_light(g) + 0.0722 * linear_light(b);
}

}  // namespace

double contrast_ratio(std::string_view color, std::string_view other) {
  const double one = relative_luminance(color), two = relative_luminance(other);
  // Taking the larger over the smaller makes the order of the arguments irrelevant; the 0.05 keeps
  // black from dividing by zero.
  return (std::max(one, two) + 0.05) / (std::min(one, two) + 0.05);
}

std::string shirt_number_color(std::string_view color) {
  if (contrast_ratio(color, SHIRT_COLOR) >= READABLE_CONTRAST) return std::string(color);
  const auto digits = high_digits(color);
  if (std::all_of(digits.begin(), digits.end(), [](char c) { return c == 'e' || c == 'f'; })) return "#000000";
  // Each channel shrinks in proportion, so the shade keeps the colour's hue.
  const auto [r, g, b] = color_channels(color);
  // Going down from 99 percent, the first shade that passes is the lightest: "#ffff00" fails until
  // 57 percent, where 145.35 rounds to 145 and gives "#919100".
  for (int step = 99; step > 0; --step) {
    const double k = step / 100.0;
    std::string shade = team_color(r * k, g * k, b * k);
    if (contrast_ratio(shade, SHIRT_COLOR) >= READABLE_CONTRAST) return shade;
  }
  return "#000000";
}

std::string shirt_markup(std::string_view color, int number) {
  return fill("<span foreground='{}'>{}</span>", {shirt_number_color(color), std::to_string(number)});
}

namespace {

// Diagonal stripes of the colour and white, wide enough to see across a room.
std::string stripes(std::string_view color) {
  // Both stops at 8px make a hard edge; the pattern repeats every 14px, 8 of colour and 6 of
  // white.
  return fill("background-image: repeating-linear-gradient(135deg, {} 0px, {} 8px, #ffffff 8px, #ffffff 14px);",
              {color, color});
}

}  // namespace

std::string goal_rule(std::string_view goal_name, std::string_view color, bool striped) {
  std::string rule = ".";
  rule.append(goal_name).append(" text { background-color: ").append(color).append(";");
  if (striped) rule.append(" ").append(stripes(color));
  return rule.append(" }");
}

std::string striped_name_rule(std::string_view style_class, std::string_view color) {
  return fill("label.{} { {} }", {style_class, stripes(color)});
}

}  // namespace kicklex::core
