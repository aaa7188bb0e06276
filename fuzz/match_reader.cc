// Fuzz target for the kept match with its turns and the absent-numbers
// entry: any bytes are read without a crash; a match read from them, written
// again, reads back to the same match, turns and all, each turn ended and in
// range; and absent numbers read from them without a word that is
// no shirt number (for every number of players) are shirt numbers, each
// once, that leave a round of draws when the entry is usable, and that read
// back the same from the entry's text.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/match_record.h"

namespace {

using namespace kicklex::core;

bool has_line_break(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

void check_match(std::string_view text) {
  const std::optional<MatchRecord> record = parse_match(text);
  if (!record) return;
  for (const TurnRecord& turn : record->turns)
    if (!turn.ended || turn.shirt < 1 || turn.shirt >= record->players || turn.score_a < 0 || turn.score_a > 9 ||
        turn.score_b < 0 || turn.score_b > 9 || turn.time < 0 || (turn.missed() != turn.moves.empty() && turn.shown))
      std::abort();
  const std::optional<std::string> written = format_match(*record, "\n");
  if (!written) {
    // Only a text with a line break cannot be kept.
    const bool breaks = has_line_break(record->team_a) || has_line_break(record->team_b) ||
                        has_line_break(record->list) ||
                        std::any_of(record->units.begin(), record->units.end(), has_line_break) ||
                        std::any_of(record->turns.begin(), record->turns.end(), [](const TurnRecord& turn) {
                          return has_line_break(turn.pair.vocable) || has_line_break(turn.pair.translation);
                        });
    if (!breaks) std::abort();
    return;
  }
  const std::optional<MatchRecord> again = parse_match(*written);
  if (!again || !(*again == *record)) std::abort();
}

void check_absent(std::string_view text) {
  for (int players = 5; players <= 20; ++players) {
    const AbsentNumbers absent = read_absent_numbers(text, players);
    if (!absent.not_a_shirt.empty()) continue;
    const std::vector<int>& numbers = absent.numbers;
    if (!std::is_sorted(numbers.begin(), numbers.end()) ||
        std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end())
      std::abort();
    if (std::any_of(numbers.begin(), numbers.end(), [&](int n) { return n < 1 || n >= players; })) std::abort();
    const std::vector<int> pool = draw_pool(players, numbers);
    if (absent.usable() == pool.empty()) std::abort();
    if (pool.size() + numbers.size() != static_cast<std::size_t>(players - 1)) std::abort();
    const AbsentNumbers shown_again = read_absent_numbers(absent_text(numbers), players);
    if (shown_again.numbers != numbers || !shown_again.not_a_shirt.empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_match(text);
  check_absent(text);
  return 0;
}
