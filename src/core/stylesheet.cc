/*
 * Builds and edits CSS rules and SVG pictures as plain text, without parsing them. Rescaling and
 * recolouring are chains of replace_all calls in which the order matters. The board's enlarged
 * rules start from the same rescaled percentage as the stylesheet, so both agree on the base size.
 */
#include "core/stylesheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kicklex::core {

// lrint follows the current rounding mode; halves go to even (2.5 gives 2, 3.5 gives 4) as long as
// the default mode is in force.
long round_half_even(double value) { return std::lrint(value); }

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // An empty pattern would match at every position without moving on, and the loop would not end.
  if (from.empty()) return text;
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  // The search resumes in the original text behind the match, so `to` may itself contain `from`.
  for (std::size_t found; (found = text.find(from, start)) != std::string::npos; start = found + from.size()) {
    result.append(text, start, found - start);
    result.append(to);
  }
  result.append(text, start);
  return result;
}

// At factor 1.25, 150 becomes 120; at factor 2, 125 would become 62 and is raised to 100. The
// factor must be above 0.
long rescaled_percentage(int percentage, double factor) { return std::max(round_half_even(percentage / factor), 100L); }

// The numbers are matched as bare digits wherever they stand in the text. At factor 1.25 they
// become 160, 120 and 100.
std::string rescale_stylesheet(std::string text, double factor) {
  if (factor == 1.0) return text;
  for (const int percentage : {200, 150, 125})
    text = replace_all(std::move(text), std::to_string(percentage),
                       std::to_string(rescaled_percentage(percentage, factor)));
  return text;
}

// Growth 1.5 at scale factor 1.25 gives a game area of 180%, a scoreboard of 150% and a bar of
// 84px; only the first depends on the scale factor.
std::string grown_board_rules(double growth, double scale_factor) {
  if (growth <= 1.0) return {};
  // The pitch's texts are sized relative to the game area, the names and
  // the colon relative to the scoreboard: growing those two grows them all.
  const long game_area = round_half_even(rescaled_percentage(150, scale_factor) * growth);
  const long scoreboard = round_half_even(100 * growth);
  const long bar_height = round_half_even(56 * growth);
  return "box.game-area { font-size: " + std::to_string(game_area) + "%; }\n" +
         "box.scoreboard { font-size: " + std::to_string(scoreboard) + "%; }\n" +
         "headerbar.scoreboard-bar { min-height: " + std::to_string(bar_height) + "px; }\n" +
         // The board paints these pictures itself then, drawn at their size.
         "box.field, image.arrowLeft, image.arrowRight, image.football, label.shirt { background-image: none; }\n";
}

std::string css_string_escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '\'' || c == '"' || c == '\\') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\n' || c == '\r' || c == '\f') {
      // A line break cannot stand in a CSS string; its code point escape can.
      char code[8];
      // The space ends the escape; without it, a following letter such as "b" would be read as
      // another hexadecimal digit.
      std::snprintf(code, sizeof code, "\\%x ", static_cast<unsigned>(static_cast<unsigned char>(c)));
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The selector is a class name without its dot and goes in as it is; only the path is escaped.
std::string css_image_rule(std::string_view selector, std::string_view picture_path) {
  std::string rule = ".";
  rule.append(selector).append(" {\n");
  rule.append("        background-image: url('").append(css_string_escape(picture_path)).append("');\n");
  rule.append("        background-repeat: no-repeat;\n");
  rule.append("        background-size: contain;}");
  return rule;
}

// "close,minimize:menu" gives true and ":minimize,close" false. A layout without a colon is
// searched whole.
bool controls_at_start(std::string_view decoration_layout) {
  return decoration_layout.substr(0, decoration_layout.find(':')).find("close") != std::string_view::npos;
}

bool header_bar_is_light(double blue) { return blue > 0.5; }

std::string recolour_for_light_bar(std::string svg) {
  // Black has to go first: in the other order, the parts just turned from white to black would
  // become grey too.
  svg = replace_all(std::move(svg), "fill:#000000", "fill:#c0c0c0");
  return replace_all(std::move(svg), "fill:#ffffff", "fill:#000000");
}

}  // namespace kicklex::core
