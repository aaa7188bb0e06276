// Slow-disk benchmark: a scripted lesson on the real main window (a match
// applied from a list, ten turns of draws, presses and goals, the settings
// window opened and closed, then Quit), once on the disk as it is and once
// with every call that changes a file in the home folder (create, sync,
// rename, remove) stalled for 1.5 s, as on a network share that stalls.
// Prints the longest time the main loop did not answer in each part of the
// lesson, and how long quitting took, for both. Run under a display:
//     tests/with_display.sh build/bench/slow-disk

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/locations.h"
#include "app/preferences.h"
#include "game/game.h"
#include "game/options.h"
#include "kit/dialogs.h"
#include "kit/disk.h"
#include "kit/events.h"
#include "kit/game.h"
#include "kit/home.h"
#include "settings/settings_window.h"
#include "start.h"

using namespace kicklex;

namespace {

// The parts of the lesson, each with its own watch.
enum Part { applying, turns, opening_settings, closing_settings, parts };
const char* const PART_NAMES[parts] = {"Apply", "draws, presses, goals", "opening the settings",
                                       "closing the settings"};

struct Figures {
  double stall[parts] = {};
  double lesson = 0, quitting = 0;
  std::size_t disk_calls = 0, main_thread_calls = 0;
  bool message = false;
};

// The step's frame drawn, and the main loop's own turn before the next step,
// as a hand is never as quick as the program: the watch then sees each step
// on its own.
void after_step(game::Game& g) {
  kit::next_frame(kit::widget<Gtk::Window>(g, "winGame"));
  kit::run_main_loop_for(std::chrono::milliseconds(5));
}

void press(game::Game& g, const char* arrow) {
  kit::click(kit::widget<Gtk::EventBox>(g, arrow));
  after_step(g);
}

// The teacher's moment between two parts of the lesson, in which the program
// does what it does in idle time.
void pause() { kit::run_main_loop_for(std::chrono::milliseconds(500)); }

void lesson(game::Game& g, const std::string& list, Figures& figures) {
  Gtk::Window& window = kit::widget<Gtk::Window>(g, "winGame");
  g.main_window().options().load_vocabulary_list(list);
  for (auto& row : kit::widget<Gtk::ListStore>(g, "listUnits").children()) row.set_value(0, true);
  kit::widget<Gtk::Entry>(g, "entTeamA").set_text("Lions");
  kit::widget<Gtk::Entry>(g, "entTeamB").set_text("Tigers");
  std::optional<bench::StallWatch> watch(std::in_place);
  kit::widget<Gtk::Button>(g, "btnOptionsApply").clicked();
  kit::next_frame(window);
  figures.stall[applying] = watch->stop();
  pause();
  watch.emplace();
  for (int turn = 0; turn < 10; ++turn) {
    kit::widget<Gtk::Button>(g, "btnGame").clicked();
    g.match().skip();
    after_step(g);
    for (int i = 0; i < 6; ++i) press(g, i % 2 == 0 ? "evntArrowRight" : "evntArrowLeft");
    // Every other turn ends in a goal.
    if (turn % 2 == 0)
      while (g.match().phase() == core::Phase::answer) press(g, "evntArrowRight");
  }
  figures.stall[turns] = watch->stop();
  pause();
  watch.emplace();
  kit::widget<Gtk::ModelButton>(g, "menuSettings").clicked();
  settings::Settings* settings = g.settings_window();
  kit::next_frame(kit::widget<Gtk::Window>(*settings, "winSettings"));
  figures.stall[opening_settings] = watch->stop();
  kit::widget<Gtk::SpinButton>(*settings, "spnbtnTimerLength").set_value(7);
  pause();
  watch.emplace();
  kit::widget<Gtk::Window>(*settings, "winSettings").close();
  kit::next_frame(window);
  figures.stall[closing_settings] = watch->stop();
}

Figures run(const std::string& home, const std::string& list, bool stalled) {
  std::filesystem::remove(app::MATCH_FILE);
  kit::SlowDisk disk(home);
  if (stalled) disk.delay(std::chrono::milliseconds(1500));
  Figures figures;
  auto app = kit::new_game();
  app->signal_activate().connect([&] {
    game::Game& g = *app.operator->();
    kit::next_frame(kit::widget<Gtk::Window>(g, "winGame"));
    g.main_window().build_popovers();
    platform::sound_player = [](const std::string&) {};
    auto start = std::chrono::steady_clock::now();
    lesson(g, list, figures);
    figures.lesson = bench::seconds_since(start);
    // The quit question of a running match, then the message, if any.
    kit::DialogAnswerer answerer({kit::Answer::click(GTK_RESPONSE_YES), kit::Answer::click(GTK_RESPONSE_CLOSE)});
    start = std::chrono::steady_clock::now();
    kit::widget<Gtk::ModelButton>(g, "menuQuit").clicked();
    figures.quitting = bench::seconds_since(start);
    figures.message = answerer.seen_all().size() > 1;
  });
  app->run(0, nullptr);
  figures.disk_calls = disk.calls();
  figures.main_thread_calls = disk.main_thread_calls();
  return figures;
}

void print(const char* name, const Figures& f) {
  std::printf("%-26s", name);
  for (const double stall : f.stall) std::printf(" %9.1f ms", stall * 1000);
  std::printf(" %7.2f s %7.2f s %6zu %6zu  %s\n", f.lesson, f.quitting, f.disk_calls, f.main_thread_calls,
              f.message ? "the settings were not saved: message shown" : "");
}

}  // namespace

int main() {
  const kit::TemporaryHome home("kicklex-bench");
  if (!kit::start_services()) return 1;
  const std::string list = home.home() + "/lesson.csv";
  std::ofstream(list) << "1,cat,Katze\n1,dog,Hund\n2,owl,Eule\n2,fox,Fuchs\n";

  const Figures normal = run(home.home(), list, false);
  const Figures stalled = run(home.home(), list, true);
  std::printf(
      "longest stall of the main loop in each part, the lesson's time, quitting, disk calls (of them on\n"
      "the main thread):\n%-26s",
      "");
  for (const char* part : PART_NAMES) std::printf(" %12.12s", part);
  std::printf(" %9s %9s %6s %6s\n", "lesson", "quitting", "disk", "main");
  print("disk as it is (baseline)", normal);
  print("every disk call 1.5 s", stalled);
  for (int part = 0; part < parts; ++part)
    std::printf("%s, stalled / baseline: %.2fx\n", PART_NAMES[part], stalled.stall[part] / normal.stall[part]);
  return 0;
}
