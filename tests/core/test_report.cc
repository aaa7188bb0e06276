// The match report's rows and its CSV file, which a spreadsheet must open
// as the teacher's language expects it and never run as a formula; a
// class's record as its lessons and as such a file.

#include <gtest/gtest.h>

#include "core/report.h"

namespace kicklex::core {
namespace {

// Match turns go through report_rows into rows, which report_csv writes as text, while class turns
// are turned separately into a CSV text, shares for each lesson and rows for each word. The tests
// hand literal records to these functions and compare whole results, so a change in order,
// defaults or punctuation makes them fail. The CSV tests run the same data with both separators,
// because the separator helps decide which fields need quotes. Tests pass no state on to each
// other: they share just the CsvFile type and the class_turn helper, whose result a test alters
// when it needs another list or unit.
TEST(Report, ARowForEachTurnWithTheTeamOfTheLastMove) {
  // The last move picks the team: the first turn goes left, then right, and counts for Tigers.
  // After the change of ends the same side means the other team, so right in the final turn gives
  // Lions. The second turn has no move and so no team, and its flag after the pair swaps the two
  // sides: mother is asked and mater is the answer.
  const std::vector<TurnRecord> turns = {
      {100, 7, true, {"pater", "father"}, false, {Direction::left, Direction::right}, 0, 0, true},
      {160, 3, true, {"mater", "mother"}, true, {}, 0, 0, true},
      {200, 9, false, {}, false, {}, 0, 0, true},
      {260, 2, true, {"filius", "son"}, false, {Direction::left, Direction::left}, 1, 0, true},
      // The second half: the teams have changed ends.
      {300, 4, true, {"filia", "daughter"}, false, {Direction::right}, 1, 0, true, true},
  };
  const std::vector<ReportRow> rows = report_rows(turns, "Lions", "Tigers");
  // Rows are numbered from 1 by their place in the list. A turn that showed no pair still gets its
  // number and a row with empty texts, so shirt 9 stays row 3 and the later turns do not move up.
  EXPECT_EQ(rows, (std::vector<ReportRow>{
                      {1, 7, "pater", "father", "Tigers", 0, 0},
                      {2, 3, "mother", "mater", "", 0, 0},
                      {3, 9, "", "", "", 0, 0},
                      {4, 2, "filius", "son", "Lions", 1, 0},
                      {5, 4, "filia", "daughter", "Lions", 1, 0},
                  }));
}

TEST(Report, TheBestRunIsTheLongestOfOneTeamInARowAndTheKnownPairsAreTheAnsweredOnes) {
  // Only the team is set, as the run depends on nothing else in a row; an empty name stands for a
  // turn nobody answered.
  const auto row = [](const char* team) {
    ReportRow answered;
    answered.answered_by = team;
    return answered;
  };
  struct Case {
    std::vector<ReportRow> rows;
    AnsweredRun best;
  };
  // An unanswered row ends a run without starting one: in the last case Lions answer two, miss one
  // and answer three, which gives 3 and not 5. When two runs are equally long the earlier one
  // wins, as in the fourth case, where Lions and Tigers both reach 2.
  for (const Case& c : std::vector<Case>{
           {{}, {}},
           {{row(""), row("")}, {}},
           {{row("Lions"), row("Tigers"), row("Tigers"), row("Lions")}, {"Tigers", 2}},
           {{row("Lions"), row("Lions"), row(""), row("Tigers"), row("Tigers")}, {"Lions", 2}},
           {{row("Tigers"), row("Lions"), row("Lions"), row(""), row("Lions"), row("Lions"), row("Lions")},
            {"Lions", 3}},
       })
    EXPECT_EQ(best_run(c.rows), c.best) << c.rows.size();

  // The turn is marked as ended and keeps the defaults for everything else, so the cases differ
  // just in whether a pair was shown, which one, and the moves.
  const auto turn = [](bool shown, VocablePair pair, std::vector<Direction> moves) {
    TurnRecord ended;
    ended.shown = shown;
    ended.pair = std::move(pair);
    ended.moves = std::move(moves);
    ended.ended = true;
    return ended;
  };
  const std::vector<TurnRecord> turns = {
      turn(true, {"pater", "father"}, {Direction::left}),
      turn(true, {"mater", "mother"}, {}),
      turn(true, {"pater", "father"}, {Direction::right}),
      turn(false, {}, {}),
      turn(true, {"filius", "son"}, {Direction::right, Direction::left}),
  };
  // A pair counts as known once its turn has a move, whichever side it went to. Pater is answered
  // twice but listed once, at its first place; mater has no move and the unshown turn has no pair,
  // so neither appears.
  EXPECT_EQ(known_pairs(turns), (std::vector<VocablePair>{{"pater", "father"}, {"filius", "son"}}));
}

TEST(Report, TheSeparatorFollowsTheLanguagesDecimalComma) {
  // A territory or encoding after the language code does not matter: de_AT.UTF-8 is treated like
  // de.
  for (const char* language : {"de", "de_AT.UTF-8", "fr_CH", "es", "it", "la"})
    EXPECT_EQ(csv_separator(language), ';') << language;
  // The code is compared as a whole, so dee does not pass for de; an empty or unknown language
  // falls back to the comma.
  for (const char* language : {"", "en", "en_GB", "C", "nl", "dee"})
    EXPECT_EQ(csv_separator(language), ',') << language;
}

// A CSV file's whole text with one of the separators.
struct CsvFile {
  char separator;
  // The expected text includes the mark and the line ends, so the comparison covers the file byte
  // for byte.
  const char* text;
};

TEST(Report, TheCsvFileQuotesGuardsAndStartsWithOneByteOrderMark) {
  const std::vector<std::string> header = {"Turn", "Shirt", "Asked", "Answer", "Answered by", "Lions", "Tigers"};
  // Each row aims at one rule: plain text, a leading sign that a spreadsheet would take for a
  // formula, quotes and markup characters, then separators and a line break. The last row's lone
  // plus sign shows that one character is enough to need the guard.
  const std::vector<ReportRow> rows = {
      {1, 7, "pater", "father", "Tigers", 0, 1},
      {2, 3, "=1+1", "-minus", "@Lions", 0, 1},
      {3, 4, "say \"hi\"", "a;b", "<b>Lions</b> & Co", 0, 1},
      {4, 5, "a,b", "two\nlines", "+", 0, 1},
  };
  // A field is quoted when it holds the separator in use, a quote or a line break, so a;b is
  // quoted in the first text and a,b in the second. Inner quotes are doubled, markup is left
  // alone, and a line break inside a field stays a bare \n while rows end in \r\n. The mark is a
  // literal of its own because a hex escape takes in every hex digit that follows: joined to Asked
  // or Day, it would swallow the first letter.
  const CsvFile cases[] = {
      {';',
       "\xEF\xBB\xBF"
       "Turn;Shirt;Asked;Answer;Answered by;Lions;Tigers\r\n"
       "1;7;pater;father;Tigers;0;1\r\n"
       "2;3;'=1+1;'-minus;'@Lions;0;1\r\n"
       "3;4;\"say \"\"hi\"\"\";\"a;b\";<b>Lions</b> & Co;0;1\r\n"
       "4;5;a,b;\"two\nlines\";'+;0;1\r\n"},
      {',',
       "\xEF\xBB\xBF"
       "Turn,Shirt,Asked,Answer,Answered by,Lions,Tigers\r\n"
       "1,7,pater,father,Tigers,0,1\r\n"
       "2,3,'=1+1,'-minus,'@Lions,0,1\r\n"
       "3,4,\"say \"\"hi\"\"\",a;b,<b>Lions</b> & Co,0,1\r\n"
       "4,5,\"a,b\",\"two\nlines\",'+,0,1\r\n"},
  };
  for (const CsvFile& c : cases) EXPECT_EQ(report_csv(header, rows, c.separator), c.text) << c.separator;
  EXPECT_EQ(report_csv({"Asked"}, {}, ','),
            "\xEF\xBB\xBF"
            "Asked\r\n")
      << "the mark once, even without a turn";
}

// A turn of class 5b on a day, from unit 1 of the list of animals.
ClassTurn class_turn(std::int64_t time, const char* day, VocablePair pair, bool translation_asked, bool answered) {
  // List and unit are fixed here, so a test that needs others changes them on the returned turn.
  return {.time = time,
          .day = day,
          .list = "/lists/animals.csv",
          .unit = "1",
          .pair = std::move(pair),
          .translation_asked = translation_asked,
          .answered = answered};
}

TEST(Report, TheClassRecordsFileHasATurnARowInTheReportsWay) {
  // The caller supplies the words for both yes-or-no columns, so the file can be in the teacher's
  // language; the record itself holds just two flags.
  const ClassRecordTexts texts{.header = {"Day", "Time", "List", "Unit", "Vocable", "Translation", "Side asked",
                                          "Answered"},
                               .vocable_asked = "vocable",
                               .translation_asked = "translation",
                               .answered = "yes",
                               .missed = "no"};
  // This turn needs guarding and quoting at once. The guard goes inside the quotes, giving \"'-1;
  // a \"\"sum\"\"\", which is quoted with either separator because of its inner quotes. The unit
  // @home, 2 needs quotes just when the comma separates.
  ClassTurn guarded = class_turn(1764594000, "2025-12-01", {"=SUM(A1)", "-1; a \"sum\""}, true, false);
  guarded.unit = "@home, 2";
  const std::vector<ClassTurn> turns = {class_turn(1764590400, "2025-12-01", {"cat", "Katze"}, false, true),
                                        guarded};
  // The time as the teacher's clock would show it: here the seconds as text.
  const auto time_of = [](std::int64_t time) { return "t" + std::to_string(time); };
  const CsvFile cases[] = {
      {';',
       "\xEF\xBB\xBF"
       "Day;Time;List;Unit;Vocable;Translation;Side asked;Answered\r\n"
       "2025-12-01;t1764590400;/lists/animals.csv;1;cat;Katze;vocable;yes\r\n"
       "2025-12-01;t1764594000;/lists/animals.csv;'@home, 2;'=SUM(A1);\"'-1; a \"\"sum\"\"\";translation;no\r\n"},
      {',',
       "\xEF\xBB\xBF"
       "Day,Time,List,Unit,Vocable,Translation,Side asked,Answered\r\n"
       "2025-12-01,t1764590400,/lists/animals.csv,1,cat,Katze,vocable,yes\r\n"
       "2025-12-01,t1764594000,/lists/animals.csv,\"'@home, 2\",'=SUM(A1),\"'-1; a \"\"sum\"\"\",translation,no\r\n"},
  };
  for (const CsvFile& c : cases) EXPECT_EQ(class_record_csv(texts, turns, c.separator, time_of), c.text) << c.separator;
  EXPECT_EQ(class_record_csv(texts, {}, ',', time_of),
            "\xEF\xBB\xBF"
            "Day,Time,List,Unit,Vocable,Translation,Side asked,Answered\r\n")
      << "the mark once, even for a class without a turn";
}

TEST(Report, AClassesLessonsAreItsDaysInOrderWithTheWordsAskedAndAnswered) {
  // An expected lesson holds its day, the number asked and the number answered. For 2025-11-28 the
  // turns at 100, 110 and 120 give 3 asked, and the miss at 100 leaves 2 answered.
  struct Case {
    const char* name;
    std::vector<ClassTurn> turns;
    std::vector<LessonShare> lessons;
  } cases[] = {
      {"no turn", {}, {}},
      {"one lesson, all missed",
       {class_turn(10, "2025-12-01", {"cat", "Katze"}, false, false),
        class_turn(20, "2025-12-01", {"dog", "Hund"}, true, false)},
       {{"2025-12-01", 2, 0}}},
      // Given out of order; the days sort as the calendar does, across a
      // month and a year.
      {"three lessons",
       {class_turn(300, "2026-01-05", {"cat", "Katze"}, false, true),
        class_turn(100, "2025-11-28", {"cat", "Katze"}, false, false),
        class_turn(200, "2025-12-01", {"dog", "Hund"}, false, true),
        class_turn(110, "2025-11-28", {"dog", "Hund"}, false, true),
        class_turn(310, "2026-01-05", {"owl", "Eule"}, false, true),
        class_turn(120, "2025-11-28", {"owl", "Eule"}, false, true)},
       {{"2025-11-28", 3, 2}, {"2025-12-01", 1, 1}, {"2026-01-05", 2, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(lesson_shares(c.turns), c.lessons) << c.name;
}

// A row ends with the word's box and the lessons left until it is due. A miss puts the word in box
// 1, and each right answer here moves it up one. The expected rows fit waits of 1, 2 and 4 lessons
// for boxes 1, 2 and 3, counted from the word's last lesson.
TEST(Report, AClassesWordsStandInTheirUnitsLowestBoxFirstWithTheirNextLesson) {
  ClassTurn other_list = class_turn(50, "2025-12-01", {"dog", "Hund"}, false, true);
  other_list.list = "/lists/pets.csv";  // unit "1" of another list
  struct Case {
    const char* name;
    std::vector<ClassTurn> turns;
    // If this day has no turn yet, it counts as the lesson after the last one played. A result of
    // 0 therefore means due today, and a negative one overdue: the dog missed on 1 December was
    // due on the 8th, so on the 15th it stands at -1.
    const char* today;
    std::vector<ClassWordRow> rows;
  } cases[] = {
      {"no turn", {}, "2025-12-02", {}},
      // Played today: a word missed today comes back next lesson.
      {"a word missed today",
       {class_turn(10, "2025-12-01", {"cat", "Katze"}, false, false)},
       "2025-12-01",
       {{"1", "/lists/animals.csv", {"cat", "Katze"}, 1, 1}}},
      // The cat known twice (box 3, a lesson ago: three lessons to go), the
      // owl known once and then missed, the dog of another list's unit "1"
      // known once: the lists' units apart, each unit's lowest box first;
      // asked from either side, a word is one.
      {"two lessons, two lists",
       {class_turn(10, "2025-12-01", {"cat", "Katze"}, false, true), other_list,
        class_turn(60, "2025-12-01", {"owl", "Eule"}, true, true),
        class_turn(110, "2025-12-08", {"cat", "Katze"}, true, true),
        class_turn(120, "2025-12-08", {"owl", "Eule"}, false, false)},
       "2025-12-15",
       {{"1", "/lists/animals.csv", {"owl", "Eule"}, 1, 0},
        {"1", "/lists/animals.csv", {"cat", "Katze"}, 3, 3},
        {"1", "/lists/pets.csv", {"dog", "Hund"}, 2, 0}}},
      // Long overdue: the dog was due in the lesson after 1 December.
      {"overdue",
       {class_turn(10, "2025-12-01", {"dog", "Hund"}, false, false),
        class_turn(20, "2025-12-08", {"cat", "Katze"}, false, true)},
       "2025-12-15",
       {{"1", "/lists/animals.csv", {"dog", "Hund"}, 1, -1}, {"1", "/lists/animals.csv", {"cat", "Katze"}, 2, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(class_word_rows(c.turns, c.today), c.rows) << c.name;
  // A word asked from two units is in both.
  ClassTurn unit_2 = class_turn(20, "2025-12-01", {"cat", "Katze"}, false, true);
  unit_2.unit = "2";
  // The cat is missed in unit 1 at time 10 and known in unit 2 at time 20. The box belongs to the
  // word and not to the unit, so it goes from 1 to 2 for both rows.
  const std::vector<ClassWordRow> rows =
      class_word_rows({class_turn(10, "2025-12-01", {"cat", "Katze"}, false, false), unit_2}, "2025-12-02");
  // This must stop the test on a wrong size, since the lines below index both rows.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].unit, "1");
  EXPECT_EQ(rows[1].unit, "2");
  EXPECT_EQ(rows[0].box, 2) << "one word: its last turn counts in both";
  EXPECT_EQ(rows[1].box, 2);
}

TEST(Report, TheAxisNamesEveryFewValuesWithANiceStep) {
  // The step is the smallest of 1, 2, 5, 10, 20, 50 and so on that gives a label its room. With
  // 300 values over 900 each value has 3, a label of 34 needs 11.3 values, and the step becomes
  // 20. Without any length the step is the count itself, and with no values it is 1.
  struct Case {
    std::size_t count;
    double length, label;
    std::size_t step;
  } cases[] = {
      {5, 900, 20, 1},    {12, 900, 20, 1},   {40, 900, 30, 2},     {100, 900, 30, 5}, {300, 900, 34, 20},
      {300, 600, 34, 20}, {300, 300, 34, 50}, {3000, 900, 44, 200}, {9, 180, 24, 2},   {1, 900, 20, 1},
      {0, 900, 20, 1},    {7, 0, 20, 7},      {7, 30, 200, 10},
  };
  for (const Case& c : cases) {
    const std::size_t step = axis_step(c.count, c.length, c.label);
    EXPECT_EQ(step, c.step) << c.count << " values over " << c.length << ", labels of " << c.label;
  }
  // Whatever the room, labels a step apart stand at least a label apart,
  // or there is just the first.
  for (const std::size_t count : {2, 17, 99, 300, 1000, 12345})
    for (const double length : {50.0, 333.0, 960.0})
      for (const double label : {8.0, 30.0, 75.0}) {
        const std::size_t step = axis_step(count, length, label);
        // A step of at least the count leaves just the first label, so the spacing no longer
        // matters. That is why 7 values over 30 with labels of 200 accept a step of 10.
        EXPECT_TRUE(length / static_cast<double>(count) * static_cast<double>(step) >= label || step >= count)
            << count << " " << length << " " << label;
      }
}

// Slashes, backslashes, control characters and the signs : * ? \" < > | each become one
// underscore, so A:B*? turns into A_B__ with its length kept. Letters beyond ASCII stay as they
// are. The name begins with the day, so a team called .. cannot make it the parent folder's entry.
TEST(Report, TheFileNameHoldsTheDayAndTheTeamsAndNothingAFolderCannotTake) {
  struct Case {
    const char *team_a, *team_b, *name;
  } cases[] = {
      {"Lions", "Tigers", "2026-12-18 Lions\u2013Tigers.csv"},
      {"6/b", "6\\c", "2026-12-18 6_b\u20136_c.csv"},
      {"Tab\there", "new\nline\x7F", "2026-12-18 Tab_here\u2013new_line_.csv"},
      {"A:B*?", "\"x\"<y>|", "2026-12-18 A_B__\u2013_x__y__.csv"},
      {"L\u00f6wen", "\u00c9toiles", "2026-12-18 L\u00f6wen\u2013\u00c9toiles.csv"},
      {"..", "", "2026-12-18 ..\u2013.csv"},
  };
  for (const Case& c : cases) EXPECT_EQ(report_file_name("2026-12-18", c.team_a, c.team_b), c.name) << c.team_a;
  // A class's record, named for the day and the class in the same way.
  EXPECT_EQ(class_record_file_name("2026-12-18", "5b"), "2026-12-18 5b.csv");
  // Four characters are replaced here, the slash, the colon and both quotes, while the spaces
  // stay.
  EXPECT_EQ(class_record_file_name("2026-12-18", "6/b: \"Latin\""), "2026-12-18 6_b_ _Latin_.csv");
}

}  // namespace
}  // namespace kicklex::core
