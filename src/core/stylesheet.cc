#include "core/stylesheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text.h"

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

BoardTextSizes board_text_sizes(BoardText text) {
  // From the designed sizes on a 1920 × 1080 projector to capitals of about
  // 40 mm on a 2 m wide picture for "large", a viewing distance of 200
  // letter heights from 8 m: 38 pixels for the vocable and the answer, 24
  // for the names and the shirt number; "very large" half as much again.
  constexpr BoardTextSizes LARGE{1.4, 1.8, 1.75, 1.4};
  switch (text) {
    case BoardText::designed:
      break;
    case BoardText::large:
      return LARGE;
    case BoardText::very_large:
      return {LARGE.vocable * 1.5, LARGE.answer * 1.5, LARGE.names * 1.5, LARGE.shirt_number * 1.5};
  }
  return {1, 1, 1, 1};
}

std::string grown_board_rules(double growth, double scale_factor, BoardText text) {
  const BoardTextSizes sizes = board_text_sizes(text);
  if (growth <= 1.0 && text == BoardText::designed) return {};
  growth = std::max(growth, 1.0);
  const auto percent = [&](int designed, double by) {
    return std::to_string(round_half_even(rescaled_percentage(designed, scale_factor) * by)) + "%";
  };
  // The pitch's texts are sized relative to the game area, the names and
  // the colon relative to the scoreboard: growing those two grows them all.
  std::string rules = "box.game-area { font-size: " + percent(150, growth) + "; }\n" +
                      "box.scoreboard { font-size: " + std::to_string(round_half_even(100 * growth)) + "%; }\n" +
                      "headerbar.scoreboard-bar { min-height: " + std::to_string(round_half_even(56 * growth)) +
                      "px; }\n";
  // The board paints these pictures itself then, drawn at their size.
  if (growth > 1.0)
    rules += "box.field, image.arrowLeft, image.arrowRight, image.football, label.shirt { background-image: none; }\n";
  if (text == BoardText::designed) return rules;
  return rules + "label.vocabulary { font-size: " + percent(200, sizes.vocable) + "; }\n" +
         "label.answer { font-size: " + percent(150, sizes.answer) + "; }\n" +
         "label.goal-banner { font-size: " + percent(200, sizes.vocable) + "; }\n" +
         "label.team-name { font-size: " + percent(150, sizes.names) + "; }\n" +
         "label.shirt-number { font-size: " + percent(125, sizes.shirt_number) + "; }\n";
}

std::string turn_markup(std::string_view text, BoardText board_text) {
  // No-break spaces keep their room on the lines they begin and end.
  const std::string_view room = board_text == BoardText::designed ? "" : "\u00a0\u00a0";
  return fill("<span background='#ffdd00' foreground='#000000'>{}{}{}</span>", {room, text, room});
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

std::string recolor_for_light_bar(std::string svg) {
  svg = replace_all(std::move(svg), "fill:#000000", "fill:#c0c0c0");
  return replace_all(std::move(svg), "fill:#ffffff", "fill:#000000");
}

}  // namespace kicklex::core
