#include "core/match.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <utility>

#include "core/pitch.h"

namespace kicklex::core {

Match::Draw Match::random_draw() {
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
  teamA_ = std::move(setup.teamA);
  teamB_ = std::move(setup.teamB);
  player_number_ = setup.player_number;
  absent_numbers_ = std::move(setup.absent_numbers);
  voc_active_ = std::move(setup.voc_active);
  units_in_match_ = std::move(setup.units_in_match);
  list_ = std::move(setup.list);
  if (setup.correction && running())
    end_turn();
  else
    turns_.clear();
  start_afresh(Phase::kick_off);
  emit(Change::set_up);
}

void Match::start_afresh(Phase phase) {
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
  answer_shown_ = false;
  phase_ = phase;
}

void Match::end_turn() {
  if (!turns_.empty()) turns_.back().ended = true;
}

void Match::resume(const MatchRecord& record, std::vector<VocablePair> voc_active) {
  // Set up without telling: the observers hear of it once, as it was kept.
  changed_.block(true);
  set_up({.teamA = {.name = record.team_a, .color = record.color_a, .score = record.score_a},
          .teamB = {.name = record.team_b, .color = record.color_b, .score = record.score_b},
          .player_number = record.players,
          .absent_numbers = record.absent,
          .voc_active = std::move(voc_active),
          .units_in_match = record.units,
          .list = record.list});
  changed_.block(false);
  players_ = record.pool;
  ballpos_ = record.ball;
  turns_ = record.turns;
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
  return record;
}

void Match::reset() {
  teamA_.score = 0;
  teamB_.score = 0;
  voc_active_.clear();
  end_turn();
  start_afresh(Phase::idle);
  emit(Change::reset);
}

bool Match::start_turn(int timer_length, Selection selection) {
  if (phase_ == Phase::idle || phase_ == Phase::countdown) return false;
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
  turns_.push_back(std::move(turn));
  // The countdown needs at least one second to reach its vocable.
  clear_turn(Phase::countdown);
  count_ = std::max(timer_length, 1);
  selection_ = selection;
  if (ticker_) ticker_->start([this] { return tick(); });
  emit(Change::drawn);
  return true;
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
// from there a second later.
bool Match::hold(bool held) {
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
  const std::size_t side = selection_ == Selection::source ? 0 : selection_ == Selection::target ? 1 : draw_(1);
  const VocablePair& pair = voc_active_.at(draw_(voc_active_.size() - 1));
  asked_ = side == 0 ? pair.vocable : pair.translation;
  answer_ = side == 0 ? pair.translation : pair.vocable;
  if (!turns_.empty()) {
    turns_.back().shown = true;
    turns_.back().pair = pair;
    turns_.back().translation_asked = side == 1;
  }
  count_ = 0;
  held_ = false;
  phase_ = Phase::answer;
  emit(Change::vocable);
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
  // Past the last position: a goal for the team of that end.
  Team& scorer = direction == Direction::left ? teamA_ : teamB_;
  scorer.score = (scorer.score + 1) % 10;
  if (!turns_.empty()) {
    turns_.back().score_a = teamA_.score;
    turns_.back().score_b = teamB_.score;
  }
  ballpos_ = 0;
  clear_turn(Phase::goal);
  emit(Change::goal);
  return true;
}

std::optional<Direction> swipe_direction(double velocity_x, double velocity_y) {
  if (std::abs(velocity_x) < MIN_SWIPE_SPEED || std::abs(velocity_x) < 2 * std::abs(velocity_y)) return std::nullopt;
  return velocity_x < 0 ? Direction::left : Direction::right;
}

}  // namespace kicklex::core
