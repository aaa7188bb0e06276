// Resizing benchmark: the main window during a match, resized through a
// range of sizes as a teacher drags it or moves it between screens. Prints
// the cost of each resize until its frame is painted, how often the pitch's
// sizes were set and the pitch laid out for each, and the same for a window
// that is laid out again at an unchanged size. Run under a display:
//     tests/with_display.sh build/bench/resize

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/game.h"
#include "game/pitch.h"
#include "game/team.h"
#include "kit/events.h"
#include "kit/game.h"
#include "kit/home.h"
#include "platform/sound.h"
#include "start.h"

using namespace kicklex;

namespace {

using Clock = std::chrono::steady_clock;

// Counts a signal of an object while it lives.
struct Counter {
  Counter(Glib::ObjectBase& object, const char* signal) : object(object.gobj()) {
    handler = g_signal_connect_swapped(this->object, signal, G_CALLBACK(+[](int* n) { ++*n; }), &count);
  }
  ~Counter() { g_signal_handler_disconnect(object, handler); }
  GObject* object;
  gulong handler = 0;
  int count = 0;
};

// Resizes the window and waits until it has its new size and has painted it.
double resize_to(game::Game& g, int width, int height) {
  const auto start = Clock::now();
  kit::widget<Gtk::Window>(g, "winGame").resize(width, height);
  for (int frames = 0; frames < 100; ++frames) {
    kit::next_frame(kit::widget<Gtk::Window>(g, "winGame"));
    int now_width = 0, now_height = 0;
    kit::widget<Gtk::Window>(g, "winGame").get_size(now_width, now_height);
    if (now_width == width && now_height == height) break;
  }
  // The frame after the new size, in case it asked for another layout.
  kit::next_frame(kit::widget<Gtk::Window>(g, "winGame"));
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  const kit::TemporaryHome home("kicklex-bench");
  if (!kit::start_services()) return 1;

  auto app = kit::new_game();
  app->signal_activate().connect([&] {
    game::Game& g = *app.operator->();
    bench::start_match(g);
    kit::widget<Gtk::EventBox>(g, "evntArrowLeft").set_opacity(1);
    kit::widget<Gtk::EventBox>(g, "evntArrowRight").set_opacity(1);
    kit::drive_ball_to(g.match(), 2);
    g.main_window().pitch().move_ball(false);
    resize_to(g, 1386, 1000);

    // The classroom screens' sizes, smaller and larger in turn.
    const std::vector<std::pair<int, int>> sizes{{1024, 768}, {1920, 1080}, {1280, 720},  {2560, 1440},
                                                 {1366, 768}, {1600, 900},  {1280, 1024}, {1386, 836}};
    std::printf("resizing during a match (ball at +2), each until its frame is painted\n");
    std::printf("  %-12s %10s %14s %14s\n", "size", "ms", "sizes set", "pitch layouts");
    std::vector<double> costs;
    for (int round = 0; round < 3; ++round) {
      for (const auto& [width, height] : sizes) {
        Counter set(kit::widget<Gtk::Box>(g, "boxField"), "notify::width-request");
        Counter layouts(kit::widget<Gtk::Box>(g, "boxField"), "size-allocate");
        const double ms = resize_to(g, width, height);
        costs.push_back(ms);
        if (round == 0) std::printf("  %5d x %-4d %10.2f %14d %14d\n", width, height, ms, set.count, layouts.count);
      }
    }
    std::sort(costs.begin(), costs.end());
    std::printf("  median of %zu resizes: %.2f ms\n", costs.size(), costs[costs.size() / 2]);

    // The same size again: the window laid out anew, the pitch untouched.
    Counter set(kit::widget<Gtk::Box>(g, "boxField"), "notify::width-request");
    Counter layouts(kit::widget<Gtk::Box>(g, "boxField"), "size-allocate");
    const auto start = Clock::now();
    for (int i = 0; i < 20; ++i) {
      kit::widget<Gtk::Window>(g, "winGame").queue_resize();
      kit::next_frame(kit::widget<Gtk::Window>(g, "winGame"));
    }
    std::printf("unchanged size, 20 layouts of the window: %.2f ms each; pitch sizes set %d times, laid out %d times\n",
                std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 20, set.count, layouts.count);
    app->quit();
  });
  app->run(0, nullptr);
  return 0;
}
