// Absent shirt numbers and the record of a match that the next lesson resumes.

#include <gtest/gtest.h>

#include "core/match_record.h"

namespace kicklex::core {
namespace {

// Checks how typed absent numbers become a draw pool and how a match record survives being written
// as text and parsed again. The record tests start from a_match(), a valid record that
// format_match can write. The refusal tests alter pieces of the written text and hand it to
// parse_match, so the strings they search for must agree with the written form to the character. A
// broken header or match field refuses the whole text, while a broken turn only shortens the list
// of turns.
TEST(AbsentNumbers, ReadAsTheTeacherTypesThem) {
  const struct {
    const char* text;
    int players;
    std::vector<int> numbers;
    // The refused entry as it was typed. Blanks, tabs and commas separate entries but a semicolon
    // does not, so "3;4" comes back as one entry.
    const char* not_a_shirt;
    // With 5 players the shirts are 1 to 4, so naming all four leaves nobody to draw, although
    // each number is valid by itself.
    bool none_left;
  } cases[] = {
      {"", 11, {}, "", false},
      {"  , ", 11, {}, "", false},
      {"3, 7", 11, {3, 7}, "", false},
      {"7 3\t3,,1", 11, {1, 3, 7}, "", false},
      {"10", 11, {10}, "", false},
      {"11", 11, {}, "11", false},  // the players go from 1 to players − 1
      {"0", 11, {}, "0", false},
      {"3, x", 11, {}, "x", false},
      {"3;4", 11, {}, "3;4", false},
      {"-2", 11, {}, "-2", false},
      {"1 2 3", 5, {1, 2, 3}, "", false},
      {"1 2 3 4", 5, {1, 2, 3, 4}, "", true},
  };
  for (const auto& c : cases) {
    const AbsentNumbers absent = read_absent_numbers(c.text, c.players);
    EXPECT_EQ(absent.not_a_shirt, c.not_a_shirt) << c.text;
    // After a refused entry the content of numbers is left open, so the empty lists in those rows
    // are not expectations.
    if (absent.not_a_shirt.empty()) {
      EXPECT_EQ(absent.numbers, c.numbers) << c.text;
    }
    EXPECT_EQ(absent.none_left, c.none_left) << c.text;
    EXPECT_EQ(absent.usable(), *c.not_a_shirt == '\0' && !c.none_left) << c.text;
  }
  EXPECT_EQ(absent_text({3, 7, 10}), "3, 7, 10");
  // The text that absent_text writes must itself be readable input, here with ", " between the
  // numbers.
  EXPECT_EQ(read_absent_numbers(absent_text({3, 7, 10}), 11).numbers, (std::vector<int>{3, 7, 10}));
}

TEST(AbsentNumbers, LeftOutOfTheDrawPool) {
  EXPECT_EQ(draw_pool(5, {}), (std::vector<int>{1, 2, 3, 4}));
  // 6 players give the shirts 1 to 5; taking out 2 and 5 leaves 1, 3 and 4, in rising order.
  EXPECT_EQ(draw_pool(6, {2, 5}), (std::vector<int>{1, 3, 4}));
}

// The values are valid but awkward to write: outer blanks, inner quotes, and a semicolon and an
// equals sign in the path. The pool must avoid the absent 4 and 8 and stay within 1 to 10, or
// parse_match refuses the text.
MatchRecord a_match() {
  MatchRecord record;
  record.team_a = " Rote Löwen ";
  record.team_b = "Blue \"Sharks\"";
  record.color_a = "#e01b24";
  record.color_b = "#1c71d8";
  record.score_a = 3;
  record.score_b = 9;
  record.players = 11;
  record.absent = {4, 8};
  record.pool = {1, 2, 7, 10};
  record.ball = -2;
  record.list = "/home/teacher/Listen/Latein; Familie = 1.csv";
  record.units = {"Familia", " Domus", "Unit = 3"};
  return record;
}

// Leaves out the turns, which a_match() does not fill; the test of the turns compares with the
// record's own == instead.
bool same(const MatchRecord& a, const MatchRecord& b) {
  return a.team_a == b.team_a && a.team_b == b.team_b && a.color_a == b.color_a && a.color_b == b.color_b &&
         a.score_a == b.score_a && a.score_b == b.score_b && a.players == b.players && a.absent == b.absent &&
         a.pool == b.pool && a.ball == b.ball && a.list == b.list && a.units == b.units;
}

TEST(MatchRecord, ComesBackAsItWasWritten) {
  // parse_match is not told which line end was used and has to accept both.
  for (const char* line_end : {"\n", "\r\n"}) {
    const std::optional<std::string> text = format_match(a_match(), line_end);
    ASSERT_TRUE(text);
    const std::optional<MatchRecord> read = parse_match(*text);
    ASSERT_TRUE(read) << *text;
    EXPECT_TRUE(same(*read, a_match())) << *text;
  }
  MatchRecord fresh = a_match();
  fresh.absent.clear();
  fresh.pool.clear();  // before the first draw of a round
  const auto read = parse_match(format_match(fresh, "\n").value());
  ASSERT_TRUE(read);
  EXPECT_TRUE(same(*read, fresh));
}

// The turns come back whole; a kept match of the time before turns were kept
// has none and still reads; a turn that is not whole or in range ends the
// turns there, and the match still reads.
TEST(MatchRecord, TheTurnsComeBackAndABrokenTurnEndsThem) {
  MatchRecord record = a_match();
  record.turns = {
      {1766000000, 7, true, {"pater", "father"}, false, {Direction::left, Direction::right}, 3, 8, true},
      {1766000042, 1, true, {" \"mater\" ", "mother = 2"}, true, {}, 3, 8, true},
      {1766000090, 10, false, {}, false, {}, 3, 9, true},
  };
  // The "\r\n" matters below: one edit searches for "shirt = 1\r", and with "\n" alone find would
  // return npos and replace would throw.
  const std::string text = format_match(record, "\r\n").value();
  const std::optional<MatchRecord> read = parse_match(text);
  ASSERT_TRUE(read) << text;
  EXPECT_EQ(*read, record) << text;
  EXPECT_EQ(missed_pairs(read->turns), (std::vector<VocablePair>{{" \"mater\" ", "mother = 2"}}));

  const std::string before_turns = text.substr(0, text.find("[Turn1]"));
  EXPECT_EQ(parse_match(before_turns).value().turns.size(), 0u) << "the earlier form";
  // Only the first occurrence is changed, which decides the turn that breaks: "moves = left right"
  // stands in the first turn, so none are kept. The 99 matches no expected count, so a refused
  // match fails there too.
  auto kept_turns = [&](const std::string& from, const std::string& to) {
    std::string changed = text;
    changed.replace(changed.find(from), from.size(), to);
    const std::optional<MatchRecord> match = parse_match(changed);
    EXPECT_TRUE(match) << changed;
    return match ? match->turns.size() : 99;
  };
  EXPECT_EQ(kept_turns("shirt = 1\r", "shirt = 11\r"), 1u) << "no shirt of 11 players";
  EXPECT_EQ(kept_turns("asked = translation", "asked = both"), 1u);
  EXPECT_EQ(kept_turns("moves = left right", "moves = left up"), 0u);
  EXPECT_EQ(kept_turns("time = 1766000042", "time = -1"), 1u);
  // Turn 3 is still in the text, but reading stops at the missing number 2 and keeps one turn.
  EXPECT_EQ(kept_turns("[Turn2]", "[Turn4]"), 1u) << "the turns are counted without a gap";
  EXPECT_EQ(kept_turns("time = 1766000090", "time = 17x"), 2u);
}

TEST(MatchRecord, ATextWithALineBreakIsNotKept) {
  MatchRecord record = a_match();
  // A line break inside the path would split its line in two, so format_match returns no text at
  // all.
  record.list = "/home/teacher/odd\nname.csv";
  EXPECT_FALSE(format_match(record, "\n"));
}

TEST(MatchRecord, AnythingMissingOrOutOfRangeIsRefused) {
  const std::string good = format_match(a_match(), "\n").value();
  // Works on a fresh copy of the good text, so changes do not add up. The check names a fragment
  // that is not found before replace throws on npos.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  const std::string broken[] = {
      "",
      "not an ini file",
      replaced("[Match]", "[Game]"),
      replaced("team_b = \"Blue \"Sharks\"\"", "team_b = \" Rote Löwen \""),  // the same name twice
      replaced("team_a = \" Rote Löwen \"", "team_a = \"\""),
      replaced("team_a = \" Rote Löwen \"", "team_a = Rote Löwen"),  // without its quotes
      replaced("#e01b24", "red"),
      replaced("#1c71d8", "#1c71d"),
      replaced("score_a = 3", "score_a = 10"),
      replaced("score_b = 9", "score_b = -1"),
      replaced("players = 11", "players = 4"),
      replaced("players = 11", "players = 21"),
      replaced("players = 11", "players = 8"),  // the pool's 10 is no shirt then
      replaced("absent = 4 8", "absent = 4 4"),
      replaced("absent = 4 8", "absent = 1 2 3 4 5 6 7 8 9 10"),
      replaced("pool = 1 2 7 10", "pool = 1 2 7 8"),  // 8 is absent
      replaced("pool = 1 2 7 10", "pool = 1 2 x"),
      replaced("pool = 1 2 7 10", "pool = 0 1"),
      replaced("ball = -2", "ball = 4"),
      replaced("ball = -2", "ball = "),
      replaced("list = ", "file = "),
      replaced("\"/home/teacher/Listen/Latein; Familie = 1.csv\"", "\"\""),
      replaced("unit1", "unit7"),
      good.substr(0, good.find("[Units]")),
      good + "pool = 3\n",  // a key twice
  };
  for (const std::string& text : broken) EXPECT_FALSE(parse_match(text)) << text;
}

}  // namespace
}  // namespace kicklex::core
