// The match report's rows and its CSV file, which a spreadsheet must open
// as the teacher's language expects it and never run as a formula.

#include <gtest/gtest.h>

#include "core/report.h"

namespace kicklex::core {
namespace {

TEST(Report, ARowForEachTurnWithTheTeamOfTheLastMove) {
  const std::vector<TurnRecord> turns = {
      {100, 7, true, {"pater", "father"}, false, {Direction::left, Direction::right}, 0, 0, true},
      {160, 3, true, {"mater", "mother"}, true, {}, 0, 0, true},
      {200, 9, false, {}, false, {}, 0, 0, true},
      {260, 2, true, {"filius", "son"}, false, {Direction::left, Direction::left}, 1, 0, true},
  };
  const std::vector<ReportRow> rows = report_rows(turns, "Lions", "Tigers");
  EXPECT_EQ(rows, (std::vector<ReportRow>{
                      {1, 7, "pater", "father", "Tigers", 0, 0},
                      {2, 3, "mother", "mater", "", 0, 0},
                      {3, 9, "", "", "", 0, 0},
                      {4, 2, "filius", "son", "Lions", 1, 0},
                  }));
}

TEST(Report, TheSeparatorFollowsTheLanguagesDecimalComma) {
  for (const char* language : {"de", "de_AT.UTF-8", "fr_CH", "es", "it", "la"})
    EXPECT_EQ(csv_separator(language), ';') << language;
  for (const char* language : {"", "en", "en_GB", "C", "nl", "dee"})
    EXPECT_EQ(csv_separator(language), ',') << language;
}

TEST(Report, TheCsvFileQuotesGuardsAndStartsWithOneByteOrderMark) {
  const std::vector<std::string> header = {"Turn", "Shirt", "Asked", "Answer", "Answered by", "Lions", "Tigers"};
  const std::vector<ReportRow> rows = {
      {1, 7, "pater", "father", "Tigers", 0, 1},
      {2, 3, "=1+1", "-minus", "@Lions", 0, 1},
      {3, 4, "say \"hi\"", "a;b", "<b>Lions</b> & Co", 0, 1},
      {4, 5, "a,b", "two\nlines", "+", 0, 1},
  };
  struct Case {
    char separator;
    const char* text;
  } cases[] = {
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
  for (const Case& c : cases) EXPECT_EQ(report_csv(header, rows, c.separator), c.text) << c.separator;
  EXPECT_EQ(report_csv({"Asked"}, {}, ','),
            "\xEF\xBB\xBF"
            "Asked\r\n")
      << "the mark once, even without a turn";
}

}  // namespace
}  // namespace kicklex::core
