// A class's memory of its words: the boxes its turns put the pairs in, and
// which pairs come back in which lesson.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/class_memory.h"

namespace kicklex::core {
namespace {

const VocablePair pater{"pater", "father"}, mater{"mater", "mother"}, filius{"filius", "son"},
    filia{"filia", "daughter"}, frater{"frater", "brother"}, soror{"soror", "sister"}, avus{"avus", "grandfather"};

// Day `n` of a calendar of 28-day months from 2026-01-01: "2026-02-03" is day 30.
std::string day(int n) {
  const auto two_digits = [](int number) { return (number < 10 ? "0" : "") + std::to_string(number); };
  return "2026-" + two_digits(1 + n / 28) + "-" + two_digits(1 + n % 28);
}

// A turn on day `n`, `second` seconds into it.
ClassTurn turn(int n, const VocablePair& pair, bool answered, int second = 0) {
  ClassTurn played;
  played.time = 1'767'225'600 + n * 86'400 + second;
  played.day = day(n);
  played.list = "lists/latin.csv";
  played.unit = "Family";
  played.pair = pair;
  played.answered = answered;
  return played;
}

TEST(ClassMemory, AnAnswerMovesAPairUpABoxAndAMissPutsItBackInTheFirst) {
  struct Case {
    std::vector<bool> answered;  // one turn a lesson
    std::vector<int> boxes;      // after each
  } cases[] = {
      {{false}, {1}},
      {{true}, {2}},
      {{true, true, true, true}, {2, 3, 4, 5}},
      {{true, true, true, true, true, true}, {2, 3, 4, 5, 5, 5}},
      {{true, true, true, false}, {2, 3, 4, 1}},
      {{true, true, true, true, false, true}, {2, 3, 4, 5, 1, 2}},
      {{false, false, true, false, true, true}, {1, 1, 2, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    std::vector<ClassTurn> turns;
    for (std::size_t i = 0; i < c.answered.size(); ++i) {
      // A lesson every other day.
      turns.push_back(turn(2 * static_cast<int>(i), pater, c.answered[i]));
      const ClassMemory memory = remember(turns);
      EXPECT_EQ(memory.lessons.size(), i + 1);
      EXPECT_EQ(memory.pairs, (std::vector<PairMemory>{{pater, c.boxes[i], static_cast<int>(i)}}))
          << "after lesson " << i + 1 << " of " << c.answered.size();
    }
    // The turns count in time order, not in the order they are handed over.
    std::reverse(turns.begin(), turns.end());
    EXPECT_EQ(remember(turns).pairs.at(0).box, c.boxes.back()) << "reversed, " << c.answered.size() << " turns";
  }
  EXPECT_EQ(remember({}), ClassMemory{});
}

TEST(ClassMemory, SeveralTurnsOfAPairInOneLessonAllCountInTimeOrder) {
  struct Case {
    std::vector<std::pair<int, bool>> turns;  // the second into the day, answered
    int box;
  } cases[] = {
      {{{10, true}, {20, true}, {30, false}}, 1},
      {{{10, false}, {20, true}, {30, true}}, 3},
      {{{10, true}, {20, true}, {30, true}, {40, true}, {50, true}}, 5},
      {{{30, true}, {10, false}, {20, true}}, 3},
      {{{20, false}, {30, true}, {10, true}}, 2},
      // Turns of one second in the order given.
      {{{5, true}, {5, false}}, 1},
      {{{5, false}, {5, true}}, 2},
      {{{5, true}, {5, true}, {5, true}, {5, true}, {5, true}, {5, true}, {5, true}, {5, true},  {5, true}, {5, true},
        {5, true}, {5, true}, {5, true}, {5, true}, {5, true}, {5, true}, {5, true}, {5, false}, {5, true}, {5, true}},
       3},
  };
  for (const Case& c : cases) {
    std::vector<ClassTurn> turns = {turn(0, mater, false)};
    for (const auto& [second, answered] : c.turns) turns.push_back(turn(3, pater, answered, second));
    const ClassMemory memory = remember(turns);
    EXPECT_EQ(memory, (ClassMemory{{day(0), day(3)}, {{mater, 1, 0}, {pater, c.box, 1}}})) << c.turns.size();
  }
}

TEST(ClassMemory, APairIsItsTextsWhateverListOrUnitOrDirectionItWasAskedIn) {
  ClassTurn renamed = turn(1, pater, true);
  renamed.list = "school/Latin 6.csv";
  renamed.unit = "Die Familie";
  renamed.translation_asked = true;
  ClassTurn other_translation = turn(1, {"pater", "dad"}, false);
  ClassTurn other_vocable = turn(1, {"patres", "father"}, true);
  const ClassMemory memory = remember({turn(0, pater, true), renamed, other_translation, other_vocable});
  EXPECT_EQ(memory.pairs, (std::vector<PairMemory>{
                              {pater, 3, 1},
                              {{"pater", "dad"}, 1, 1},
                              {{"patres", "father"}, 2, 1},
                          }));
}

TEST(ClassMemory, LessonsCountNotDays) {
  // Four lessons: pater answered in the first, mater missed in the first
  // and answered in the third, filius answered in the second, filia missed
  // in the fourth. The coming lesson is the fifth (index 4).
  const auto history = [](const int(&on)[4]) {
    return std::vector<ClassTurn>{turn(on[0], pater, true), turn(on[0], mater, false), turn(on[1], filius, true),
                                  turn(on[2], mater, true), turn(on[3], filia, false)};
  };
  struct Due {
    const VocablePair& pair;
    int until;
  };
  // pater: box 2, last in lesson 0: 2 − (4 − 0); mater: box 2, lesson 2:
  // 2 − (4 − 2); filius: box 2, lesson 1: 2 − (4 − 1); filia: box 1,
  // lesson 3: 1 − (4 − 3).
  const Due expected[] = {{pater, -2}, {mater, 0}, {filius, -1}, {filia, 0}};
  const int calendars[][4] = {{0, 1, 2, 3}, {0, 7, 14, 21}, {0, 1, 15, 40}, {3, 4, 30, 31}};
  for (const auto& on : calendars) {
    const ClassMemory memory = remember(history(on));
    EXPECT_EQ(memory.lessons, (std::vector<std::string>{day(on[0]), day(on[1]), day(on[2]), day(on[3])}));
    // The day after the last lesson, or two months later.
    for (const int today : {on[3] + 1, on[3] + 60}) {
      for (const Due& due : expected) {
        const auto found = std::find_if(memory.pairs.begin(), memory.pairs.end(),
                                        [&](const PairMemory& each) { return each.pair == due.pair; });
        ASSERT_NE(found, memory.pairs.end()) << due.pair.vocable;
        EXPECT_EQ(lessons_until_due(memory, *found, day(today)), due.until)
            << due.pair.vocable << " on day " << today << " after lessons on day " << on[0] << ", " << on[1] << ", "
            << on[2] << ", " << on[3];
      }
      EXPECT_EQ(due_pairs(memory, day(today), {mater, filia, filius, pater}),
                (std::vector<VocablePair>{pater, filius, filia, mater}))
          << "on day " << today;
    }
  }
}

TEST(ClassMemory, EachBoxIsDueItsNumberOfLessonsAfterTheLastOneItWasAskedIn) {
  struct Case {
    int box;
    int lessons;  // after which it is due
  } cases[] = {{1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 16}};
  for (const Case& c : cases) {
    // pater comes to its box in lesson 0: missed for box 1, answered box − 1
    // times otherwise. In the lessons after, the class plays mater.
    std::vector<ClassTurn> turns;
    if (c.box == 1) turns.push_back(turn(0, pater, false));
    for (int i = 1; i < c.box; ++i) turns.push_back(turn(0, pater, true, i));
    for (int lesson = 0; lesson <= c.lessons + 1; ++lesson) {
      if (lesson > 0) turns.push_back(turn(lesson, mater, true));
      const ClassMemory memory = remember(turns);
      ASSERT_EQ(memory.pairs.at(0), (PairMemory{pater, c.box, 0}));
      // Today is lesson `lesson`, played; the coming lesson is the next.
      EXPECT_EQ(lessons_until_due(memory, memory.pairs[0], day(lesson)), c.lessons - lesson)
          << "box " << c.box << ", lesson " << lesson;
      EXPECT_EQ(lessons_until_due(memory, memory.pairs[0], day(lesson + 1)), c.lessons - lesson - 1)
          << "box " << c.box << ", lesson " << lesson;
      const std::vector<VocablePair> due =
          lesson >= c.lessons ? std::vector<VocablePair>{pater} : std::vector<VocablePair>{};
      const std::vector<VocablePair> next =
          lesson + 1 >= c.lessons ? std::vector<VocablePair>{pater} : std::vector<VocablePair>{};
      EXPECT_EQ(due_pairs(memory, day(lesson), {pater}), due) << "box " << c.box << ", lesson " << lesson;
      EXPECT_EQ(due_pairs(memory, day(lesson + 1), {pater}), next) << "box " << c.box << ", lesson " << lesson;
      EXPECT_EQ(coming_back(memory, day(lesson), {pater}), next) << "box " << c.box << ", lesson " << lesson;
    }
  }
}

TEST(ClassMemory, TheMostOverdueComeFirstThenTheLowerBoxThenTheChosenOrder) {
  // Lessons 0 to 3 on days 0, 1, 2 and 4; today, day 5, is lesson 4.
  const ClassMemory memory = remember({
      turn(0, soror, false),   // box 1, due in lesson 1: 3 overdue, but its unit is not chosen
      turn(0, filia, true),    // box 3 after lesson 2: due in lesson 6
      turn(1, mater, true),    // box 2, due in lesson 3: 1 overdue
      turn(2, pater, false),   // box 1, due in lesson 3: 1 overdue
      turn(2, filia, true),    //
      turn(4, filius, false),  // box 1, due now
      turn(4, frater, false),  // box 1, due now
  });
  const std::vector<VocablePair> chosen = {filius, frater, avus, mater, filia, pater, mater};
  EXPECT_EQ(due_pairs(memory, day(5), chosen), (std::vector<VocablePair>{pater, mater, filius, frater}));
  EXPECT_EQ(due_pairs(memory, day(5), {frater, filius}), (std::vector<VocablePair>{frater, filius}));
  EXPECT_EQ(due_pairs(memory, day(5), {}), std::vector<VocablePair>{});
  EXPECT_EQ(due_pairs(memory, day(5), {avus, soror}), std::vector<VocablePair>{soror})
      << "a chosen pair comes back, whichever unit it was missed in";

  // A whole unit missed in one lesson comes back in the unit's order.
  std::vector<VocablePair> unit;
  std::vector<ClassTurn> missed;
  for (int i = 0; i < 40; ++i) {
    unit.push_back({"verbum " + std::to_string(i), "word " + std::to_string(i)});
    missed.push_back(turn(0, unit.back(), false));
  }
  std::reverse(missed.begin(), missed.end());
  EXPECT_EQ(due_pairs(remember(missed), day(1), unit), unit);
}

TEST(ClassMemory, ComingBackAreThePairsDueInTheLessonAfterToday) {
  const ClassMemory memory = remember({
      turn(0, filius, false),  // box 1, due in lesson 1 and not asked then
      turn(0, filia, true),    // box 2, due in lesson 2
      turn(0, frater, true),   //
      turn(3, frater, true),   // box 3 in lesson 1: due in lesson 5
      turn(3, pater, false),   // box 1, due in lesson 2
      turn(3, mater, true),    // box 2, due in lesson 3
  });
  const std::vector<VocablePair> chosen = {mater, filia, frater, pater, filius};
  const std::vector<VocablePair> next = {filius, pater, filia};
  // Right after the match of day 3, and on any day before the next lesson.
  for (const int today : {3, 4, 10}) EXPECT_EQ(coming_back(memory, day(today), chosen), next) << today;
  EXPECT_EQ(due_pairs(memory, day(4), chosen), next);
  EXPECT_EQ(due_pairs(memory, day(3), chosen), std::vector<VocablePair>{filius})
      << "on day 3, lesson 1, only what was due then";
}

}  // namespace
}  // namespace kicklex::core
