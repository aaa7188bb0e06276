#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocabulary.h"

namespace kicklex::core {

// Which way an arrow drives the ball: towards team A's end of the pitch
// (left), where team A scores, or team B's (right). A move towards a team's
// end is that team's answer.
enum class Direction { left, right };

// How long a match lasts: without an end (as a match always did), minutes of
// play, goals of one team, turns, or until every pair of the chosen units
// has been asked once.
enum class LengthKind { none, minutes, goals, turns, words };
struct MatchLength {
  LengthKind kind = LengthKind::none;
  int amount = 0;          // the minutes, goals or turns
  bool half_time = false;  // a break at half the length, after which the teams change ends
  bool operator==(const MatchLength&) const = default;
};

// The longest length of each kind the options offer: minutes, goals of one
// team (the score has one digit), turns; 0 for the others.
int max_length_amount(LengthKind kind);

// One turn of a match, as the match report tells it.
struct TurnRecord {
  std::int64_t time = 0;           // when its shirt number was drawn: seconds since 1970, UTC
  int shirt = 0;                   // the shirt number drawn
  bool shown = false;              // whether its vocable came on show
  VocablePair pair;                // the pair asked, as in the list
  bool translation_asked = false;  // the translation was on show, the vocable the answer
  std::vector<Direction> moves;    // the ball's moves, in order
  int score_a = 0, score_b = 0;    // the score after the turn
  bool ended = false;              // a later turn began, or the match was ended or broken off
  bool ends_changed = false;       // played in the second half, the teams on changed ends

  const std::string& asked() const { return translation_asked ? pair.translation : pair.vocable; }
  const std::string& answer() const { return translation_asked ? pair.vocable : pair.translation; }
  // A turn is missed when its vocable was shown and it ended without a move.
  bool missed() const { return ended && shown && moves.empty(); }
  bool operator==(const TurnRecord&) const = default;
};

// The pairs of the missed turns, each once, in the order they were asked.
std::vector<VocablePair> missed_pairs(const std::vector<TurnRecord>& turns);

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
  std::string color_a, color_b;  // "#rrggbb"
  int score_a = 0, score_b = 0;    // 0 to 9
  int players = 0;                 // per team, 5 to 20
  std::vector<int> absent;
  std::vector<int> pool;           // the numbers not yet drawn in this round
  int ball = 0;                    // the ball's position
  std::string list;                // the list's path
  std::vector<std::string> units;  // the names of the ticked units
  std::vector<TurnRecord> turns;   // the turns so far, all ended
  // The match's course: its length and pace, and how far it has come.
  MatchLength length{};
  bool each_word_once = false;
  bool countdown = true;
  bool striped_b = false;
  std::string class_name{};  // the class that plays; none when empty
  std::int64_t played = 0;  // the seconds the match clock has run
  bool half_time_taken = false;
  bool ends_changed = false;
  // Each word once: the pairs not yet asked in this round, by their place
  // among the pairs of the units.
  std::vector<int> unasked{};
  bool operator==(const MatchRecord&) const = default;
};

// The record as the text of match.ini; nothing when a text of it has a line
// break, which the file could not keep.
std::optional<std::string> format_match(const MatchRecord& record, std::string_view line_end);

// The record of a match.ini; nothing unless every value is there and in
// range: two different names, colours "#rrggbb", scores 0 to 9, 5 to 20
// players, absent and pool numbers from 1 to players − 1 (each once, none in
// both, at least one not absent), the ball on the pitch, a list and a unit.
// The turns follow as far as each is whole and in range (a file of the
// time before turns were kept has none); each is ended.
std::optional<MatchRecord> parse_match(std::string_view text);

}  // namespace kicklex::core
