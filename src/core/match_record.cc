/*
 * Writes a match as INI text and reads it back, with the helpers for shirt numbers and match
 * lengths that this needs. The reading helpers give nothing for a value that is missing, malformed
 * or out of range, so the parsers gather optionals, test them together and take the values out
 * only afterwards. A fault in the match, its units or its course refuses the whole text, while a
 * faulty turn only ends the list of turns. Writer and parser share the section names, keys and
 * words, so a change on one side needs the same change on the other.
 */
#include "core/match_record.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <utility>

#include "core/ini.h"
#include "core/pitch.h"
#include "core/preferences.h"

namespace kicklex::core {

namespace {

// Bounds of the `players` value, which is one more than the highest shirt number: 5 gives the
// shirts 1 to 4, and 20 the shirts 1 to 19.
constexpr int MIN_PLAYERS = 5;
constexpr int MAX_PLAYERS = 20;

bool is_separator(char c) { return c == ',' || c == ' ' || c == '\t'; }

// The pieces of a text between separators.
std::vector<std::string_view> pieces(std::string_view text) {
  // The pieces are views into `text`, so the text must outlive them.
  std::vector<std::string_view> found;
  std::size_t start = 0;
  // The index runs one past the last character, so that the end closes a piece as a separator
  // does. In "3, 7" the comma closes "3", the blank after it finds an empty piece and adds
  // nothing, and the end closes "7".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !is_separator(text[i])) continue;
    if (i > start) found.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return found;
}

// Whole numbers from 1 to players − 1, each once, ascending; nothing when
// any piece is something else or comes twice.
std::optional<std::vector<int>> shirt_numbers(std::string_view text, int players) {
  // A text without pieces gives an empty list, which is a valid answer and differs from nothing.
  std::vector<int> numbers;
  for (std::string_view piece : pieces(text)) {
    const std::optional<int> number = parse_whole_number(piece);
    if (!number || *number < 1 || *number >= players) return std::nullopt;
    numbers.push_back(*number);
  }
  // Sorting brings equal numbers side by side, where adjacent_find sees them, and gives the order
  // that the binary searches in parse_match and draw_pool rely on.
  std::sort(numbers.begin(), numbers.end());
  if (std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end()) return std::nullopt;
  return numbers;
}

// Nothing inside is escaped: unquoted takes off just the first and the last character, so a quote
// within a name stays as it is.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A value written in quotes, which keep its blanks.
std::optional<std::string> unquoted(const std::optional<std::string>& value) {
  // The size is tested before front() and back() are read, and it also refuses a lone quote, which
  // would otherwise count as both the opening and the closing one. Two quotes with nothing between
  // them give an empty string.
  if (!value || value->size() < 2 || value->front() != '"' || value->back() != '"') return std::nullopt;
  return value->substr(1, value->size() - 2);
}

// Both bounds belong to the range. A missing value, one that is no whole number and one out of
// range all end as nothing, so callers cannot tell them apart.
std::optional<int> number_in(const std::optional<std::string>& value, int low, int high) {
  const std::optional<int> number = value ? parse_whole_number(*value) : std::nullopt;
  if (!number || *number < low || *number > high) return std::nullopt;
  return number;
}

bool is_color(const std::string& text) {
  return text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

// A count of seconds that cannot be negative.
std::optional<std::int64_t> seconds_in(const std::optional<std::string>& value) {
  if (!value || value->empty()) return std::nullopt;
  std::int64_t seconds = 0;
  // from_chars stops at the first character that is no digit, so the end is compared as well:
  // "12s" is refused, not read as 12. A number too large for 64 bits comes back as an error.
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), seconds);
  if (error != std::errc() || end != value->data() + value->size() || seconds < 0) return std::nullopt;
  return seconds;
}

// Sections count from 1, indexes from 0: index 0 is "Turn1".
std::string turn_section(std::size_t index) { return "Turn" + std::to_string(index + 1); }

// Used both ways, by length_word for writing and by parse_course for reading. Changing a word here
// makes texts already kept with the old one unreadable, and a kind without an entry would be
// written as "none".
constexpr std::pair<LengthKind, std::string_view> LENGTH_WORDS[] = {{LengthKind::none, "none"},
                                                                    {LengthKind::minutes, "minutes"},
                                                                    {LengthKind::goals, "goals"},
                                                                    {LengthKind::turns, "turns"},
                                                                    {LengthKind::words, "words"}};

std::string_view length_word(LengthKind kind) {
  for (const auto& [each, word] : LENGTH_WORDS)
    if (each == kind) return word;
  return "none";
}

// An empty optional equals neither word, so a missing key gives nothing, just as any other
// spelling does.
std::optional<bool> yes_or_no(const std::optional<std::string>& value) {
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

// The [Course] section: every value there and in range, or false.
bool parse_course(const IniFile& ini, MatchRecord& record) {
  auto value = [&](const char* key) { return ini.value("Course", key); };
  const auto word = value("length");
  const auto found = std::find_if(std::begin(LENGTH_WORDS), std::end(LENGTH_WORDS),
                                  [&](const auto& each) { return word == each.second; });
  if (found == std::end(LENGTH_WORDS)) return false;
  const LengthKind kind = found->first;
  // The upper limit depends on the kind, which is why the length is settled first. For "none" and
  // "words" the limit is 0, so 0 is the one amount accepted; the other three kinds refuse 0 below.
  const auto amount = number_in(value("amount"), 0, max_length_amount(kind));
  const auto half_time = yes_or_no(value("half_time")), each_word_once = yes_or_no(value("each_word_once"));
  const auto countdown = yes_or_no(value("countdown"));
  const auto striped_b = yes_or_no(value("striped_b"));
  const auto class_name = unquoted(value("class"));
  const auto played = seconds_in(value("played"));
  const auto taken = yes_or_no(value("half_time_taken")), ends_changed = yes_or_no(value("ends_changed"));
  const auto unasked = value("unasked");
  if (!amount || ((kind == LengthKind::minutes || kind == LengthKind::goals || kind == LengthKind::turns) &&
                  *amount == 0) ||
      !half_time || !each_word_once || !countdown || !striped_b || !class_name || !played || !taken ||
      !ends_changed || !unasked)
    return false;
  // The order is kept and just the sign is checked, since the pairs that these indexes point into
  // reach Match::resume apart from the record. When a piece fails, the record is left partly
  // filled, and parse_match drops it.
  for (std::string_view piece : pieces(*unasked)) {
    const std::optional<int> index = parse_whole_number(piece);
    if (!index || *index < 0) return false;
    record.unasked.push_back(*index);
  }
  record.length = {kind, *amount, *half_time};
  record.each_word_once = *each_word_once;
  record.countdown = *countdown;
  record.striped_b = *striped_b;
  record.class_name = *class_name;
  record.played = *played;
  record.half_time_taken = *taken;
  record.ends_changed = *ends_changed;
  return true;
}

// `line` comes from format_match, so the texts of a turn pass the same test for line breaks as the
// rest.
void format_turn(const TurnRecord& turn, const std::function<void(std::string_view, std::string_view)>& line) {
  line("time", std::to_string(turn.time));
  line("shirt", std::to_string(turn.shirt));
  // Whether the vocable came on show and which side was asked share one key. For a turn never
  // shown the side is not kept, and it reads back as the vocable side.
  line("asked", !turn.shown ? "none" : turn.translation_asked ? "translation" : "vocable");
  line("vocable", quoted(turn.pair.vocable));
  line("translation", quoted(turn.pair.translation));
  std::string moves;
  for (const Direction move : turn.moves)
    moves.append(moves.empty() ? "" : " ").append(move == Direction::left ? "left" : "right");
  line("moves", moves);
  line("score_a", std::to_string(turn.score_a));
  line("score_b", std::to_string(turn.score_b));
  // Only a turn of a second half says so.
  if (turn.ends_changed) line("ends", "changed");
}

// A kept turn: every value there and in range, or nothing.
std::optional<TurnRecord> parse_turn(const IniFile& ini, const std::string& section, int players) {
  auto value = [&](const char* key) { return ini.value(section, key); };
  TurnRecord turn;
  const auto time = seconds_in(value("time"));
  const auto shirt = number_in(value("shirt"), 1, players - 1);
  const auto asked = value("asked");
  const auto vocable = unquoted(value("vocable")), translation = unquoted(value("translation"));
  const auto score_a = number_in(value("score_a"), 0, 9), score_b = number_in(value("score_b"), 0, 9);
  const auto moves = value("moves");
  if (!time || !shirt || !asked || !vocable || !translation || !score_a || !score_b || !moves) return std::nullopt;
  if (*asked != "none" && *asked != "vocable" && *asked != "translation") return std::nullopt;
  // An empty value has no pieces, so a turn without moves is valid as long as the key is there.
  for (std::string_view move : pieces(*moves)) {
    if (move != "left" && move != "right") return std::nullopt;
    turn.moves.push_back(move == "left" ? Direction::left : Direction::right);
  }
  turn.time = *time;
  turn.shirt = *shirt;
  turn.shown = *asked != "none";
  turn.translation_asked = *asked == "translation";
  turn.pair = {*vocable, *translation};
  turn.score_a = *score_a;
  turn.score_b = *score_b;
  const auto ends = value("ends");
  // The key may be missing, which means unchanged ends; with any word but "changed" the turn is
  // refused.
  if (ends && *ends != "changed") return std::nullopt;
  turn.ends_changed = ends.has_value();
  // The text does not say whether the turn was still going on when it was kept, so each turn read
  // back counts as over.
  turn.ended = true;
  return turn;
}

}  // namespace

// The highest amount parse_course accepts for a kind; 0 stands for a kind that takes no amount.
int max_length_amount(LengthKind kind) {
  switch (kind) {
    case LengthKind::minutes:
      return 180;
    case LengthKind::goals:
      return 9;
    case LengthKind::turns:
      return 500;
    case LengthKind::none:
    case LengthKind::words:
      return 0;
  }
  return 0;
}

// Pairs come in the order of their first miss, each once: misses of A, B and A again give A, B.
std::vector<VocablePair> missed_pairs(const std::vector<TurnRecord>& turns) {
  std::vector<VocablePair> pairs;
  for (const TurnRecord& turn : turns)
    if (turn.missed() && std::find(pairs.begin(), pairs.end(), turn.pair) == pairs.end()) pairs.push_back(turn.pair);
  return pairs;
}

AbsentNumbers read_absent_numbers(std::string_view text, int players) {
  AbsentNumbers absent;
  for (std::string_view piece : pieces(text)) {
    const std::optional<int> number = parse_whole_number(piece);
    if (!number || *number < 1 || *number >= players) {
      // Reading stops at the first piece that is no shirt number. The numbers before it stay
      // unsorted and `none_left` is not worked out, so look at `not_a_shirt` first.
      absent.not_a_shirt = std::string(piece);
      return absent;
    }
    absent.numbers.push_back(*number);
  }
  std::sort(absent.numbers.begin(), absent.numbers.end());
  // Unlike shirt_numbers, this accepts repeats and drops them; unique removes only neighbours, so
  // the sort has to come first.
  absent.numbers.erase(std::unique(absent.numbers.begin(), absent.numbers.end()), absent.numbers.end());
  // With 5 players there are four shirts, so four different absent numbers leave none to draw.
  absent.none_left = static_cast<int>(absent.numbers.size()) >= players - 1;
  return absent;
}

// `absent` must be ascending for the binary search. With 5 players and 2 absent, the pool is 1, 3,
// 4.
std::vector<int> draw_pool(int players, const std::vector<int>& absent) {
  std::vector<int> pool;
  for (int number = 1; number < players; ++number)
    if (!std::binary_search(absent.begin(), absent.end(), number)) pool.push_back(number);
  return pool;
}

// The comma and the blank are both separators for read_absent_numbers, so it can read this text
// back.
std::string absent_text(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers) text.append(text.empty() ? "" : ", ").append(std::to_string(number));
  return text;
}

std::optional<std::string> format_match(const MatchRecord& record, std::string_view line_end) {
  std::string text;
  bool keepable = true;
  auto line = [&](std::string_view key, std::string_view value) {
    // A line break inside a value would split its line and spoil the text for reading. One such
    // value clears the flag for good, and the finished text is then given up as a whole.
    keepable = keepable && value.find_first_of("\r\n") == std::string_view::npos;
    text.append(key).append(" = ").append(value).append(line_end);
  };
  auto numbers = [](const std::vector<int>& list) {
    std::string joined;
    for (int number : list) joined.append(joined.empty() ? "" : " ").append(std::to_string(number));
    return joined;
  };
  text.append("[Match]").append(line_end);
  line("team_a", quoted(record.team_a));
  line("team_b", quoted(record.team_b));
  line("colour_a", record.color_a);
  line("colour_b", record.color_b);
  line("score_a", std::to_string(record.score_a));
  line("score_b", std::to_string(record.score_b));
  line("players", std::to_string(record.players));
  line("absent", numbers(record.absent));
  line("pool", numbers(record.pool));
  line("ball", std::to_string(record.ball));
  line("list", quoted(record.list));
  text.append(line_end).append("[Units]").append(line_end);
  // Units are numbered from 1 without a gap, as parse_match expects.
  for (std::size_t i = 0; i < record.units.size(); ++i) line("unit" + std::to_string(i + 1), quoted(record.units[i]));
  // A match as the options always set it up keeps no course.
  if (record.length != MatchLength{} || record.each_word_once || !record.countdown || record.striped_b ||
      !record.class_name.empty()) {
    // The seconds played, the half-time marks and the unasked pairs are written only here, so
    // without this section they read back as a new record's defaults.
    text.append(line_end).append("[Course]").append(line_end);
    line("length", length_word(record.length.kind));
    line("amount", std::to_string(record.length.amount));
    line("half_time", record.length.half_time ? "yes" : "no");
    line("each_word_once", record.each_word_once ? "yes" : "no");
    line("countdown", record.countdown ? "yes" : "no");
    line("striped_b", record.striped_b ? "yes" : "no");
    line("class", quoted(record.class_name));
    line("played", std::to_string(record.played));
    line("half_time_taken", record.half_time_taken ? "yes" : "no");
    line("ends_changed", record.ends_changed ? "yes" : "no");
    line("unasked", numbers(record.unasked));
  }
  for (std::size_t i = 0; i < record.turns.size(); ++i) {
    text.append(line_end).append("[").append(turn_section(i)).append("]").append(line_end);
    format_turn(record.turns[i], line);
  }
  if (!keepable) return std::nullopt;
  return text;
}

std::optional<MatchRecord> parse_match(std::string_view text) {
  const std::optional<IniFile> ini = parse_ini(text);
  if (!ini) return std::nullopt;
  auto value = [&](const char* key) { return ini->value("Match", key); };
  MatchRecord record;
  const auto team_a = unquoted(value("team_a")), team_b = unquoted(value("team_b"));
  const auto color_a = value("colour_a"), color_b = value("colour_b");
  const auto score_a = number_in(value("score_a"), 0, 9), score_b = number_in(value("score_b"), 0, 9);
  const auto players = number_in(value("players"), MIN_PLAYERS, MAX_PLAYERS);
  const auto ball = number_in(value("ball"), BALLPOS_MIN, BALLPOS_MAX);
  const auto list = unquoted(value("list"));
  // The tests run from left to right, so each optional is known to hold a value before it is
  // looked into. The team names must be there and differ from each other.
  if (!team_a || !team_b || team_a->empty() || team_b->empty() || *team_a == *team_b || !color_a || !color_b ||
      !is_color(*color_a) || !is_color(*color_b) || !score_a || !score_b || !players || !ball || !list ||
      list->empty())
    return std::nullopt;
  // A missing key and an empty value mean different things: an empty list is valid, while the "?"
  // put in for a missing key is no number and makes shirt_numbers refuse it.
  const auto absent = shirt_numbers(value("absent").value_or("?"), *players);
  const auto pool = shirt_numbers(value("pool").value_or("?"), *players);
  // At least one shirt must be left to draw: with 5 players, three may be absent but not four.
  if (!absent || !pool || static_cast<int>(absent->size()) >= *players - 1) return std::nullopt;
  // A number cannot be absent and still wait in the pool. An empty pool passes.
  for (int number : *pool)
    if (std::binary_search(absent->begin(), absent->end(), number)) return std::nullopt;
  const auto units = ini->sections.find("Units");
  if (units == ini->sections.end() || units->second.empty()) return std::nullopt;
  // Looks for as many numbered keys as the section holds, so a gap or a foreign key refuses the
  // text: with unit1 and unit3, the second step misses unit2.
  for (std::size_t i = 1; i <= units->second.size(); ++i) {
    const auto unit = unquoted(ini->value("Units", "unit" + std::to_string(i)));
    if (!unit) return std::nullopt;
    record.units.push_back(*unit);
  }
  record.team_a = *team_a;
  record.team_b = *team_b;
  record.color_a = *color_a;
  record.color_b = *color_b;
  record.score_a = *score_a;
  record.score_b = *score_b;
  record.players = *players;
  record.absent = *absent;
  record.pool = *pool;
  record.ball = *ball;
  record.list = *list;
  // A text without the section is valid and keeps the defaults; a section that is there must be
  // complete.
  if (ini->has_section("Course") && !parse_course(*ini, record)) return std::nullopt;
  // Stops at the first number without a section or the first faulty turn, and later ones are left
  // out even when sound. If Turn2 is faulty, only Turn1 is kept, so the list is an unbroken run
  // from the start.
  for (std::size_t i = 0; ini->has_section(turn_section(i)); ++i) {
    std::optional<TurnRecord> turn = parse_turn(*ini, turn_section(i), *players);
    if (!turn) break;
    record.turns.push_back(std::move(*turn));
  }
  return record;
}

}  // namespace kicklex::core
