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

}  // namespace kicklex::ui
