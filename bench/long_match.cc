// Long-match benchmark: a match of many turns on the real main window, as a
// school day on the projector might see. Times each block of arrow presses,
// each followed by a drawn frame, and prints how the last blocks compare
// with the first. Run under a display:
//     tests/with_display.sh build/bench/long-match [PRESSES]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/language.h"
#include "game/game.h"
#include "game/team.h"
#include "kit/events.h"
#include "kit/game.h"
#include "kit/home.h"
#include "platform/sound.h"
#include "start.h"

using namespace kicklex;

int main(int argc, char* argv[]) {
  const int presses = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int block = 200;
  const kit::TemporaryHome home("kicklex-bench");
  if (!kit::start_services()) return 1;

  auto app = kit::new_game();
  std::vector<double> blocks;
  app->signal_activate().connect([&] {
    game::Game& g = *app.operator->();
    bench::start_match(g);
    // A turn's vocable on show: the arrows drive the ball.
    g.match().start_turn(1, core::Selection::source);
    g.match().skip();
    kit::next_frame(kit::widget<Gtk::Window>(g, "winGame"));
    for (int done = 0; done < presses; done += block) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < block; ++i) {
        // Back and forth around the kick-off spot: a press each way.
        kit::click(kit::widget<Gtk::EventBox>(g, i % 2 == 0 ? "evntArrowRight" : "evntArrowLeft"));
        kit::next_frame(kit::widget<Gtk::Window>(g, "winGame"));
      }
      blocks.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                       block);
    }
    app->quit();
  });
  app->run(0, nullptr);
  std::printf("arrow press with its frame, mean of each block of %d (ms):\n", block);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    std::printf("  presses %5zu-%5zu  %7.2f\n", i * block, (i + 1) * block, blocks[i]);
  std::printf("last block / first block: %.2fx\n", blocks.back() / blocks.front());
  std::printf("peak memory: %.1f MiB\n", bench::peak_mib());
  return 0;
}
