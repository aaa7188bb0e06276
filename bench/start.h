#pragma once

// What the benchmarks that drive the real windows share beyond the kit: a
// match set up, the time since a moment, the longest time the window did not
// answer and the process's peak memory.

#include <glibmm/main.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "game/game.h"
#include "game/team.h"
#include "platform/sound.h"

namespace kicklex::bench {

inline double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A match of the Lions against the Tigers set up as Apply sets it up, with
// one pair, its sounds silent.
inline void start_match(game::Game& g) {
  platform::sound_player = [](const std::string&) {};
  kit::start_match(g);
}

// The longest time the main loop did not run its timers.
class StallWatch {
 public:
  StallWatch() {
    last_ = std::chrono::steady_clock::now();
    tick_ = Glib::signal_timeout().connect(
        [this] {
          look();
          return true;
        },
        1);
  }
  double stop() {
    tick_.disconnect();
    look();
    return longest_;
  }

 private:
  void look() {
    const auto now = std::chrono::steady_clock::now();
    longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
    last_ = now;
  }
  std::chrono::steady_clock::time_point last_;
  double longest_ = 0;
  sigc::connection tick_;
};

// The process's peak memory so far, in MiB.
inline double peak_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

}  // namespace kicklex::bench
