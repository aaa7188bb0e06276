// How long a match lasts and how it is paced: its length of minutes, goals,
// turns or words, half-time and the change of ends, ending after the turn
// on show, each word once and the countdown switched off. The clock is the
// test's own, moved on by the steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/match.h"
#include "core/match_record.h"
#include "core/pitch.h"

namespace kicklex::core {
namespace {

// What the teacher does, and the time passing.
enum class Do { kick_off, skip, goal_left, goal_right, hold, let_go, cover, uncover, wait_30, end_after, change_ends };

// Both teams start at 0, so a row's scores are just the goals it plays. The three pairs matter as
// well: a length of words ends after three turns.
MatchSetup three_pairs(MatchLength length) {
  MatchSetup setup;
  setup.teamA = {"Lions", "#e69f00", 0};
  setup.teamB = {"Tigers", "#0072b2", 0};
  setup.player_number = 6;
  setup.voc_active = {{"the ball", "der Ball"}, {"the goal", "das Tor"}, {"the pitch", "das Feld"}};
  setup.units_in_match = {"1"};
  setup.list = "/lists/football.csv";
  setup.length = length;
  return setup;
}

// The match, its clock in the test's hand, and each change it tells.
struct Lesson {
  // Stands before match because members are initialised in the order they are declared, and the
  // match's clock reads this one. It counts seconds and moves when a step adds to it.
  std::int64_t now = 1767000000;
  // Every draw takes the first of what is left, so pairs come in the order of the set-up whenever
  // asked ones are taken out. The clock holds a pointer to this Lesson, which therefore must stay
  // where it was built and not be copied.
  Match match{[](std::size_t) { return std::size_t{0}; }, [this] { return now; }};
  std::vector<Change> told;
  Lesson() {
    // Connected while the Lesson is built, so told begins with the set-up unless a test clears it.
    match.signal_changed().connect([this](Change change) { told.push_back(change); });
  }
  int count(Change change) const { return static_cast<int>(std::count(told.begin(), told.end(), change)); }
  // Can be called several times in one test; the match goes on from where the last steps left it.
  // Results are not looked at, so a refused kick-off is a step like any other.
  void play(const std::vector<Do>& steps) {
    for (const Do step : steps) switch (step) {
        case Do::kick_off:
          match.start_turn(3, Selection::source);
          break;
        case Do::skip:
          match.skip();
          break;
        case Do::goal_left:
        case Do::goal_right:
          // Moves until the goal ends the phase, wherever the ball stands. It also stops when that
          // goal ends the half or the match, and does nothing if no vocable is on show.
          while (match.phase() == Phase::answer)
            match.move_ball(step == Do::goal_left ? Direction::left : Direction::right);
          break;
        case Do::hold:
        case Do::let_go:
          match.hold(step == Do::hold);
          break;
        case Do::cover:
        case Do::uncover:
          match.cover(step == Do::cover);
          break;
        case Do::wait_30:
          // Two of these make up the one minute that several rows play. The time counts for the
          // match just while its clock runs: not while held, covered, or between a goal and the
          // next kick-off.
          now += 30;
          break;
        case Do::end_after:
          match.end_after_this_turn();
          break;
        case Do::change_ends:
          match.change_ends();
          break;
      }
  }
};

struct LengthCase {
  const char* name;
  MatchLength length;
  std::vector<Do> steps;
  Phase phase;
  // What is left in the length's own measure: seconds for minutes, otherwise goals, turns or
  // words. One minute starts at 60, and of 3 goals 1 is left once the leader has 2. A match
  // without a length has no value here, which is not the same as 0.
  std::optional<int> left;
  // How often each whistle was told. Some rows kick off once more after the whistle, so one that
  // is told again fails here although the phase is still right.
  int half_times, full_times;
  int score_a, score_b;
};

class Lengths : public testing::TestWithParam<LengthCase> {};

TEST_P(Lengths, EachLengthIsReachedOnceAtTheEndOfATurn) {
  const LengthCase& c = GetParam();
  Lesson lesson;
  // Each row has a new Lesson, with its own clock and its own list of changes.
  lesson.match.set_up(three_pairs(c.length));
  lesson.play(c.steps);
  EXPECT_EQ(lesson.match.phase(), c.phase);
  EXPECT_EQ(lesson.match.left(), c.left);
  EXPECT_EQ(lesson.count(Change::half_time), c.half_times);
  EXPECT_EQ(lesson.count(Change::full_time), c.full_times);
  EXPECT_EQ(lesson.match.teamA().score, c.score_a);
  EXPECT_EQ(lesson.match.teamB().score, c.score_b);
}

using enum Do;
// The kind, the amount, and whether there is a half-time.
constexpr MatchLength ONE_MINUTE{LengthKind::minutes, 1, false};

// Minutes run out without cutting a turn short: left falls to 0 with the vocable still on show,
// and the next kick-off brings the whistle instead of a draw. A goal that reaches the length
// whistles by itself. Half-time follows the same pattern at half the length: 30 seconds of one
// minute, or 2 goals of 3, as the half is rounded up. A length of words gives 0 as its amount,
// since the pairs decide it.
INSTANTIATE_TEST_SUITE_P(
    Match, Lengths,
    testing::Values(
        LengthCase{"NoLengthNeverEnds", {}, {kick_off, skip, wait_30, wait_30, wait_30, kick_off}, Phase::countdown,
                   std::nullopt, 0, 0, 0, 0},
        LengthCase{"TheMinutesRunOutDuringATurnWhichEndsAtNext",
                   ONE_MINUTE,
                   {kick_off, skip, wait_30, kick_off, skip, wait_30},
                   Phase::answer,
                   0,
                   0,
                   0,
                   0,
                   0},
        LengthCase{"NextAfterTheMinutesIsTheFinalWhistle",
                   ONE_MINUTE,
                   {kick_off, skip, wait_30, wait_30, kick_off, kick_off},
                   Phase::full_time,
                   0,
                   0,
                   1,
                   0,
                   0},
        LengthCase{"TheClockStandsWhileTheCountIsHeld",
                   ONE_MINUTE,
                   {kick_off, hold, wait_30, wait_30, let_go, skip, kick_off},
                   Phase::countdown,
                   60,
                   0,
                   0,
                   0,
                   0},
        LengthCase{"TheClockCanBeHeldWhileAVocableIsOnShow",
                   ONE_MINUTE,
                   {kick_off, skip, hold, wait_30, wait_30, let_go, wait_30},
                   Phase::answer,
                   30,
                   0,
                   0,
                   0,
                   0},
        LengthCase{"TheClockStandsWhileAWindowCoversTheBoard",
                   ONE_MINUTE,
                   {kick_off, skip, cover, wait_30, wait_30, uncover, kick_off},
                   Phase::countdown,
                   60,
                   0,
                   0,
                   0,
                   0},
        LengthCase{"TheClockStandsBetweenAGoalAndTheNextKickOff",
                   ONE_MINUTE,
                   {kick_off, skip, goal_right, wait_30, wait_30, wait_30},
                   Phase::goal,
                   60,
                   0,
                   0,
                   0,
                   1},
        LengthCase{"TheGoalThatReachesTheLengthIsTheFinalWhistle",
                   {LengthKind::goals, 2, false},
                   {kick_off, skip, goal_right, kick_off, skip, goal_left, kick_off, skip, goal_right, kick_off},
                   Phase::full_time,
                   0,
                   0,
                   1,
                   1,
                   2},
        LengthCase{"TheTurnsEndWithTheLastOne",
                   {LengthKind::turns, 2, false},
                   {kick_off, skip, kick_off, skip, kick_off, kick_off},
                   Phase::full_time,
                   0,
                   0,
                   1,
                   0,
                   0},
        LengthCase{"TheWordsRunOutAfterEachPairOnce",
                   {LengthKind::words, 0, false},
                   {kick_off, skip, kick_off, skip, kick_off, skip, kick_off},
                   Phase::full_time,
                   0,
                   0,
                   1,
                   0,
                   0},
        LengthCase{"HalfTimeAtHalfTheMinutesWaitsForTheChangeOfEnds",
                   {LengthKind::minutes, 1, true},
                   {kick_off, skip, wait_30, kick_off, kick_off},
                   Phase::half_time,
                   30,
                   1,
                   0,
                   0,
                   0},
        LengthCase{"AfterTheChangeOfEndsTheSecondHalfPlaysToTheEnd",
                   {LengthKind::minutes, 1, true},
                   {kick_off, skip, wait_30, kick_off, change_ends, kick_off, skip, wait_30, kick_off},
                   Phase::full_time,
                   0,
                   1,
                   1,
                   0,
                   0},
        LengthCase{"HalfTimeAtTheLeadersHalfOfTheGoals",
                   {LengthKind::goals, 3, true},
                   {kick_off, skip, goal_left, kick_off, skip, goal_left},
                   Phase::half_time,
                   1,
                   1,
                   0,
                   2,
                   0},
        LengthCase{"EndingAfterThisTurnWaitsForItsEnd",
                   {},
                   {kick_off, end_after, skip, goal_right},
                   Phase::full_time,
                   std::nullopt,
                   0,
                   1,
                   0,
                   1},
        LengthCase{"EndingBetweenTurnsEndsAtOnce",
                   {},
                   {kick_off, skip, goal_right, end_after, kick_off},
                   Phase::full_time,
                   std::nullopt,
                   0,
                   1,
                   0,
                   1}),
    [](const testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

// Every window that offers to end the match follows at once, in the turn.
TEST(Match, EndingAfterThisTurnIsToldAtOnceInTheTurn) {
  Lesson lesson;
  lesson.match.set_up(three_pairs({}));
  // Asked for during the countdown, so the turn has to be played out first; the notice must not
  // wait for that.
  lesson.play({kick_off, end_after});
  EXPECT_EQ(lesson.told.back(), Change::ending);
  EXPECT_TRUE(lesson.match.ending());
  EXPECT_EQ(lesson.match.phase(), Phase::countdown);
  lesson.play({skip, goal_left});
  // The whistle follows at the goal, and the wish to end is not told a second time.
  EXPECT_EQ(lesson.count(Change::ending), 1);
  EXPECT_EQ(lesson.count(Change::full_time), 1);
}

TEST(Match, AfterTheChangeOfEndsEachTeamScoresAtTheOtherEndAndItsTurnsSaySo) {
  Lesson lesson;
  // Four turns have their half-time after two. The first turn ends with its goal, the second with
  // the third kick-off, which brings half-time instead of a draw.
  lesson.match.set_up(three_pairs({LengthKind::turns, 4, true}));
  lesson.play({kick_off, skip, goal_left, kick_off, skip, kick_off});
  ASSERT_EQ(lesson.match.phase(), Phase::half_time);
  EXPECT_EQ(lesson.match.teamA().score, 1) << "the left end is team A's in the first half";
  // Refused, and it leaves no turn behind; the number of turns checked below depends on that.
  EXPECT_FALSE(lesson.match.start_turn(3, Selection::source)) << "half-time waits for the change of ends";
  EXPECT_EQ(lesson.match.ballpos(), 0);

  lesson.play({change_ends});
  EXPECT_TRUE(lesson.match.ends_changed());
  // Changing ends leads to the kick-off phase and draws nothing, so the second half needs a
  // kick-off of its own.
  EXPECT_EQ(lesson.match.phase(), Phase::kick_off);
  lesson.play({kick_off, skip, goal_right});
  // The same team goes from 1 to 2 at the other end: the ends change, while scores and teams stay
  // where they are.
  EXPECT_EQ(lesson.match.teamA().score, 2) << "the right end is team A's in the second half";
  EXPECT_EQ(lesson.match.teamB().score, 0);

  const std::vector<TurnRecord>& turns = lesson.match.turns();
  // Three turns were drawn; the kick-off that brought half-time and the refused one do not count.
  // The size must be right before the turns are read by index.
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_FALSE(turns[0].ends_changed);
  EXPECT_FALSE(turns[1].ends_changed);
  EXPECT_TRUE(turns[2].ends_changed);
  EXPECT_TRUE(turns[1].ended) << "half-time ended the turn on show";
}

TEST(Match, EachWordOnceAsksEveryPairOnceBeforeAnyAgainAndAPairHeldTwiceOnce) {
  Lesson lesson;
  MatchSetup setup = three_pairs({});
  setup.each_word_once = true;
  // The copy makes four entries of three different pairs.
  setup.voc_active.push_back(setup.voc_active[1]);  // in two units
  lesson.match.set_up(setup);
  std::vector<std::string> asked;
  // One turn more than there are different pairs, so the fourth shows what happens when the round
  // is used up: it starts again with "the ball". If the copy counted, "the goal" would come a
  // second time instead.
  for (int turn = 0; turn < 4; ++turn) {
    lesson.play({kick_off, skip});
    asked.push_back(lesson.match.asked());
  }
  // The draw always takes the first pair left.
  EXPECT_EQ(asked, (std::vector<std::string>{"the ball", "the goal", "the pitch", "the ball"}));

  // A words length counts each pair once.
  Lesson words;
  // The set-up still holds the doubled pair, so left() must give 3 and not 4.
  setup.length = {LengthKind::words, 0, false};
  words.match.set_up(setup);
  EXPECT_EQ(words.match.left(), 3);
  // The fourth kick-off finds no pair left and is the final whistle, so it adds no turn.
  words.play({kick_off, skip, kick_off, skip, kick_off, skip, kick_off});
  EXPECT_EQ(words.match.phase(), Phase::full_time);
  EXPECT_EQ(words.match.turns().size(), 3u);
}

// The class's memory brings pairs back: they are asked first, in their order
// (one the match does not hold is left out), and then the draw takes its
// course; in a round of each word once they count as asked.
TEST(Match, ThePairsBroughtBackAreAskedFirst) {
  for (const bool each_word_once : {false, true}) {
    SCOPED_TRACE(each_word_once ? "each word once" : "as designed");
    Lesson lesson;
    MatchSetup setup = three_pairs({});
    setup.each_word_once = each_word_once;
    setup.class_name = "5b";
    // "the net" is not among the match's pairs. It is passed over without using up a turn, so
    // due_left() starts at 2.
    setup.due_first = {{"the pitch", "das Feld"}, {"the net", "das Netz"}, {"the goal", "das Tor"}};
    lesson.match.set_up(setup);
    EXPECT_EQ(lesson.match.class_name(), "5b");
    EXPECT_EQ(lesson.match.due_left(), 2u);
    std::vector<std::string> asked;
    // Both ways of playing lead to the same four words, for different reasons. With each word
    // once, "the ball" is the one pair left for the third turn, and the fourth starts a new round
    // with it. Otherwise the draw takes position 0 of all the pairs both times.
    for (int turn = 0; turn < 4; ++turn) {
      lesson.play({kick_off, skip});
      asked.push_back(lesson.match.asked());
    }
    // Then the draw, which always takes the first pair left.
    EXPECT_EQ(asked, (std::vector<std::string>{"the pitch", "the goal", "the ball", "the ball"}));
    EXPECT_EQ(lesson.match.due_left(), 0u);
  }

  // Until every word was asked: the pairs brought back are two of the three.
  Lesson words;
  MatchSetup setup = three_pairs({LengthKind::words, 0, false});
  // Here each_word_once is not set, and the pairs brought back must still count towards the words.
  setup.due_first = {{"the pitch", "das Feld"}, {"the goal", "das Tor"}};
  words.match.set_up(setup);
  words.play({kick_off, skip, kick_off, skip});
  // Two of the three pairs were asked, both of them brought back, so 1 is left.
  EXPECT_EQ(words.match.left(), 1);
  // The last pair is asked, and the kick-off after it ends the match.
  words.play({kick_off, skip, kick_off});
  EXPECT_EQ(words.match.phase(), Phase::full_time);
  EXPECT_EQ(words.match.turns().size(), 3u);
}

TEST(Match, WithoutTheCountdownTheVocableShowsAtTheDraw) {
  Lesson lesson;
  MatchSetup setup = three_pairs({});
  setup.countdown = false;
  lesson.match.set_up(setup);
  // Drops the change of the set-up, so the comparison below holds just what the draw tells.
  lesson.told.clear();
  // The five seconds have no effect with the countdown off: the phase is answer as soon as the
  // call returns, and no count is told.
  ASSERT_TRUE(lesson.match.start_turn(5, Selection::source));
  EXPECT_EQ(lesson.match.phase(), Phase::answer);
  EXPECT_EQ(lesson.match.asked(), "the ball");
  EXPECT_EQ(lesson.told, (std::vector<Change>{Change::drawn, Change::vocable}));
}

// The course of a match goes into match.ini and comes back as it was; a
// match of the options' defaults writes no course, as files always were.
TEST(Match, ACourseIsKeptAndResumedAndAMatchWithoutOneKeepsTheEarlierFile) {
  Lesson lesson;
  // Gives the course many values that differ from the defaults, so a value lost on the way to the
  // text or back shows in the comparison.
  MatchSetup setup = three_pairs({LengthKind::minutes, 20, true});
  setup.each_word_once = true;
  setup.striped_b = true;
  setup.class_name = "5b";
  lesson.match.set_up(setup);
  lesson.play({kick_off, skip, wait_30, kick_off, skip, wait_30});
  const MatchRecord kept = lesson.match.record();
  // The two waits of 30 seconds fall into two different turns; the record adds them up.
  EXPECT_EQ(kept.played, 60);
  // Positions in the list of pairs, counted from 0: the first two have been asked, which leaves 2,
  // "the pitch".
  EXPECT_EQ(kept.unasked, (std::vector<int>{2}));
  const std::optional<std::string> text = format_match(kept, "\n");
  // Formatting can fail and then gives no text, and the lines below read it.
  ASSERT_TRUE(text);
  // Looks for the heading and the first three keys as one piece, so their order and spelling are
  // checked too. The rest of the text is covered by reading it back.
  EXPECT_NE(text->find("[Course]\nlength = minutes\namount = 20\nhalf_time = yes\n"), std::string::npos) << *text;
  const std::optional<MatchRecord> read = parse_match(*text);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, kept);

  Lesson next;
  // The record has the positions of the pairs left, not their texts, so the same pairs in the same
  // order must be handed in.
  next.match.resume(*read, setup.voc_active);
  EXPECT_EQ(next.match.length(), setup.length);
  EXPECT_TRUE(next.match.striped_b());
  EXPECT_EQ(next.match.class_name(), "5b");
  // Twenty minutes are 1200 seconds, less the 60 played: 1140. The time between keeping and
  // resuming is not counted.
  EXPECT_EQ(next.match.left(), 20 * 60 - 60);
  next.play({kick_off, skip});
  // The first pair left is asked. A round begun anew would have asked "the ball".
  EXPECT_EQ(next.match.asked(), "the pitch") << "the round of pairs goes on";

  Lesson plain;
  plain.match.set_up(three_pairs({}));
  plain.play({kick_off, skip, wait_30});
  const std::string earlier = format_match(plain.match.record(), "\n").value();
  // Half a minute was played, and still no course is written: time passed is no reason for one
  // when the options are the defaults.
  EXPECT_EQ(earlier.find("[Course]"), std::string::npos);
  EXPECT_EQ(parse_match(earlier).value().length, MatchLength{}) << "a file of the earlier form resumes";

  // Each entry puts a wrong value in place of one good line, and the whole text must then be
  // refused rather than read with a default. An amount of 20 is read, while 0 and 181 are not. A
  // new entry needs a key that the match kept above writes.
  for (const char* broken : {"length = hours", "amount = 0", "amount = 181", "half_time = maybe", "played = -5",
                             "unasked = 1 x", "striped_b = 1", "class = 5b"}) {
    std::string text_with = *text;
    // The key is what stands before the first blank: "length" from "length = hours".
    const std::string key = std::string(broken).substr(0, std::string(broken).find(' '));
    // The line break in front and the " = " behind keep the key from being found inside another
    // line. Adding 1 steps over the line break to the key's first letter.
    const std::size_t at = text_with.find("\n" + key + " = ") + 1;
    // Replaces up to the line break but not the break itself, so the other lines stay as they were
    // and the wrong value is the one reason to refuse the text.
    text_with.replace(at, text_with.find('\n', at) - at, broken);
    EXPECT_FALSE(parse_match(text_with)) << broken;
  }
}

}  // namespace
}  // namespace kicklex::core
