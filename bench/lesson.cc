// Lesson benchmark: a lesson scripted on the real main window, step by step
// as the teacher's hand goes: the first frame, the options opened with a
// list loaded, Apply, ten turns of kick-offs, ball moves and goals, the
// countdown held and skipped and the answer shown by their keys, and the
// first opening of the settings window (and the next one, built ahead while
// the teacher reads the first), the editor, the class view (over a year of a
// class's record), the about dialog, the shortcuts window and the presenter
// view, and a turn with it open. Prints for each step the longest time the main loop did
// not run a 1 ms timer, with the sounds and without (the baseline), on a
// first login, when GStreamer has to read all its plugins (as on school
// computers whose accounts are reset at every login), and on a later one,
// when its registry is on the disk; each figure over the step's budget is
// marked. Run under a display:
//     tests/with_display.sh build/bench/lesson
// `lesson cold|warm sound|silent` runs one of the four lessons and prints a
// line per step (step, name, ms) for the run without arguments to read.

#include <gst/gst.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/locations.h"
#include "app/preferences.h"
#include "classview/class_view.h"
#include "core/class_store.h"
#include "editor/editor.h"
#include "report/report_window.h"
#include "game/class_record.h"
#include "game/game.h"
#include "game/options.h"
#include "kit/events.h"
#include "kit/game.h"
#include "kit/home.h"
#include "presenter/presenter.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcuts.h"
#include "start.h"

using namespace kicklex;

namespace {

enum Step {
  start,
  options,
  applying,
  first_kick_off,
  kick_off,
  ball_move,
  goal,
  hold,
  skip,
  answer,
  settings_opening,
  settings_reading,
  settings_again,
  editor_opening,
  class_view_opening,
  about_opening,
  shortcuts_opening,
  presenter_opening,
  presenter_kick_off,
  half_time,
  full_time,
  class_apply,
  class_kick_off,
  class_report,
  steps
};

// What a step is called, and the longest the window may not answer in it
// (0: no budget).
struct StepName {
  const char* name;
  int budget_ms;
};
const StepName STEPS[steps] = {
    {"start: the first frame", 0},
    {"options opened, a list loaded", 0},
    {"Apply", 0},
    {"first Kick-off!", 33},
    {"Kick-off! (worst of the others)", 33},
    {"ball move (worst)", 33},
    {"goal (worst)", 33},
    {"countdown held (P)", 33},
    {"vocable at once (S)", 33},
    {"answer shown (A)", 33},
    {"settings window, first opening", 50},
    {"settings window read (next built)", 0},
    {"settings window, next opening", 50},
    {"editor, first opening", 50},
    {"class view, first opening", 50},
    {"about dialog, first opening", 50},
    {"shortcuts window, first opening", 50},
    {"presenter view, first opening", 50},
    {"Kick-off!, the presenter view open", 33},
    {"half-time screen (Next)", 33},
    {"end screen (Next)", 33},
    {"Apply, a class of 10,000 turns", 0},
    {"Kick-off!, a class of 10,000 turns", 33},
    {"report, a class of 10,000 turns", 50},
};

// The longest stall of each step, in ms.
using Figures = std::array<double, steps>;

void keep(Figures& figures, Step step, double seconds) { figures[step] = std::max(figures[step], seconds * 1000); }

// The step's window drawn and the main loop's own turn before the next step,
// as a hand is never as quick as the program: the watch then sees each step
// on its own, and all of it.
void after_step(Gtk::Window& window) {
  kit::next_frame(window);
  kit::flush_events();
  kit::run_main_loop_for(std::chrono::milliseconds(5));
}

// The longest stall while the hand acts on the main window and it draws.
template <class Act>
double watched(Gtk::Window& window, Act act) {
  bench::StallWatch watch;
  act();
  after_step(window);
  return watch.stop();
}

// The longest stall from a click on a menu entry until the window it opens
// is drawn.
template <class Opened>
double watched_opening(game::Game& g, const char* entry, Opened opened) {
  bench::StallWatch watch;
  kit::widget<Gtk::ModelButton>(g, entry).clicked();
  after_step(*opened());
  return watch.stop();
}

// The teacher's moment between two parts of the lesson, in which the program
// does what it does in idle time.
void teachers_moment() { kit::run_main_loop_for(std::chrono::milliseconds(1500)); }

// The about dialog on show.
Gtk::Window* about_dialog() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels())
    if (GTK_IS_ABOUT_DIALOG(window->gobj()) && window->get_visible()) return window;
  return nullptr;
}

void press(game::Game& g, const char* arrow, Figures& figures) {
  const double stall = watched(kit::widget<Gtk::Window>(g, "winGame"), [&] {
    kit::click(kit::widget<Gtk::EventBox>(g, arrow));
  });
  keep(figures, g.match().phase() == core::Phase::goal ? goal : ball_move, stall);
}

// A step that did not do what it stands for is told: its figure would mean
// nothing.
bool did(bool done, const char* step) {
  if (!done) std::fprintf(stderr, "%s did not happen\n", step);
  return done;
}

// False when a step did not do what it stands for.
bool lesson(game::Game& g, const std::string& list, Figures& figures) {
  Gtk::Window& window = kit::widget<Gtk::Window>(g, "winGame");
  bool all_done = true;
  keep(figures, options, watched(window, [&] {
         kit::widget<Gtk::Button>(g, "btnGame").clicked();
         g.main_window().options().load_vocabulary_list(list);
         for (auto& row : kit::widget<Gtk::ListStore>(g, "listUnits").children()) row.set_value(0, true);
         kit::widget<Gtk::Entry>(g, "entTeamA").set_text("Lions");
         kit::widget<Gtk::Entry>(g, "entTeamB").set_text("Tigers");
       }));
  keep(figures, applying, watched(window, [&] { kit::widget<Gtk::Button>(g, "btnOptionsApply").clicked(); }));
  all_done &= did(g.match().running(), "Apply");
  teachers_moment();
  for (int turn = 0; turn < 10; ++turn) {
    // In the last turn the countdown is held and skipped by its keys.
    const bool by_keys = turn == 9;
    keep(figures, turn == 0 ? first_kick_off : kick_off, watched(window, [&] {
           kit::widget<Gtk::Button>(g, "btnGame").clicked();
           if (!by_keys) g.match().skip();
         }));
    if (by_keys) {
      keep(figures, hold, watched(window, [&] { kit::type_key(window, GDK_KEY_p); }));
      all_done &= did(g.match().held(), STEPS[hold].name);
      keep(figures, skip, watched(window, [&] { kit::type_key(window, GDK_KEY_s); }));
      all_done &= did(g.match().phase() == core::Phase::answer, STEPS[skip].name);
      keep(figures, answer, watched(window, [&] { kit::type_key(window, GDK_KEY_a); }));
      all_done &= did(g.match().answer_shown(), STEPS[answer].name);
    }
    for (int i = 0; i < 6; ++i) press(g, i % 2 == 0 ? "evntArrowRight" : "evntArrowLeft", figures);
    // Every other turn ends in a goal.
    if (turn % 2 == 0)
      while (g.match().phase() == core::Phase::answer) press(g, "evntArrowRight", figures);
  }
  teachers_moment();
  const auto settings_window = [&] { return &kit::widget<Gtk::Window>(*g.settings_window(), "winSettings"); };
  keep(figures, settings_opening, watched_opening(g, "menuSettings", settings_window));
  // While the teacher reads the window, the next one is built.
  bench::StallWatch reading;
  teachers_moment();
  keep(figures, settings_reading, reading.stop());
  settings_window()->close();
  teachers_moment();
  keep(figures, settings_again, watched_opening(g, "menuSettings", settings_window));
  settings_window()->close();
  teachers_moment();
  keep(figures, editor_opening,
       watched_opening(g, "menuEditor", [&] { return &kit::widget<Gtk::Window>(*g.editor_window(), "winEditor"); }));
  kit::widget<Gtk::Window>(*g.editor_window(), "winEditor").close();
  teachers_moment();
  keep(figures, class_view_opening, watched_opening(g, "menuClasses", [&] {
         return &kit::widget<Gtk::Window>(*g.class_view(), "winClassView");
       }));
  all_done &= did(!kit::widget<Gtk::ListStore>(*g.class_view(), "listClassViewWords").children().empty(),
                  STEPS[class_view_opening].name);
  kit::widget<Gtk::Window>(*g.class_view(), "winClassView").close();
  teachers_moment();
  keep(figures, about_opening, watched_opening(g, "menuAbout", about_dialog));
  about_dialog()->close();
  teachers_moment();
  keep(figures, shortcuts_opening, watched_opening(g, "menuShortcuts", [] {
         return &kit::widget<Gtk::ShortcutsWindow>(*shortcuts::Shortcuts::shown(), "winShortcuts");
       }));
  kit::widget<Gtk::ShortcutsWindow>(*shortcuts::Shortcuts::shown(), "winShortcuts").close();
  teachers_moment();
  keep(figures, presenter_opening,
       watched_opening(g, "menuPresenter", [&] { return &g.presenter_view()->window(); }));
  all_done &= did(g.presenter_view()->is_visible(), STEPS[presenter_opening].name);
  teachers_moment();
  keep(figures, presenter_kick_off, watched(window, [&] {
         kit::widget<Gtk::Button>(g, "btnGame").clicked();
         g.match().skip();
       }));
  all_done &= did(!g.match().drawn_asked().empty(), STEPS[presenter_kick_off].name);
  g.presenter_view()->window().hide();
  teachers_moment();

  // A match of two turns with half-time: Next after the first turn stops
  // for half-time, after the second one it blows the final whistle.
  core::MatchSetup two_turns = g.main_window().options().teams_and_players();
  two_turns.voc_active = g.match().voc_active();
  two_turns.length = {core::LengthKind::turns, 2, true};
  g.match().set_up(two_turns);
  for (const Step step : {half_time, full_time}) {
    kit::widget<Gtk::Button>(g, "btnGame").clicked();
    g.match().skip();
    after_step(window);
    keep(figures, step, watched(window, [&] { kit::widget<Gtk::Button>(g, "btnGame").clicked(); }));
    all_done &= did(g.match().phase() == (step == half_time ? core::Phase::half_time : core::Phase::full_time),
                    STEPS[step].name);
    teachers_moment();
    if (step == half_time) kit::widget<Gtk::Button>(g, "btnBreakNext").clicked();
  }

  // A class with ten thousand turns kept: Apply draws its due words from
  // them, each turn that ends goes to its record, and its report lists what
  // comes back.
  kit::widget<Gtk::Button>(g, "btnGame").clicked();  // New Game after the final whistle
  kit::widget<Gtk::Entry>(g, "entClass").set_text("10k");
  keep(figures, class_apply, watched(window, [&] { kit::widget<Gtk::Button>(g, "btnOptionsApply").clicked(); }));
  all_done &= did(g.match().class_name() == "10k" && g.match().due_left() > 0, STEPS[class_apply].name);
  teachers_moment();
  for (int turn = 0; turn < 3; ++turn) {
    keep(figures, class_kick_off, watched(window, [&] {
           kit::widget<Gtk::Button>(g, "btnGame").clicked();
           g.match().skip();
         }));
    press(g, "evntArrowRight", figures);
  }
  teachers_moment();
  keep(figures, class_report, watched_opening(g, "menuReport", [&] {
         return &kit::widget<Gtk::Window>(*g.report_window(), "winReport");
       }));
  kit::widget<Gtk::Window>(*g.report_window(), "winReport").close();
  teachers_moment();
  return all_done;
}

// Ten thousand turns of a class over the lesson's six words: two hundred
// and fifty lessons of forty turns, every fifth word missed.
void write_class_of_ten_thousand(const std::string& list) {
  const core::VocablePair words[] = {{"cat", "Katze"}, {"dog", "Hund"},  {"owl", "Eule"},
                                     {"fox", "Fuchs"}, {"bee", "Biene"}, {"ant", "Ameise"}};
  std::vector<core::ClassTurn> turns;
  for (int lesson = 0; lesson < 250; ++lesson)
    for (int turn = 0; turn < 40; ++turn) {
      const std::int64_t time = 1735700000 + std::int64_t{lesson} * 86400 + turn * 60;
      const int word = (lesson * 7 + turn) % 6;
      turns.push_back({.time = time,
                       .day = game::lesson_day(time),
                       .list = list,
                       .unit = std::to_string(word / 2 + 1),
                       .pair = words[word],
                       .answered = (lesson + turn) % 5 != 0});
    }
  core::ClassStore(app::CLASSES_FILE).add_turns("10k", std::move(turns));
}

// A class's year in the classes' record: forty weekly lessons of thirty
// turns over six units of a hundred words each.
void write_class_year(const std::string& list) {
  std::vector<core::ClassTurn> turns;
  for (int lesson = 0; lesson < 40; ++lesson)
    for (int turn = 0; turn < 30; ++turn) {
      const std::int64_t time = 1756800000 + std::int64_t{lesson} * 7 * 86400 + turn * 60;
      const int word = (lesson * 37 + turn * 11) % 600;
      turns.push_back({.time = time,
                       .day = game::lesson_day(time),
                       .list = list,
                       .unit = std::to_string(word / 100 + 1),
                       .pair = {"vocable " + std::to_string(word), "translation " + std::to_string(word)},
                       .answered = (lesson + turn) % 4 != 0});
    }
  core::ClassStore(app::CLASSES_FILE).add_turns("5b", std::move(turns));
}

// GStreamer started once in a process of its own, as at an earlier login:
// its registry is then on the disk.
bool make_registry(const std::string& registry) {
  const pid_t child = fork();
  if (child == 0) {
    gst_init(nullptr, nullptr);
    _exit(0);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         std::filesystem::exists(registry);
}

int run_lesson(bool cold, bool sound) {
  const kit::TemporaryHome home("kicklex-bench");
  // GStreamer's registry in the fresh home, not made yet on a cold start.
  const std::string registry = home.home() + "/gstreamer-registry.bin";
  setenv("GST_REGISTRY", registry.c_str(), 1);
  if (!cold && !make_registry(registry)) {
    std::fprintf(stderr, "GStreamer did not make its registry\n");
    return 1;
  }
  if (!kit::start_services()) return 1;
  app::preferences.set_sound(sound);
  const std::string list = home.home() + "/lesson.csv";
  write_class_year(list);
  write_class_of_ten_thousand(list);
  std::ofstream(list) << "1,cat,Katze\n1,dog,Hund\n2,owl,Eule\n2,fox,Fuchs\n3,bee,Biene\n3,ant,Ameise\n";

  Figures figures{};
  bool all_done = false;
  auto app = kit::new_game();
  std::optional<bench::StallWatch> watch;
  app->signal_activate().connect([&] {
    game::Game& g = *app.operator->();
    Gtk::Window& window = kit::widget<Gtk::Window>(g, "winGame");
    after_step(window);
    keep(figures, start, watch->stop());
    teachers_moment();
    all_done = lesson(g, list, figures);
    kit::wait_for_files();
    app->quit();
  });
  watch.emplace();
  app->run(0, nullptr);
  if (!all_done) return 1;
  for (int step = 0; step < steps; ++step) std::printf("step\t%s\t%.2f\n", STEPS[step].name, figures[step]);
  return 0;
}

// The four lessons, each in a process of its own, in the order of the table's
// columns.
const char* const RUNS[][2] = {{"cold", "sound"}, {"cold", "silent"}, {"warm", "sound"}, {"warm", "silent"}};

bool read_run(const std::string& program, const char* const (&run)[2], Figures& figures) {
  const std::string command = "'" + program + "' " + run[0] + " " + run[1];
  FILE* output = popen(command.c_str(), "r");
  if (output == nullptr) return false;
  int read = 0;
  char line[512];
  while (std::fgets(line, sizeof line, output) != nullptr) {
    char* name = std::strchr(line, '\t');
    char* ms = name != nullptr ? std::strchr(name + 1, '\t') : nullptr;
    if (std::strncmp(line, "step\t", 5) != 0 || ms == nullptr) continue;
    *ms = '\0';
    for (int step = 0; step < steps; ++step)
      if (std::strcmp(name + 1, STEPS[step].name) == 0) {
        figures[step] = std::atof(ms + 1);
        ++read;
      }
  }
  return pclose(output) == 0 && read == steps;
}

int compare_runs() {
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  Figures figures[4];
  for (int run = 0; run < 4; ++run)
    if (!read_run(program, RUNS[run], figures[run])) {
      std::fprintf(stderr, "the %s %s lesson did not end well\n", RUNS[run][0], RUNS[run][1]);
      return 1;
    }
  std::printf("longest time the main loop did not answer in each step (ms; ! over the budget):\n%-32s", "");
  for (const auto& run : RUNS) std::printf(" %15s  ", (std::string(run[0]) + "-" + run[1]).c_str());
  std::printf("budget\n");
  for (int step = 0; step < steps; ++step) {
    const int budget = STEPS[step].budget_ms;
    std::printf("%-32s", STEPS[step].name);
    for (const Figures& run : figures)
      std::printf(" %15.1f%s", run[step], budget > 0 && run[step] > budget ? " !" : "  ");
    budget > 0 ? std::printf("%6d\n", budget) : std::printf("     \u2014\n");
  }
  std::printf("first Kick-off!, sound / silent: cold %.2fx, warm %.2fx\n",
              figures[0][first_kick_off] / figures[1][first_kick_off],
              figures[2][first_kick_off] / figures[3][first_kick_off]);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 1) return compare_runs();
  const std::string login = argv[1], sound = argc > 2 ? argv[2] : "";
  if (argc != 3 || (login != "cold" && login != "warm") || (sound != "sound" && sound != "silent")) {
    std::fprintf(stderr, "usage: %s [cold|warm sound|silent]\n", argv[0]);
    return 2;
  }
  return run_lesson(login == "cold", sound == "sound");
}
