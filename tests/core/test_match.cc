// The match model without a window: sequences of what the teacher does and
// the state they lead to, with the draws scripted.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/match.h"
#include "core/pitch.h"

namespace kicklex::core {
namespace {

// One step of a lesson, in the model's terms.
enum class Step { kick_off, tick, hold, let_go, skip, show, hide, left, right, reset };

// Draws the scripted positions in turn; 0 once the script has run out.
Match::Draw scripted(std::deque<std::size_t> positions) {
  // The lambda owns its copy of the script and is mutable, because each draw takes the front
  // position off it.
  return [positions = std::move(positions)](std::size_t last) mutable {
    std::size_t drawn = 0;
    // An empty script leaves drawn at 0, so scripted({}) takes the first of whatever is left, and
    // a row needs to list just the positions that matter to it.
    if (!positions.empty()) {
      drawn = positions.front();
      positions.pop_front();
    }
    // The argument is the highest position allowed, itself included: with the pool 1, 3, 4 it is
    // 2. A script that reaches past the pool is reported here. It has to be EXPECT, since ASSERT
    // returns without a value and this lambda must return one.
    EXPECT_LE(drawn, last);
    return drawn;
  };
}

// Several expected values rest on these numbers. The shirts drawn run from 1 to one below
// player_number, so 5 with number 2 absent leaves 1, 3 and 4. The Lions start at 8, so their first
// goal shows 9 and their second shows the step from 9 back to 0. Changing a value here changes the
// rows of the table and the records compared further down.
MatchSetup lions_and_tigers() {
  MatchSetup setup;
  setup.teamA = {"Lions", "#ff0000", 8};
  setup.teamB = {"Tigers", "#0000ff", 0};
  setup.player_number = 5;
  setup.absent_numbers = {2};
  setup.voc_active = {{"the ball", "der Ball"}, {"the goal", "das Tor"}};
  setup.units_in_match = {"1"};
  setup.list = "/lists/football.csv";
  return setup;
}

// One row of the table: a script of draws and steps, and everything the match must show after the
// last step. A step that the match refuses is a valid part of a row; it shows by leaving no entry
// in changes.
struct Case {
  const char* name;
  // A kick-off draws the shirt first, then the side if the selection is both, then the pair. With
  // {0, 1, 0} and both sides, position 0 gives shirt 1, position 1 asks the translation, and
  // position 0 picks the first pair, so "der Ball" is asked. Left out at the end, a position
  // counts as 0.
  std::deque<std::size_t> draws;
  std::vector<Step> steps;
  // Used for each kick-off of the row; it cannot change from one turn to the next.
  Selection selection;
  // What the steps lead to.
  Phase phase;
  // ballpos is 0 in the middle, negative to the left and positive to the right. Three moves reach
  // the last position and the fourth is a goal, which puts the ball back to 0. player is 0 until a
  // shirt is drawn, and count is the seconds left, 0 once the vocable is on show.
  int ballpos, score_a, score_b, player, count;
  // The shirts still to be drawn in this round, without the one just drawn: position 1 of 1, 3, 4
  // draws 3 and leaves {1, 4}. When the last has been drawn the list is empty, and the next
  // kick-off fills it again before it draws.
  std::vector<int> players;
  // Both stay empty during the countdown and are empty again after a goal. The answer's text is
  // there as soon as the vocable is; answer_shown tells whether it has been uncovered.
  std::string asked, answer;
  bool answer_shown;
  // Starts with set_up in every row, because the test itself sets the match up before the first
  // step.
  std::vector<Change> changes;  // every change told, in order
};

// Holds no state of its own; the test builds a new Match for each row, so rows cannot influence
// one another.
class MatchSteps : public testing::TestWithParam<Case> {};

TEST_P(MatchSteps, LeadToTheirState) {
  const Case& c = GetParam();
  Match match(scripted(c.draws));
  std::vector<Change> told;
  // Connected before set_up(), or the first change of every row would be missing.
  match.signal_changed().connect([&](Change change) { told.push_back(change); });
  match.set_up(lions_and_tigers());
  for (Step step : c.steps) switch (step) {
      case Step::kick_off:
        // Three seconds for every row, so three ticks lead to the vocable. A second kick-off
        // during the countdown is refused, while one with the vocable on show ends that turn and
        // draws the next.
        match.start_turn(3, c.selection);
        break;
      case Step::tick:
        match.tick();
        break;
      case Step::hold:
        // Holding and letting go are each told as a count, though the number stays the same; ticks
        // in between are not told. So kick_off, hold, tick, tick, let_go, tick tells three counts
        // and ends at 2.
        match.hold(true);
        break;
      case Step::let_go:
        match.hold(false);
        break;
      case Step::skip:
        // Shows the vocable at once, even when the count is held, and tells no count on the way.
        match.skip();
        break;
      case Step::show:
        match.show_answer(true);
        break;
      case Step::hide:
        match.show_answer(false);
        break;
      case Step::left:
        // Has an effect just while the vocable is on show. Moving back from the last position, as
        // in right, right, right, left, tells lost_chance before the ball's own change and leaves
        // the ball at 2.
        match.move_ball(Direction::left);
        break;
      case Step::right:
        match.move_ball(Direction::right);
        break;
      case Step::reset:
        // Leads to idle, with the scores back at 0 and the pool empty. Kick-offs and moves after
        // it do nothing until the match is set up again.
        match.reset();
        break;
    }
  // These are EXPECT and not ASSERT, so a failing row reports every value that differs and not
  // just the first.
  EXPECT_EQ(match.phase(), c.phase);
  EXPECT_EQ(match.ballpos(), c.ballpos);
  EXPECT_EQ(match.teamA().score, c.score_a);
  EXPECT_EQ(match.teamB().score, c.score_b);
  EXPECT_EQ(match.player(), c.player);
  EXPECT_EQ(match.count(), c.count);
  EXPECT_EQ(match.players(), c.players);
  EXPECT_EQ(match.asked(), c.asked);
  EXPECT_EQ(match.answer(), c.answer);
  EXPECT_EQ(match.answer_shown(), c.answer_shown);
  // Compares order and number, so a change told twice, or told for a refused step, fails even when
  // the final state is right.
  EXPECT_EQ(told, c.changes);
}

using enum Step;
using C = Change;
using P = Phase;
// Asking the source side puts a pair's first text on show and makes its translation the answer:
// "the ball", then "der Ball".
constexpr Selection SOURCE = Selection::source;

// With 5 players and number 2 absent the pool is 1, 3, 4.
INSTANTIATE_TEST_SUITE_P(
    Lessons, MatchSteps,
    testing::Values(
        Case{"SetUpWaitsForTheKickOff", {}, {}, SOURCE, P::kick_off, 0, 8, 0, 0, 0, {}, "", "", false, {C::set_up}},
        Case{"KickOffDrawsFromThePoolWithoutTheAbsent",
             {1},
             {kick_off},
             SOURCE,
             P::countdown,
             0,
             8,
             0,
             3,
             3,
             {1, 4},
             "",
             "",
             false,
             {C::set_up, C::drawn}},
        Case{"TheCountGoesDownAndShowsTheVocableAtZero",
             {0, 1},
             {kick_off, tick, tick, tick},
             SOURCE,
             P::answer,
             0,
             8,
             0,
             1,
             0,
             {3, 4},
             "the goal",
             "das Tor",
             false,
             {C::set_up, C::drawn, C::count, C::count, C::vocable}},
        Case{"TheTargetSideAsksTheTranslation",
             {0, 0},
             {kick_off, skip},
             Selection::target,
             P::answer,
             0,
             8,
             0,
             1,
             0,
             {3, 4},
             "der Ball",
             "the ball",
             false,
             {C::set_up, C::drawn, C::vocable}},
        Case{"BothSidesDrawTheSideFirst",
             {0, 1, 0},
             {kick_off, skip},
             Selection::both,
             P::answer,
             0,
             8,
             0,
             1,
             0,
             {3, 4},
             "der Ball",
             "the ball",
             false,
             {C::set_up, C::drawn, C::vocable}},
        Case{"AHeldCountStaysUntilLetGo",
             {0},
             {kick_off, hold, tick, tick, let_go, tick},
             SOURCE,
             P::countdown,
             0,
             8,
             0,
             1,
             2,
             {3, 4},
             "",
             "",
             false,
             {C::set_up, C::drawn, C::count, C::count, C::count}},
        Case{"SkipShowsTheVocableHeldOrNot",
             {0, 0},
             {kick_off, hold, skip},
             SOURCE,
             P::answer,
             0,
             8,
             0,
             1,
             0,
             {3, 4},
             "the ball",
             "der Ball",
             false,
             {C::set_up, C::drawn, C::count, C::vocable}},
        Case{"TheAnswerOnlyWhileTheVocableIsOnShow",
             {0, 0},
             {show, kick_off, show, skip, show},
             SOURCE,
             P::answer,
             0,
             8,
             0,
             1,
             0,
             {3, 4},
             "the ball",
             "der Ball",
             true,
             {C::set_up, C::drawn, C::vocable, C::answer}},
        Case{"TheBallMovesOnlyWhileTheVocableIsOnShow",
             {0, 0},
             {right, kick_off, right, skip, right, right, left},
             SOURCE,
             P::answer,
             1,
             8,
             0,
             1,
             0,
             {3, 4},
             "the ball",
             "der Ball",
             false,
             {C::set_up, C::drawn, C::vocable, C::ball, C::ball, C::ball}},
        Case{"BackFromBeforeAGoalIsALostChance",
             {0, 0},
             {kick_off, skip, right, right, right, left},
             SOURCE,
             P::answer,
             2,
             8,
             0,
             1,
             0,
             {3, 4},
             "the ball",
             "der Ball",
             false,
             {C::set_up, C::drawn, C::vocable, C::ball, C::ball, C::ball, C::lost_chance, C::ball}},
        Case{"PastTheLastPositionScoresAndAfterNineComesZero",
             {0, 0},
             {kick_off, skip, show, left, left, left, left},
             SOURCE,
             P::goal,
             0,
             9,
             0,
             1,
             0,
             {3, 4},
             "",
             "",
             false,
             {C::set_up, C::drawn, C::vocable, C::answer, C::ball, C::ball, C::ball, C::goal}},
        Case{"AGoalWaitsForTheNextKickOffInTheSameRound",
             {0, 0, 1, 0, 0},
             {kick_off, skip, left, left, left, left, kick_off, skip, left, left, left, left, kick_off},
             SOURCE,
             P::countdown,
             0,
             0,
             0,
             3,
             3,
             {},
             "",
             "",
             false,
             {C::set_up, C::drawn, C::vocable, C::ball, C::ball, C::ball, C::goal, C::drawn, C::vocable, C::ball,
              C::ball, C::ball, C::goal, C::drawn}},
        Case{"AnEmptyPoolStartsANewRound",
             {0, 0, 0, 0, 0, 0, 2},
             {kick_off, skip, kick_off, skip, kick_off, skip, kick_off},
             SOURCE,
             P::countdown,
             0,
             8,
             0,
             4,
             3,
             {1, 3},
             "",
             "",
             false,
             {C::set_up, C::drawn, C::vocable, C::drawn, C::vocable, C::drawn, C::vocable, C::drawn}},
        Case{"NoDrawDuringTheCountdown",
             {0},
             {kick_off, kick_off},
             SOURCE,
             P::countdown,
             0,
             8,
             0,
             1,
             3,
             {3, 4},
             "",
             "",
             false,
             {C::set_up, C::drawn}},
        Case{"AResetEndsTheMatch",
             {0, 0},
             {kick_off, skip, right, reset, kick_off, right},
             SOURCE,
             P::idle,
             0,
             0,
             0,
             0,
             0,
             {},
             "",
             "",
             false,
             {C::set_up, C::drawn, C::vocable, C::ball, C::reset}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The sign of x alone decides the side. A swipe counts when it is quick enough sideways and flat
// enough; otherwise there is no direction and the ball stays.
TEST(Match, AQuickMostlySidewaysSwipeSendsTheBallItsWay) {
  using D = std::optional<Direction>;
  // The rows stand close to the limits: 300 sideways is enough and 299 is not; 300 against 150 is
  // flat enough, while 600 against 400 is too steep although it is faster. The y values have both
  // signs, since up or down must make no difference.
  const struct {
    double x, y;
    D direction;
  } swipes[] = {
      {-900, 0, Direction::left}, {900, 120, Direction::right}, {300, -150, Direction::right},  // quick and flat
      {-299, 0, std::nullopt},    {0, 0, std::nullopt},                                         // slow, or a tap
      {600, 400, std::nullopt},   {0, -1200, std::nullopt},                                     // too steep
  };
  for (const auto& swipe : swipes)
    EXPECT_EQ(swipe_direction(swipe.x, swipe.y), swipe.direction) << swipe.x << ", " << swipe.y;
}

// The countdown's clock as a test sees it: whether it runs, and its seconds
// given by hand.
class FakeTicker : public Ticker {
 public:
  // Takes the place of any function given before, as a new countdown does not go on with the old
  // one.
  void start(std::function<bool()> second) override {
    second_ = std::move(second);
    ++starts;
  }
  // An empty function is how this ticker says that it stands still; running() reads nothing else.
  void stop() override { second_ = nullptr; }
  bool running() const { return second_ != nullptr; }
  // One second, as the main loop would give it.
  void second() {
    // Calling an empty std::function throws, so a stopped clock is reported here first. ASSERT
    // leaves just this method, and the calling test goes on.
    ASSERT_TRUE(running());
    // The function answers whether it wants another second. On false the ticker stops by itself,
    // without a call of stop().
    if (!second_()) second_ = nullptr;
  }
  // Tells a clock that was started anew from one that simply kept running, which running() cannot
  // do.
  int starts = 0;

 private:
  std::function<bool()> second_;
};

// The match runs its own countdown: the kick-off starts the seconds, which
// count down to the vocable and stop there; holding stops them and letting
// go starts them anew; showing the vocable at once, a goal and an abort stop
// them, whoever asks.
TEST(Match, TheCountdownRunsOnTheMatchsOwnTicker) {
  // Shared, so the test can give seconds and look at the clock while the match uses the same
  // ticker.
  auto ticker = std::make_shared<FakeTicker>();
  Match match(scripted({}), Match::system_clock(), ticker);
  match.set_up(lions_and_tigers());
  EXPECT_FALSE(ticker->running());
  // The result says whether a turn began. Without one the ticker holds no function and the seconds
  // below would have nothing to call.
  ASSERT_TRUE(match.start_turn(3, Selection::target));
  EXPECT_TRUE(ticker->running());
  ticker->second();
  EXPECT_EQ(match.count(), 2);
  match.hold(true);
  EXPECT_FALSE(ticker->running()) << "held, the count waits";
  // A tick from elsewhere must not get round the hold: it returns false and the count stays at 2.
  EXPECT_FALSE(match.tick());
  EXPECT_EQ(match.count(), 2);
  match.hold(false);
  EXPECT_TRUE(ticker->running());
  EXPECT_EQ(ticker->starts, 2) << "let go, the seconds begin anew";
  // The count still stands at 2 after the hold, so two more seconds bring it to 0 and the vocable.
  ticker->second();
  ticker->second();
  EXPECT_EQ(match.phase(), Phase::answer);
  EXPECT_EQ(match.asked(), "der Ball") << "the side the turn asks";
  EXPECT_FALSE(ticker->running()) << "the count's end stops the seconds";

  // Kicking off with the vocable on show is allowed and starts a new countdown, here cut short by
  // skip().
  match.start_turn(5, Selection::source);
  EXPECT_TRUE(ticker->running());
  match.skip();
  EXPECT_FALSE(ticker->running());
  EXPECT_EQ(match.asked(), "the ball");
  // A new countdown has to be running first, or the reset would have no clock to stop.
  match.start_turn(5, Selection::source);
  match.reset();
  EXPECT_FALSE(ticker->running()) << "an abort stops the count";
}

TEST(Match, AKeptMatchIsTheMatchAsItStoodAndResumesInItsKickOffPhase) {
  // The script draws shirt 3 from 1, 3, 4 and then the first pair. The clock stands still, so the
  // turn's time can be compared exactly.
  Match match(scripted({1, 0}), [] { return 1766000000; });
  match.set_up(lions_and_tigers());
  match.start_turn(5, Selection::source);
  match.skip();
  match.move_ball(Direction::right);
  const MatchRecord record = match.record();
  // The record is taken with the turn still on show, yet it is written as ended, because a resumed
  // match starts at its kick-off and does not come back to that turn. It has a move, so it does
  // not count as missed.
  const TurnRecord turn{.time = 1766000000,
                        .shirt = 3,
                        .shown = true,
                        .pair = {"the ball", "der Ball"},
                        .moves = {Direction::right},
                        .score_a = 8,
                        .ended = true};
  // Fields that are not named here keep their defaults, and the comparison covers them too:
  // score_b, for one, must still be 0.
  EXPECT_EQ(record, (MatchRecord{.team_a = "Lions",
                                 .team_b = "Tigers",
                                 .color_a = "#ff0000",
                                 .color_b = "#0000ff",
                                 .score_a = 8,
                                 .players = 5,
                                 .absent = {2},
                                 .pool = {1, 4},
                                 .ball = 1,
                                 .list = "/lists/football.csv",
                                 .units = {"1"},
                                 .turns = {turn}}));

  // A second match with a script of its own, so nothing but the record can carry the state over.
  Match resumed(scripted({0}));
  std::vector<Change> told;
  resumed.signal_changed().connect([&](Change change) { told.push_back(change); });
  // The pairs are handed in beside the record, which names the list and its units but holds no
  // pairs except those of its turns.
  resumed.resume(record, lions_and_tigers().voc_active);
  EXPECT_EQ(told, std::vector<Change>{Change::resumed}) << "told once, as it was kept";
  EXPECT_EQ(resumed.phase(), Phase::kick_off);
  // Keeping a resumed match at once gives the same record, so nothing is lost by breaking off
  // twice.
  EXPECT_EQ(resumed.record(), record);
  resumed.start_turn(5, Selection::source);
  // Position 0 of the kept pool {1, 4} is 1 and leaves 4. A pool filled anew would have left 3 and
  // 4.
  EXPECT_EQ(resumed.player(), 1) << "the draw goes on from the kept pool";
  EXPECT_EQ(resumed.players(), std::vector<int>{4});
}

// What a turn leaves in the record: the shirt, the pair and the side shown,
// the moves, the score after it, and whether it was missed — shown, then
// ended without a move by the next turn, an abort or a break.
TEST(Match, EveryTurnIsRecordedAndATurnEndedWithoutAMoveIsMissed) {
  // Inside this test these names hide the Step of the namespace and its enumerators, so left, show
  // and reset mean the ones declared here.
  enum Step { turn, turn_translation, show, left, right, reset, set_up, correct };
  const struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::vector<Direction>> moves;  // of each turn
    // One entry for each entry of moves; the loop below uses the same index for both, so a row
    // must give them the same length.
    std::vector<bool> missed;
    // Holds a pair once however often it was missed, and from whichever side it was asked.
    std::vector<VocablePair> missed_pairs;
  } cases[] = {
      {"a turn without a move, ended by the next",
       {turn, show, turn, show, right},
       {{}, {Direction::right}},
       {true, false},
       {{"the ball", "der Ball"}}},
      {"the turn going on is not missed yet", {turn, show}, {{}}, {false}, {}},
      {"a move back and forth counts as answered",
       {turn, show, left, right, turn},
       {{Direction::left, Direction::right}, {}},
       {false, false},
       {}},
      {"a turn aborted before its vocable is not missed", {turn, reset}, {{}}, {false}, {}},
      {"an abort ends the turn", {turn, show, reset}, {{}}, {true}, {{"the ball", "der Ball"}}},
      {"the same pair missed twice is practised once",
       {turn, show, turn_translation, show, turn},
       {{}, {}, {}},
       {true, true, false},
       {{"the ball", "der Ball"}}},
      {"a new match starts a new record", {turn, show, turn, set_up, turn}, {{}}, {false}, {}},
      {"a correction ends the turn and keeps the record",
       {turn, show, correct, turn},
       {{}, {}},
       {true, false},
       {{"the ball", "der Ball"}}},
      {"a correction after the match has ended starts a new record", {turn, show, reset, correct}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With no script every draw takes position 0, so all turns ask the first pair, and the row
    // about the same pair missed twice needs no draws of its own.
    Match match(scripted({}));
    match.set_up(lions_and_tigers());
    for (const Step step : c.steps) {
      switch (step) {
        case turn:
          match.start_turn(5, Selection::source);
          break;
        case turn_translation:
          match.start_turn(5, Selection::target);
          break;
        case show:
          // Puts the vocable on show, not the answer. A turn can be missed from this point on, and
          // moves before it would be refused.
          match.skip();
          break;
        case left:
          match.move_ball(Direction::left);
          break;
        case right:
          match.move_ball(Direction::right);
          break;
        case reset:
          match.reset();
          break;
        case set_up:
          // Without the correction mark this is a new match and the turns so far are dropped: of
          // turn, show, turn, set_up, turn just the last is left.
          match.set_up(lions_and_tigers());
          break;
        case correct: {
          MatchSetup corrected = lions_and_tigers();
          corrected.teamA.name = "Lionesses";
          // Makes set_up() go on with the match: the turn on show is ended, here as missed, and
          // the turns stay. After a reset there is no match to correct, so the same call starts
          // with an empty record.
          corrected.correction = true;
          match.set_up(std::move(corrected));
          break;
        }
      }
    }
    // Must stop the test on a difference, since the loop below indexes turns() by the row's
    // length.
    ASSERT_EQ(match.turns().size(), c.moves.size());
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      EXPECT_EQ(match.turns()[i].moves, c.moves[i]) << "turn " << i + 1;
      // Missed needs all three: shown, ended and without a move. A turn that is still going on, or
      // aborted during its countdown, is not missed.
      EXPECT_EQ(match.turns()[i].missed(), c.missed[i]) << "turn " << i + 1;
    }
    EXPECT_EQ(missed_pairs(match.turns()), c.missed_pairs);
  }
}

TEST(Match, ATurnKeepsTheSideShownTheTimeAndTheScoreAfterItsGoal) {
  std::int64_t now = 1766000000;
  // The clock reads now by reference, so adding to it moves the match's time on.
  Match match(scripted({}), [&] { return now; });
  match.set_up(lions_and_tigers());
  // A record taken straight after the set-up is a quick way to place the ball: it is changed and
  // given back with resume(). From one short of the left end, the first move reaches the last
  // position and the second scores.
  MatchRecord near_the_left_goal = match.record();
  near_the_left_goal.ball = BALLPOS_MIN + 1;
  match.resume(near_the_left_goal, match.voc_active());
  match.start_turn(5, Selection::target);
  // Time passes between the draw and the vocable, so the turn's time shows which of the two
  // moments was kept.
  now += 40;
  match.skip();
  match.move_ball(Direction::left);
  match.move_ball(Direction::left);  // past the end: a goal for the Lions
  ASSERT_EQ(match.turns().size(), 1u);
  const TurnRecord& turn = match.turns()[0];
  EXPECT_EQ(turn.time, 1766000000) << "the time of the draw";
  EXPECT_EQ(turn.asked(), "der Ball");
  EXPECT_EQ(turn.answer(), "the ball");
  // The score of 8 plus this goal: the turn holds the score after it ended, not the one it began
  // with.
  EXPECT_EQ(turn.score_a, 9);
  EXPECT_EQ(turn.score_b, 0);
  match.reset();
  EXPECT_EQ(match.turns().size(), 1u) << "the turns stay after the match has ended";
}

// The teacher's screen shows the pair from the draw on; the board's texts
// stay empty until the vocable is on show, and a match of words counts the
// pair as asked only then.
TEST(Match, ThePairIsChosenAtTheDrawAndShownOnlyAtTheVocable) {
  MatchSetup setup = lions_and_tigers();
  // With a length of words, left() counts the pairs not asked yet, which shows the moment a pair
  // begins to count.
  setup.length = {.kind = LengthKind::words};
  // The number at position 1, the translation asked, the second pair.
  Match match(scripted({1, 1, 1}));
  match.set_up(setup);
  EXPECT_EQ(match.drawn_pair(), nullptr);
  match.start_turn(3, Selection::both);
  // The pointer is null while no turn has a pair, and the next line reads through it.
  ASSERT_NE(match.drawn_pair(), nullptr);
  EXPECT_EQ(match.drawn_pair()->vocable, "the goal");
  // The side was drawn as the translation, so the pair's second text is asked and its first is the
  // answer.
  EXPECT_EQ(match.drawn_asked(), "das Tor");
  EXPECT_EQ(match.drawn_answer(), "the goal");
  EXPECT_EQ(match.asked(), "") << "the board has nothing to show yet";
  EXPECT_EQ(match.answer(), "");
  EXPECT_EQ(match.left(), 2) << "not asked before it is shown";
  // Three ticks take the count from 3 to 0, and the last one brings the vocable.
  match.tick();
  match.tick();
  match.tick();
  EXPECT_EQ(match.phase(), Phase::answer);
  EXPECT_EQ(match.asked(), "das Tor");
  EXPECT_EQ(match.answer(), "the goal");
  EXPECT_EQ(match.left(), 1);
  ASSERT_EQ(match.turns().size(), 1u);
  EXPECT_TRUE(match.turns()[0].translation_asked);
  // Runs once for each position from 0 down to BALLPOS_MIN, both included. That is one move more
  // than it takes to reach the last position, and this extra move is the goal.
  for (int position = 0; position >= BALLPOS_MIN; --position) match.move_ball(Direction::left);
  EXPECT_EQ(match.phase(), Phase::goal);
  EXPECT_EQ(match.drawn_pair(), nullptr) << "the turn is over";
  EXPECT_EQ(match.drawn_asked(), "");
}

TEST(Match, TheAbsentNumbersStayForTheNextMatch) {
  Match match(scripted({}));
  match.set_up(lions_and_tigers());
  match.reset();
  // reset() empties the pairs but leaves the absent numbers, so the next set-up can start from
  // them.
  EXPECT_EQ(match.absent_numbers(), std::vector<int>{2});
  EXPECT_TRUE(match.voc_active().empty());
}

}  // namespace
}  // namespace kicklex::core
