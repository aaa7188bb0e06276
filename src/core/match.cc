#include "core/match.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string_view>
#include <utility>

#include "core/pitch.h"

namespace kicklex::core {

Match::Draw Match::random_draw() {
  // The shared pointer lets the engine advance inside a lambda that is not mutable, and copies of
  // the lambda continue one sequence instead of repeating it. The result runs from 0 to `last`,
  // both included.
  return [engine = std::make_shared<std::mt19937>(std::random_device{}())](std::size_t last) {
    return std::uniform_int_distribution<std::size_t>(0, last)(*engine);
  };
}

Match::Clock Match::system_clock() {
  return [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

Match::Match(Draw draw, Clock clock, std::shared_ptr<Ticker> ticker)
    : draw_(std::move(draw)), clock_(std::move(clock)), ticker_(std::move(ticker)) {}

Match::~Match() { stop_count(); }

void Match::set_up(MatchSetup setup) {
  const bool correction = setup.correction && running();
  // A correction with the same pairs goes on with the round of pairs.
  const bool same_round = correction && setup.voc_active == voc_active_;
  teamA_ = std::move(setup.teamA);
  teamB_ = std::move(setup.teamB);
  player_number_ = setup.player_number;
  absent_numbers_ = std::move(setup.absent_numbers);
  voc_active_ = std::move(setup.voc_active);
  units_in_match_ = std::move(setup.units_in_match);
  list_ = std::move(setup.list);
  countdown_ = setup.countdown;
  striped_b_ = setup.striped_b;
  // A correction keeps the match's length and how far it has come.
  if (correction) {
    end_turn();
  } else {
    turns_.clear();
    length_ = setup.length;
    each_word_once_ = setup.each_word_once || length_.kind == LengthKind::words;
    played_ = 0;
    clock_since_.reset();
    half_time_taken_ = false;
    ends_changed_ = false;
    ending_ = false;
  }
  if (!same_round) start_round_of_pairs();
  if (!correction) {
    class_name_ = std::move(setup.class_name);
    bring_back(setup.due_first);
  }
  start_afresh(Phase::kick_off);
  emit(Change::set_up);
}

void Match::start_afresh(Phase phase) {
  // The empty pool makes the next start_turn draw a fresh one from the current player numbers.
  players_.clear();
  ballpos_ = 0;
  player_ = 0;
  clear_turn(phase);
}

void Match::clear_turn(Phase phase) {
  stop_count();
  count_ = 0;
  held_ = false;
  asked_.clear();
  answer_.clear();
  drawn_asked_.clear();
  drawn_answer_.clear();
  drawn_pair_.reset();
  answer_shown_ = false;
  phase_ = phase;
}

void Match::end_turn() {
  if (!turns_.empty()) turns_.back().ended = true;
}

void Match::resume(const MatchRecord& record, std::vector<VocablePair> voc_active,
                   std::vector<VocablePair> due_first) {
  // Set up without telling: the observers hear of it once, as it was kept.
  changed_.block(true);
  set_up({.teamA = {.name = record.team_a, .color = record.color_a, .score = record.score_a},
          .teamB = {.name = record.team_b, .color = record.color_b, .score = record.score_b},
          .player_number = record.players,
          .absent_numbers = record.absent,
          .voc_active = std::move(voc_active),
          .units_in_match = record.units,
          .list = record.list,
          .length = record.length,
          .each_word_once = record.each_word_once,
          .countdown = record.countdown,
          .striped_b = record.striped_b,
          .class_name = record.class_name,
          .due_first = std::move(due_first)});
  changed_.block(false);
  players_ = record.pool;
  ballpos_ = record.ball;
  turns_ = record.turns;
  played_ = record.played;
  half_time_taken_ = record.half_time_taken;
  ends_changed_ = record.ends_changed;
  // The pairs left in the round, as far as the list still has them.
  if (each_word_once_) {
    unasked_.clear();
    for (const int index : record.unasked)
      if (index >= 0 && static_cast<std::size_t>(index) < voc_active_.size())
        unasked_.push_back(static_cast<std::size_t>(index));
    if (unasked_.empty()) start_round_of_pairs();
  }
  // The break ended the turn that was going on.
  end_turn();
  emit(Change::resumed);
}

MatchRecord Match::record() const {
  MatchRecord record;
  record.team_a = teamA_.name;
  record.team_b = teamB_.name;
  record.color_a = teamA_.color;
  record.color_b = teamB_.color;
  record.score_a = teamA_.score;
  record.score_b = teamB_.score;
  record.players = player_number_;
  record.absent = absent_numbers_;
  record.pool = players_;
  std::sort(record.pool.begin(), record.pool.end());
  record.ball = ballpos_;
  record.list = list_;
  record.units = units_in_match_;
  record.turns = turns_;
  for (TurnRecord& turn : record.turns) turn.ended = true;
  record.length = length_;
  record.each_word_once = each_word_once_;
  record.countdown = countdown_;
  record.striped_b = striped_b_;
  record.class_name = class_name_;
  record.played = played_seconds();
  record.half_time_taken = half_time_taken_;
  record.ends_changed = ends_changed_;
  for (const std::size_t index : unasked_) record.unasked.push_back(static_cast<int>(index));
  return record;
}

void Match::reset() {
  teamA_.score = 0;
  teamB_.score = 0;
  voc_active_.clear();
  end_turn();
  // Idle refuses start_turn, so a new set_up or resume must come before play, which also refills
  // the vocables cleared here.
  start_afresh(Phase::idle);
  emit(Change::reset);
}

bool Match::start_turn(int timer_length, Selection selection) {
  if (phase_ == Phase::idle || phase_ == Phase::countdown || phase_ == Phase::half_time ||
      phase_ == Phase::full_time)
    return false;
  // Next ends the turn on show: the match may stop there.
  if (phase_ == Phase::answer && break_at_turn_end()) return true;
  if (players_.empty()) players_ = draw_pool(player_number_, absent_numbers_);
  const std::size_t drawn = draw_(players_.size() - 1);
  player_ = players_.at(drawn);
  players_.erase(players_.begin() + static_cast<std::ptrdiff_t>(drawn));
  end_turn();
  TurnRecord turn;
  turn.time = clock_();
  turn.shirt = player_;
  turn.score_a = teamA_.score;
  turn.score_b = teamB_.score;
  turn.ends_changed = ends_changed_;
  turns_.push_back(std::move(turn));
  // The countdown needs at least one second to reach its vocable.
  clear_turn(Phase::countdown);
  count_ = std::max(timer_length, 1);
  // The pair and its side are chosen with the number, so that the teacher
  // can know the answer before the class sees the vocable.
  const bool translation_asked =
      selection == Selection::source ? false : selection == Selection::target ? true : draw_(1) == 1;
  drawn_pair_ = pick_pair();
  const VocablePair& pair = voc_active_.at(*drawn_pair_);
  drawn_asked_ = translation_asked ? pair.translation : pair.vocable;
  drawn_answer_ = translation_asked ? pair.vocable : pair.translation;
  drawn_translation_asked_ = translation_asked;
  if (countdown_) {
    if (ticker_) ticker_->start([this] { return tick(); });
    emit(Change::drawn);
  } else {
    emit(Change::drawn);
    show_vocable();
  }
  return true;
}

bool Match::end_after_this_turn() {
  if (!running() || phase_ == Phase::full_time) return false;
  ending_ = true;
  // Between turns the match ends at once.
  if (!turn_going_on()) {
    phase_ = Phase::full_time;
    end_turn();
    emit(Change::full_time);
  } else {
    emit(Change::ending);
  }
  return true;
}

bool Match::change_ends() {
  if (phase_ != Phase::half_time) return false;
  ends_changed_ = true;
  phase_ = Phase::kick_off;
  emit(Change::ends_changed);
  return true;
}

void Match::cover(bool covered) {
  if (covered == covered_) return;
  covered_ = covered;
  settle_clock();
}

bool Match::clock_runs() const { return turn_going_on() && !held_ && !covered_; }

void Match::settle_clock() {
  const bool runs = clock_runs();
  if (runs == clock_since_.has_value()) return;
  const std::int64_t now = clock_();
  if (runs) {
    clock_since_ = now;
  } else {
    played_ += std::max<std::int64_t>(now - *clock_since_, 0);
    clock_since_.reset();
  }
}

void Match::emit(Change change) {
  settle_clock();
  changed_.emit(change);
}

std::int64_t Match::played_seconds() const {
  return played_ + (clock_since_ ? std::max<std::int64_t>(clock_() - *clock_since_, 0) : 0);
}

std::optional<int> Match::left() const {
  const int amount = length_.amount;
  switch (length_.kind) {
    case LengthKind::none:
      return std::nullopt;
    case LengthKind::minutes:
      return static_cast<int>(std::max<std::int64_t>(std::int64_t{amount} * 60 - played_seconds(), 0));
    case LengthKind::goals:
      return std::max(amount - std::max(teamA_.score, teamB_.score), 0);
    case LengthKind::turns:
      return std::max(amount - static_cast<int>(turns_.size()), 0);
    case LengthKind::words:
      return static_cast<int>(unasked_.size());
  }
  return std::nullopt;
}

bool Match::length_reached() const {
  if (ending_) return true;
  const std::optional<int> rest = left();
  return rest && *rest == 0;
}

// Half the length: half its minutes, or the first of two halves of its goals
// of one team, turns or pairs, rounded up.
bool Match::half_reached() const {
  const int amount = length_.kind == LengthKind::words ? static_cast<int>(voc_active_.size()) : length_.amount;
  const int half = (amount + 1) / 2;
  switch (length_.kind) {
    case LengthKind::none:
      return false;
    case LengthKind::minutes:
      return played_seconds() * 2 >= std::int64_t{amount} * 60;
    case LengthKind::goals:
      return std::max(teamA_.score, teamB_.score) >= half;
    case LengthKind::turns:
      return static_cast<int>(turns_.size()) >= half;
    case LengthKind::words:
      return amount - *left() >= half;
  }
  return false;
}

bool Match::break_at_turn_end() {
  if (length_reached()) {
    end_turn();
    clear_turn(Phase::full_time);
    emit(Change::full_time);
    return true;
  }
  if (length_.half_time && !half_time_taken_ && half_reached()) {
    half_time_taken_ = true;
    end_turn();
    ballpos_ = 0;
    clear_turn(Phase::half_time);
    emit(Change::half_time);
    return true;
  }
  return false;
}

void Match::stop_count() {
  if (ticker_) ticker_->stop();
}

bool Match::tick() {
  if (phase_ != Phase::countdown || held_) return false;
  if (count_ > 1) {
    --count_;
    emit(Change::count);
    return true;
  }
  // At 0 the vocable takes the count's place at once: no 0 is ever shown.
  show_vocable();
  return false;
}

// Held, the count stays on show and its seconds stop; let go, it goes on
// from there a second later. The match clock stands with it; in a match of
// minutes it can be held while a vocable is on show too.
bool Match::hold(bool held) {
  if (phase_ == Phase::answer && length_.kind == LengthKind::minutes) {
    held_ = held;
    emit(Change::clock);
    return true;
  }
  if (phase_ != Phase::countdown) return false;
  if (held != held_ && ticker_) {
    if (held)
      ticker_->stop();
    else
      ticker_->start([this] { return tick(); });
  }
  held_ = held;
  emit(Change::count);
  return true;
}

bool Match::skip() {
  if (phase_ != Phase::countdown) return false;
  show_vocable();
  return true;
}

void Match::show_vocable() {
  stop_count();
  take_pair(*drawn_pair_);
  asked_ = drawn_asked_;
  answer_ = drawn_answer_;
  if (!turns_.empty()) {
    turns_.back().shown = true;
    turns_.back().pair = voc_active_.at(*drawn_pair_);
    turns_.back().translation_asked = drawn_translation_asked_;
  }
  count_ = 0;
  held_ = false;
  phase_ = Phase::answer;
  emit(Change::vocable);
}

const VocablePair* Match::drawn_pair() const { return drawn_pair_ ? &voc_active_.at(*drawn_pair_) : nullptr; }

// A pair that the chosen units hold twice is asked once a round.
void Match::start_round_of_pairs() {
  unasked_.clear();
  if (!each_word_once_) return;
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (std::size_t i = 0; i < voc_active_.size(); ++i)
    if (seen.emplace(voc_active_[i].vocable, voc_active_[i].translation).second) unasked_.push_back(i);
}

void Match::bring_back(const std::vector<VocablePair>& pairs) {
  due_.clear();
  for (const VocablePair& pair : pairs) {
    const auto found = std::find(voc_active_.begin(), voc_active_.end(), pair);
    if (found == voc_active_.end()) continue;
    const auto index = static_cast<std::size_t>(found - voc_active_.begin());
    if (std::find(due_.begin(), due_.end(), index) == due_.end()) due_.push_back(index);
  }
}

// The pairs the class's memory brings back come first; in a round of each
// word once they count as asked.
std::size_t Match::pick_pair() {
  if (!due_.empty()) return due_.front();
  if (!each_word_once_) return draw_(voc_active_.size() - 1);
  if (unasked_.empty()) start_round_of_pairs();
  return unasked_[draw_(unasked_.size() - 1)];
}

// The round holds one index for each pair, whichever of its copies it was.
void Match::take_pair(std::size_t pair) {
  if (!due_.empty() && due_.front() == pair) due_.pop_front();
  if (!each_word_once_) return;
  if (unasked_.empty()) start_round_of_pairs();
  std::erase_if(unasked_, [&](std::size_t index) { return voc_active_[index] == voc_active_[pair]; });
}

bool Match::show_answer(bool shown) {
  if (phase_ != Phase::answer) return false;
  answer_shown_ = shown;
  emit(Change::answer);
  return true;
}

bool Match::move_ball(Direction direction) {
  if (phase_ != Phase::answer) return false;
  ballpos_ += direction == Direction::left ? -1 : 1;
  if (!turns_.empty()) turns_.back().moves.push_back(direction);
  // Back from before a goal: the chance is gone.
  if (ballpos_ == (direction == Direction::left ? BALLPOS_MAX - 1 : BALLPOS_MIN + 1)) emit(Change::lost_chance);
  if (ballpos_ >= BALLPOS_MIN && ballpos_ <= BALLPOS_MAX) {
    emit(Change::ball);
    return true;
  }
  // Past the last position: a goal for the team of that end, which is team
  // A's on the left until the teams change ends.
  Team& scorer = (direction == Direction::left) != ends_changed_ ? teamA_ : teamB_;
  scorer.score = (scorer.score + 1) % 10;
  if (!turns_.empty()) {
    turns_.back().score_a = teamA_.score;
    turns_.back().score_b = teamB_.score;
  }
  ballpos_ = 0;
  clear_turn(Phase::goal);
  emit(Change::goal);
  // A goal ends the turn: the match may stop there.
  break_at_turn_end();
  return true;
}

std::optional<Direction> swipe_direction(double velocity_x, double velocity_y) {
  // The sideways speed must be at least twice the vertical: 1000 against 400 can count, 1000
  // against 600 gives nothing.
  if (std::abs(velocity_x) < MIN_SWIPE_SPEED || std::abs(velocity_x) < 2 * std::abs(velocity_y)) return std::nullopt;
  return velocity_x < 0 ? Direction::left : Direction::right;
}

}  // namespace kicklex::core
