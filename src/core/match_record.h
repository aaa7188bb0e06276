#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kicklex::core {

// Shirt numbers that the draw leaves out, as the teacher types them: numbers
// separated by commas or blanks.
struct AbsentNumbers {
  std::vector<int> numbers;  // ascending, each once
  std::string not_a_shirt;   // the first entry that is not one of 1 to players − 1
  bool none_left = false;    // every number would be left out
  bool usable() const { return not_a_shirt.empty() && !none_left; }
};
AbsentNumbers read_absent_numbers(std::string_view text, int players);

// The numbers a round of draws starts from: 1 to players − 1 without the
// absent ones.
std::vector<int> draw_pool(int players, const std::vector<int>& absent);

// The numbers as the entry shows them again: "3, 7".
std::string absent_text(const std::vector<int>& numbers);

// A match as it stands, kept so that the next lesson can go on with it.
struct MatchRecord {
  std::string team_a, team_b;
  std::string colour_a, colour_b;  // "#rrggbb"
  int score_a = 0, score_b = 0;    // 0 to 9
  int players = 0;                 // per team, 5 to 20
  std::vector<int> absent;
  std::vector<int> pool;           // the numbers not yet drawn in this round
  int ball = 0;                    // the ball's position
  std::string list;                // the list's path
  std::vector<std::string> units;  // the names of the ticked units
  bool operator==(const MatchRecord&) const = default;
};

// The record as the text of match.ini; nothing when a text of it has a line
// break, which the file could not keep.
std::optional<std::string> format_match(const MatchRecord& record, std::string_view line_end);

// The record of a match.ini; nothing unless every value is there and in
// range: two different names, colours "#rrggbb", scores 0 to 9, 5 to 20
// players, absent and pool numbers from 1 to players − 1 (each once, none in
// both, at least one not absent), the ball on the pitch, a list and a unit.
std::optional<MatchRecord> parse_match(std::string_view text);

}  // namespace kicklex::core
