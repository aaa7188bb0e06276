#pragma once

#include <sigc++/connection.h>

#include "core/match.h"

namespace kicklex::ui {

// The countdown's seconds on the main loop, which dispatches them in nested
// loops too (a dialog's, the background work's).
class MainLoopTicker : public core::Ticker {
 public:
  MainLoopTicker() = default;
  MainLoopTicker(const MainLoopTicker&) = delete;
  MainLoopTicker& operator=(const MainLoopTicker&) = delete;
  ~MainLoopTicker() override;

  void start(std::function<bool()> second) override;
  void stop() override;

 private:
  sigc::connection seconds;
};

// The match clock of a match of minutes, followed on the main loop: calls
// `second` once a second while the clock runs, and stops while it stands.
// Told of each change of the match (follow).
class ClockFollower {
 public:
  explicit ClockFollower(std::function<void()> second) : second_(std::move(second)) {}
  ClockFollower(const ClockFollower&) = delete;
  ClockFollower& operator=(const ClockFollower&) = delete;
  ~ClockFollower() { seconds.disconnect(); }

  void follow(const core::Match& match);

 private:
  std::function<void()> second_;
  sigc::connection seconds;
};

}  // namespace kicklex::ui
