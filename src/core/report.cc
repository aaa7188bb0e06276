/*
 * Turns the turns of a match or of a class into tables, CSV texts and file names. For a match,
 * report_rows makes the rows from which best_run finds the longest run and report_csv writes the
 * file; the class functions work on the class's turns directly. Both CSV writers pass every cell
 * through the same quoting, headers included. Nothing is kept between calls, so each result
 * depends on the arguments alone.
 */
#include "core/report.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace kicklex::core {

// Gives one row per turn, even for a turn without a vocable or a move, so that row numbers match
// the turns. Only the last move decides who answered: right then left names team_a, and the same
// moves with the ends changed name team_b.
std::vector<ReportRow> report_rows(const std::vector<TurnRecord>& turns, const std::string& team_a,
                                   const std::string& team_b) {
  std::vector<ReportRow> rows;
  rows.reserve(turns.size());
  for (const TurnRecord& turn : turns) {
    ReportRow row;
    row.turn = static_cast<int>(rows.size()) + 1;
    row.shirt = turn.shirt;
    if (turn.shown) {
      row.asked = turn.asked();
      row.answer = turn.answer();
    }
    // A move towards a team's end is its answer; in the second half its end
    // is the other one.
    if (!turn.moves.empty())
      row.answered_by = (turn.moves.back() == Direction::left) != turn.ends_changed ? team_a : team_b;
    row.score_a = turn.score_a;
    row.score_b = turn.score_b;
    rows.push_back(std::move(row));
  }
  return rows;
}

// The longest run of consecutive rows answered by one team, told apart by name. A, A, nobody, A
// gives A with 2 turns.
AnsweredRun best_run(const std::vector<ReportRow>& rows) {
  AnsweredRun best, current;
  for (const ReportRow& row : rows) {
    if (row.answered_by.empty()) {
      // A turn nobody answered breaks the run, even when the same team answers next.
      current = {};
      continue;
    }
    // The braces are evaluated before the assignment, so current.team is still the previous row's
    // team in the comparison.
    current = {row.answered_by, row.answered_by == current.team ? current.turns + 1 : 1};
    // Strictly greater, so the earliest of several equally long runs is kept.
    if (current.turns > best.turns) best = current;
  }
  return best;
}

// One answered turn is enough: a pair missed in another turn is listed all the same. Each pair
// appears once, in the order of its first answer.
std::vector<VocablePair> known_pairs(const std::vector<TurnRecord>& turns) {
  std::vector<VocablePair> pairs;
  for (const TurnRecord& turn : turns)
    if (turn.shown && !turn.moves.empty() && std::find(pairs.begin(), pairs.end(), turn.pair) == pairs.end())
      pairs.push_back(turn.pair);
  return pairs;
}

// Where the comma marks decimals, spreadsheets expect a semicolon between fields.
char csv_separator(std::string_view language) {
  // The interface's languages that write 3,5: German, French, Spanish,
  // Italian, and Latin, whose catalogue follows the schools' custom.
  static constexpr std::array<std::string_view, 5> comma_decimals{"de", "fr", "es", "it", "la"};
  // "de_DE.UTF-8" is cut to "de"; a plain "de" has nothing to cut and stays whole.
  const std::string_view code = language.substr(0, language.find_first_of("_.@-"));
  for (const std::string_view comma : comma_decimals)
    if (code == comma) return ';';
  return ',';
}

namespace {

std::string csv_field(std::string_view text, char separator) {
  std::string field;
  // A spreadsheet would take text with such a first character for a formula; the apostrophe makes
  // it plain text, so "-ness" becomes "'-ness".
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) field = "'";
  field.append(text);
  // Only the separator in use calls for quotes: "a,b" stays bare in a file separated by
  // semicolons.
  if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    // A quote inside a quoted field is doubled, or it would end the field early.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

void append_line(std::string& text, const std::vector<std::string>& fields, char separator) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += separator;
    text += csv_field(fields[i], separator);
  }
  text += "\r\n";
}

// The byte-order mark and the header's line, which the rows follow.
std::string csv_start(const std::vector<std::string>& header, char separator) {
  // The mark lets spreadsheets recognise the text as UTF-8, so it has to be the very first thing
  // in the file.
  std::string text = "\xEF\xBB\xBF";
  append_line(text, header, separator);
  return text;
}

}  // namespace

// The header must name its columns in the order of the fields below; their number is not checked.
std::string report_csv(const std::vector<std::string>& header, const std::vector<ReportRow>& rows, char separator) {
  std::string text = csv_start(header, separator);
  for (const ReportRow& row : rows)
    append_line(text,
                {std::to_string(row.turn), std::to_string(row.shirt), row.asked, row.answer, row.answered_by,
                 std::to_string(row.score_a), std::to_string(row.score_b)},
                separator);
  return text;
}

std::string class_record_csv(const ClassRecordTexts& texts, const std::vector<ClassTurn>& turns, char separator,
                             const std::function<std::string(std::int64_t time)>& time_of) {
  std::string text = csv_start(texts.header, separator);
  for (const ClassTurn& turn : turns)
    append_line(text,
                {turn.day, time_of(turn.time), turn.list, turn.unit, turn.pair.vocable, turn.pair.translation,
                 turn.translation_asked ? texts.translation_asked : texts.vocable_asked,
                 turn.answered ? texts.answered : texts.missed},
                separator);
  return text;
}

std::vector<LessonShare> lesson_shares(const std::vector<ClassTurn>& turns) {
  // "YYYY-MM-DD" sorts as the calendar does.
  std::map<std::string, LessonShare> lessons;
  for (const ClassTurn& turn : turns) {
    // Creates the day's entry at its first turn, so a day without turns has no share.
    LessonShare& lesson = lessons[turn.day];
    lesson.day = turn.day;
    ++lesson.asked;
    if (turn.answered) ++lesson.answered;
  }
  std::vector<LessonShare> shares;
  shares.reserve(lessons.size());
  for (auto& [day, lesson] : lessons) shares.push_back(std::move(lesson));
  return shares;
}

std::vector<ClassWordRow> class_word_rows(const std::vector<ClassTurn>& turns, const std::string& today) {
  const ClassMemory memory = remember(turns);
  using Texts = std::pair<std::string, std::string>;
  // Points into memory.pairs, so memory must stay unchanged until the rows are built. The key is
  // the two texts alone: a pair that occurs in two units has one box for both.
  std::map<Texts, const PairMemory*> remembered;
  for (const PairMemory& pair : memory.pairs) remembered.emplace(Texts(pair.pair.vocable, pair.pair.translation), &pair);
  // Each unit's words in the order of their first turn, the units so too.
  using Unit = std::pair<std::string, std::string>;  // the list and the unit's name
  std::map<Unit, std::size_t> unit_places;
  std::vector<std::pair<Unit, std::vector<const PairMemory*>>> units;
  std::set<std::pair<std::size_t, const PairMemory*>> listed;
  for (const ClassTurn& turn : turns) {
    // A new unit gets the index that the push_back below fills, so the two steps must stay
    // together.
    const auto [place, first] = unit_places.try_emplace(Unit(turn.list, turn.unit), units.size());
    if (first) units.push_back({place->first, {}});
    // Throws when the pair is missing, so remember must have an entry for each pair in these
    // turns.
    const PairMemory* pair = remembered.at(Texts(turn.pair.vocable, turn.pair.translation));
    // Lists a pair once per unit, however often it was asked there, but again under another unit.
    if (listed.emplace(place->second, pair).second) units[place->second].second.push_back(pair);
  }
  std::vector<ClassWordRow> rows;
  for (auto& [unit, pairs] : units) {
    // Lowest box first; being stable, the sort keeps the order of first turns within a box. Words
    // a, b, c in boxes 2, 1, 2 come out as b, a, c.
    std::stable_sort(pairs.begin(), pairs.end(), [](const PairMemory* a, const PairMemory* b) { return a->box < b->box; });
    for (const PairMemory* pair : pairs)
      rows.push_back({unit.second, unit.first, pair->pair, pair->box, lessons_until_due(memory, *pair, today)});
  }
  return rows;
}

// The smallest step of 1, 2, 5, 10, 20, 50 and so on that leaves room for a label. With 30 values
// on a length of 300 and labels 45 long, step 2 gives 20 and step 5 gives 50, so it is 5.
std::size_t axis_step(std::size_t count, double length, double label_length) {
  // Written as a negation so that a NaN length ends here too. The result is at least 1, so a loop
  // advancing by it moves on.
  if (count == 0 || !(length > 0)) return std::max<std::size_t>(count, 1);
  const double per_value = length / static_cast<double>(count);
  for (std::size_t decade = 1;; decade *= 10)
    for (const std::size_t factor : {1, 2, 5}) {
      const std::size_t step = decade * factor;
      // The second condition ends the search when no step gives enough room.
      if (per_value * static_cast<double>(step) >= label_length || step >= count) return step;
    }
}

namespace {

// `name` with ".csv", without what a file name cannot hold.
std::string csv_file_name(std::string name) {
  // In UTF-8 no byte of a longer character is below 0x80: each byte looked
  // at here is a character of its own.
  for (char& c : name) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return name + ".csv";
}

}  // namespace

// A character that cannot stand in a file name becomes an underscore: teams "3/4" and "B" give a
// name ending in "3_4–B.csv".
std::string report_file_name(std::string_view date, std::string_view team_a, std::string_view team_b) {
  // The teams joined by an en dash, "–".
  return csv_file_name(std::string(date) + ' ' + std::string(team_a) + "\xE2\x80\x93" + std::string(team_b));
}

std::string class_record_file_name(std::string_view date, std::string_view class_name) {
  return csv_file_name(std::string(date) + ' ' + std::string(class_name));
}

}  // namespace kicklex::core
