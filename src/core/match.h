#pragma once

// The course of a match, without the toolkit: the teams and their scores, the
// draw of shirt numbers, the countdown, the vocable asked, the ball and the
// goals. The main window draws what it holds and follows its changes; it
// keeps no second copy of it.

#include <sigc++/signal.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/match_record.h"
#include "core/preferences.h"
#include "core/vocabulary.h"

namespace kicklex::core {

// Where a turn stands.
enum class Phase {
  idle,       // no match: the window offers a new game
  kick_off,   // set up, waiting for the kick-off
  countdown,  // a shirt number is drawn and the count runs
  answer,     // a vocable is on show and the ball can be moved
  goal,       // a goal was scored; the next turn starts with a kick-off
  half_time,  // the first half is over; the teams change ends at the teacher's word
  full_time,  // the final whistle: the match has reached its length
};

// Where a swipe across the pitch sends the ball, from the finger's speed
// when it leaves the board (pixels a second, as GTK measures it): a quick
// stroke that is mostly horizontal sends it its way; a slow one, a tap or
// a stroke up or down sends it nowhere.
std::optional<Direction> swipe_direction(double velocity_x, double velocity_y);
inline constexpr double MIN_SWIPE_SPEED = 300;

// One side of a match as it stands.
struct Team {
  std::string name;
  std::string color;  // "#rrggbb"
  int score = 0;      // 0 to 9
  bool operator==(const Team&) const = default;
};

// What changed, so that an observer can follow.
enum class Change {
  set_up,       // a match was set up anew: every value is new
  resumed,      // a kept match was set up as it was: every value is new
  reset,        // the match has ended: no match
  drawn,        // a shirt number was drawn and the countdown begins
  count,        // the count went on, or was held or let go
  vocable,      // the vocable is on show
  answer,       // the answer was shown or hidden
  ball,         // the ball moved
  lost_chance,  // the ball was driven back from before a goal
  goal,         // a goal was scored
  half_time,    // the first half is over
  ends_changed, // the teams changed ends for the second half
  full_time,    // the match has reached its length, or the teacher ended it
  clock,        // the match clock was held or let go while a vocable is on show
  ending,       // the match is to end after the turn going on
};


// What the options give a new match.
struct MatchSetup {
  Team teamA, teamB;
  int player_number = 5;
  std::vector<int> absent_numbers;
  std::vector<VocablePair> voc_active;
  std::vector<std::string> units_in_match;
  std::string list;
  // Corrects the match on the pitch (its names, colours or scores): the
  // turns recorded so far stay, as the lesson goes on.
  bool correction = false;
  MatchLength length{};
  // Every pair asked once, in a random order, before any is asked again.
  bool each_word_once = false;
  // Without the countdown the vocable shows as soon as the number is drawn.
  bool countdown = true;
  // Team B's goal and name striped as well as coloured.
  bool striped_b = false;
  // The class that plays, whose record keeps the turns; none when empty.
  std::string class_name;
  // The pairs the class's memory brings back, asked first in this order
  // (those of them not among the match's pairs are left out).
  std::vector<VocablePair> due_first;
};

// The clock of the countdown. Started, it calls `second` once a second until
// `second` returns false or the ticker is stopped; starting it again begins
// the seconds anew. Tests count the seconds themselves (Match::tick).
class Ticker {
 public:
  virtual ~Ticker() = default;
  virtual void start(std::function<bool()> second) = 0;
  virtual void stop() = 0;
};

class Match {
 public:
  // A whole number from 0 to `last`, each as likely.
  using Draw = std::function<std::size_t(std::size_t last)>;
  static Draw random_draw();
  // The time now, in seconds since 1970 (UTC).
  using Clock = std::function<std::int64_t()>;
  static Clock system_clock();

  // Without a ticker the countdown goes on only by tick().
  explicit Match(Draw draw = random_draw(), Clock clock = system_clock(), std::shared_ptr<Ticker> ticker = nullptr);
  // The ticker counts for this match alone.
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;
  ~Match();

  // Puts a match on the pitch: the ball on the kick-off spot, a new round of
  // draws, waiting for the kick-off. A new match starts a new record of
  // turns; a correction of the running one ends its turn and keeps them.
  void set_up(MatchSetup setup);
  // Sets a kept match up as it was, in its kick-off phase, with the pairs
  // of its units.
  // The pairs the class's memory brings back now are asked first.
  void resume(const MatchRecord& record, std::vector<VocablePair> voc_active,
              std::vector<VocablePair> due_first = {});
  // The match as it stands, to be kept.
  MatchRecord record() const;
  // Ends the match: no match, both scores 0, the ball on the kick-off spot.
  // The absent numbers stay for the next match.
  void reset();

  // Kick-off! or Next: draws a shirt number and starts the countdown at
  // `timer_length` seconds (at least one), which ends in a vocable of a
  // drawn pair on the side that `selection` asks for. False, doing nothing,
  // when no match waits for a turn.
  bool start_turn(int timer_length, Selection selection);
  // One second of the countdown, as the ticker counts them; at 0 the vocable
  // is shown. True while the count goes on.
  bool tick();
  // Holds the count, or lets it go on a second after; only during the
  // countdown, or while a vocable is on show in a match of minutes, where it
  // holds the match clock.
  bool hold(bool held);
  // Shows the vocable at once, held or not; only during the countdown.
  bool skip();
  // Shows or hides the other side of the pair; only while the vocable is on
  // show.
  bool show_answer(bool shown);
  // Drives the ball one position; past the last one it scores for the team
  // of that end and goes back to the kick-off spot. Only while a vocable is
  // on show.
  bool move_ball(Direction direction);
  // The match ends after the turn going on (at once between turns).
  bool end_after_this_turn();
  // After half-time: the teams change ends, and the second half waits for
  // its kick-off.
  bool change_ends();
  // A window over the board stops the match clock while it is open.
  void cover(bool covered);

  Phase phase() const { return phase_; }
  bool running() const { return phase_ != Phase::idle; }
  // Whether a turn goes on: from its draw until a goal or the match's end.
  bool turn_going_on() const { return phase_ == Phase::countdown || phase_ == Phase::answer; }
  const Team& teamA() const { return teamA_; }
  const Team& teamB() const { return teamB_; }
  // The teams as the board shows them: team A on the left until the teams
  // change ends.
  const Team& left_team() const { return ends_changed_ ? teamB_ : teamA_; }
  const Team& right_team() const { return ends_changed_ ? teamA_ : teamB_; }
  int player_number() const { return player_number_; }
  // The shirt numbers not yet drawn in this round of draws.
  const std::vector<int>& players() const { return players_; }
  // The shirt numbers the draw leaves out, ascending.
  const std::vector<int>& absent_numbers() const { return absent_numbers_; }
  const std::vector<VocablePair>& voc_active() const { return voc_active_; }
  const std::vector<std::string>& units_in_match() const { return units_in_match_; }
  const std::string& list() const { return list_; }
  // From BALLPOS_MIN to BALLPOS_MAX; 0 is the kick-off spot.
  int ballpos() const { return ballpos_; }
  // The shirt number of this turn; 0 before the first draw of a match.
  int player() const { return player_; }
  // The count on show during the countdown.
  int count() const { return count_; }
  bool held() const { return held_; }
  const MatchLength& length() const { return length_; }
  bool each_word_once() const { return each_word_once_; }
  bool countdown() const { return countdown_; }
  bool striped_b() const { return striped_b_; }
  const std::string& class_name() const { return class_name_; }
  // The pairs still to be brought back before the draw takes its course.
  std::size_t due_left() const { return due_.size(); }
  // The seconds the match clock has run: from the draw of a turn on, except
  // while the count is held, a window covers the board, between a goal and
  // the next kick-off, and at half-time.
  std::int64_t played_seconds() const;
  // The time now on the match's clock, in seconds since 1970 (UTC).
  std::int64_t now() const { return clock_(); }
  // Whether the match clock runs now.
  bool clock_runs() const;
  // What is left of the match's length, in its own unit (seconds, goals of
  // the leading team, turns, pairs not yet asked); nothing without a length.
  std::optional<int> left() const;
  // Whether the teams play the second half on changed ends: team A's end is
  // then the right one, and a ball past the right end scores for it.
  bool ends_changed() const { return ends_changed_; }
  // Whether the match ends after the turn going on.
  bool ending() const { return ending_; }
  // The side of the pair on show and its other side.
  const std::string& asked() const { return asked_; }
  const std::string& answer() const { return answer_; }
  bool answer_shown() const { return answer_shown_; }
  // The same, and the pair, chosen with the turn's number: known from the
  // draw on, before the countdown ends, for the teacher's eyes alone (the
  // board shows asked() once the vocable is on show). Empty and null
  // without a turn.
  const std::string& drawn_asked() const { return drawn_asked_; }
  const std::string& drawn_answer() const { return drawn_answer_; }
  const VocablePair* drawn_pair() const;
  // The turns since the match was set up, the last one perhaps going on;
  // they stay after the match has ended, until the next one is set up.
  const std::vector<TurnRecord>& turns() const { return turns_; }

  // Told after every change, with what changed.
  sigc::signal<void(Change)>& signal_changed() { return changed_; }

 private:
  void show_vocable();
  void stop_count();
  // A new round of draws with the ball on the kick-off spot, and no turn.
  void start_afresh(Phase phase);
  // No count, no vocable, no answer: a turn begins or has ended.
  void clear_turn(Phase phase);
  // The turn going on, if any, has ended.
  void end_turn();
  void emit(Change change);
  // The start or stop of the match clock when that changed.
  void settle_clock();
  // What ends a turn: half-time or the final whistle when the length says
  // so; true when the match stopped there.
  bool break_at_turn_end();
  bool length_reached() const;
  bool half_reached() const;
  // The index into voc_active of the next pair to ask, chosen at the draw;
  // it counts as asked once it is on show (take_pair).
  std::size_t pick_pair();
  void take_pair(std::size_t pair);
  // Each word once: every pair is to be asked again.
  void start_round_of_pairs();
  // The pairs to ask first, as far as the match holds them.
  void bring_back(const std::vector<VocablePair>& pairs);

  Draw draw_;
  Clock clock_;
  std::shared_ptr<Ticker> ticker_;
  Phase phase_ = Phase::idle;
  Team teamA_, teamB_;
  int player_number_ = 5;
  std::vector<int> players_;
  std::vector<int> absent_numbers_;
  std::vector<VocablePair> voc_active_;
  std::vector<std::string> units_in_match_;
  std::string list_;
  int ballpos_ = 0;
  int player_ = 0;
  int count_ = 0;
  bool held_ = false;
  std::string asked_, answer_;
  bool answer_shown_ = false;
  std::string drawn_asked_, drawn_answer_;
  bool drawn_translation_asked_ = false;
  std::optional<std::size_t> drawn_pair_;
  std::vector<TurnRecord> turns_;
  MatchLength length_;
  bool each_word_once_ = false;
  bool countdown_ = true;
  bool striped_b_ = false;
  std::string class_name_;
  // Indexes into voc_active of the pairs to ask first, in order.
  std::deque<std::size_t> due_;
  // The pairs not yet asked in this round of "each word once".
  std::vector<std::size_t> unasked_;
  std::int64_t played_ = 0;
  std::optional<std::int64_t> clock_since_;
  bool covered_ = false;
  bool half_time_taken_ = false;
  bool ends_changed_ = false;
  bool ending_ = false;
  sigc::signal<void(Change)> changed_;
};

}  // namespace kicklex::core
