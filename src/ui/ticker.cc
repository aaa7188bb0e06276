#include "ui/ticker.h"

#include <glibmm/main.h>

namespace kicklex::ui {

MainLoopTicker::~MainLoopTicker() { stop(); }

void MainLoopTicker::start(std::function<bool()> second) {
  seconds.disconnect();
  seconds = Glib::signal_timeout().connect(std::move(second), 1000);
}

void MainLoopTicker::stop() { seconds.disconnect(); }

}  // namespace kicklex::ui
