/*
 * Runs callbacks once a second on GLib's main loop, one timer switched by its owner and one by the
 * state of a match, each owning at most one connection.
 */
#include "ui/ticker.h"

#include <glibmm/main.h>

namespace kicklex::ui {

MainLoopTicker::~MainLoopTicker() { stop(); }

void MainLoopTicker::start(std::function<bool()> second) {
  seconds.disconnect();
  seconds = Glib::signal_timeout().connect(std::move(second), 1000);
}

void MainLoopTicker::stop() { seconds.disconnect(); }

void ClockFollower::follow(const core::Match& match) {
  const bool ticking = match.length().kind == core::LengthKind::minutes && match.clock_runs();
  // Told of a change that leaves the clock as it was, the timer is left alone; connecting anew
  // would start its second over.
  if (ticking == seconds.connected()) return;
  if (ticking)
    seconds = Glib::signal_timeout().connect_seconds(
        [this] {
          second_();
          return true;
        },
        1);
  else
    seconds.disconnect();
}

}  // namespace kicklex::ui
