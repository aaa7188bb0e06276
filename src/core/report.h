#pragma once

// The match report: a row for each turn, and the rows as a CSV file that a
// spreadsheet opens correctly in the teacher's language; a class's record
// as its lessons and as such a file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/class_memory.h"
#include "core/match_record.h"

namespace kicklex::core {

// A turn as the report's table and its CSV file show it.
struct ReportRow {
  int turn = 0;  // from 1
  int shirt = 0;
  std::string asked;  // empty when the vocable never came on show
  std::string answer;
  std::string answered_by;  // the team of the ball's last move; empty without a move
  int score_a = 0, score_b = 0;
  bool operator==(const ReportRow&) const = default;
};

std::vector<ReportRow> report_rows(const std::vector<TurnRecord>& turns, const std::string& team_a,
                                   const std::string& team_b);

// The longest run of turns in a row that one team answered, and that team;
// of two runs of one length the first. No team and 0 turns when no turn was
// answered.
struct AnsweredRun {
  std::string team;
  int turns = 0;
  bool operator==(const AnsweredRun&) const = default;
};
AnsweredRun best_run(const std::vector<ReportRow>& rows);

// The pairs of the turns the class answered (the ball moved), each once, in
// the order they were asked.
std::vector<VocablePair> known_pairs(const std::vector<TurnRecord>& turns);

// The separator of a CSV file for a spreadsheet in an interface language
// (a catalogue's code, "de", "fr_CH", …): ";" where the language writes
// decimals with a comma, "," otherwise.
char csv_separator(std::string_view language);

// The rows under their header as a CSV file: UTF-8 with a byte-order mark,
// lines ending CR LF, a field in double quotes (its quotes doubled) where it
// holds the separator, a quote or a line break, and a field that begins with
// "=", "+", "-" or "@" written after a "'", so that no spreadsheet takes it
// for a formula.
std::string report_csv(const std::vector<std::string>& header, const std::vector<ReportRow>& rows, char separator);

// What a CSV file of a class's record says in the teacher's language: its
// header (day, time, list, unit, vocable, translation, side asked,
// answered), the side asked and whether the class answered.
struct ClassRecordTexts {
  std::vector<std::string> header;
  std::string vocable_asked, translation_asked;
  std::string answered, missed;
};

// The class's turns, a row each in the order given, as report_csv writes its
// rows; `time_of` gives a turn's time of day as the teacher reads it.
std::string class_record_csv(const ClassRecordTexts& texts, const std::vector<ClassTurn>& turns, char separator,
                             const std::function<std::string(std::int64_t time)>& time_of);

// A lesson of a class: its day, how many words it was asked and how many of
// them it answered.
struct LessonShare {
  std::string day;
  int asked = 0, answered = 0;
  bool operator==(const LessonShare&) const = default;
};
// The lessons of the class's turns (in any order), earliest first.
std::vector<LessonShare> lesson_shares(const std::vector<ClassTurn>& turns);

// A word of a class's record as its table shows it: the unit it was asked
// from, its box and when it comes back.
struct ClassWordRow {
  std::string unit, list;  // the unit's name and the path of its list
  VocablePair pair;
  int box = 1;
  int lessons_until_due = 0;  // as core::lessons_until_due: 0 or less is due now
  bool operator==(const ClassWordRow&) const = default;
};
// The class's words on `today` ("YYYY-MM-DD"), from its turns in the order
// of their time as the record gives them: the units in the order of
// their first turn (a unit is its name and its list), each with the words
// asked from it, the lowest box first, words of one box in the order of
// their first turn. A word asked from two units is in both.
std::vector<ClassWordRow> class_word_rows(const std::vector<ClassTurn>& turns, const std::string& today);

// Every how many values an axis of `count` values over `length` names one,
// so that labels of `label_length` (with the room between them) never touch:
// the smallest of 1, 2, 5, 10, 20, 50, … that leaves them room.
std::size_t axis_step(std::size_t count, double length, double label_length);

// The name a report's CSV file is proposed under: the day and the teams,
// "2026-12-18 Lions–Tigers.csv". A character that a file name cannot hold on
// any of the program's systems (a control character, "/", "\", ":", "*",
// "?", quotes, "<", ">", "|") becomes "_".
std::string report_file_name(std::string_view date, std::string_view team_a, std::string_view team_b);
// The same for a class's record: "2026-12-18 5b.csv".
std::string class_record_file_name(std::string_view date, std::string_view class_name);

}  // namespace kicklex::core
