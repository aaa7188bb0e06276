/*
 * Writes a team's colour as "#rrggbb" text and puts it into Pango markup for the name and shirt
 * labels and into a CSS rule for the goal. Black or another text colour is chosen from the high
 * digit of each channel alone, without computing a contrast.
 */
#include "core/team_colours.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/stylesheet.h"
#include "core/text.h"

namespace kicklex::core {

namespace {

// The high hexadecimal digits of red, green and blue: the characters after
// the number sign.
std::array<char, 3> high_digits(std::string_view colour) {
  // A colour too short for a digit yields 0 there, so the lookup stays inside the text.
  const auto at = [&](std::size_t i) { return i < colour.size() ? colour[i] : '0'; };
  return {at(1), at(3), at(5)};
}

}  // namespace

std::string team_colour(double red, double green, double blue) {
  std::string colour = "#";
  for (const double component : {red, green, blue}) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x",
                  static_cast<unsigned>(std::clamp(round_half_even(component * 255), 0L, 255L)));
    colour += pair;
  }
  return colour;
}

std::string score_label_markup(std::string_view colour, std::string_view name) {
  const auto digits = high_digits(colour);
  const bool light = std::any_of(digits.begin(), digits.end(), [](char c) { return c >= 'b' && c <= 'f'; });
  // The length is passed because a string_view need not end in a null; the escaped text belongs to
  // this function until g_free.
  gchar* escaped = g_markup_escape_text(name.data(), static_cast<gssize>(name.size()));
  std::string markup =
      fill("<span background='{}' foreground='{}'>{}</span>", {colour, light ? "#000000" : "#ffffff", escaped});
  g_free(escaped);
  return markup;
}

std::string shirt_markup(std::string_view colour, int number) {
  const std::string text = std::to_string(number);
  const auto digits = high_digits(colour);
  // All three digits must be e or f: "#e0f0ff" gives black, while "#ffff00" keeps its yellow
  // because its blue digit is 0.
  if (std::all_of(digits.begin(), digits.end(), [](char c) { return c == 'e' || c == 'f'; }))
    return fill("<span foreground='#000000'>{}</span>", {text});
  return fill("<span foreground='{}'>{}</span>", {colour, text});
}

std::string goal_rule(std::string_view goal_name, std::string_view colour) {
  std::string rule = ".";
  rule.append(goal_name).append(" text { background-color: ").append(colour).append("; }");
  return rule;
}

}  // namespace kicklex::core
