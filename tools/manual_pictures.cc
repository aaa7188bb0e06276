// The manual's pictures, taken of the real windows in the scenes the manual
// describes: the options with a sample list, a match in the answer phase,
// the editor, the settings, a match in the dark theme and the end screen of
// a match of two turns. Run under a display by scripts/screenshot.sh
// --manual FOLDER:
//     manual-pictures FOLDER

#include <gdkmm/pixbuf.h>
#include <glibmm/main.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/locations.h"
#include "app/preferences.h"
#include "editor/editor.h"
#include "game/game.h"
#include "game/options.h"
#include "game/pitch.h"
#include "kit/dialogs.h"
#include "kit/events.h"
#include "kit/game.h"
#include "kit/home.h"
#include "platform/sound.h"
#include "report/report_window.h"
#include "settings/settings_window.h"

using namespace kicklex;

namespace {

// Waits until `window` has painted a frame after everything pending.
void settle(Gtk::Window& window) {
  for (int round = 0; round < 3; ++round) {
    kit::flush_events();
    kit::next_frame(window);
  }
  // Animations (the popover's) end within a quarter of a second.
  kit::run_main_loop_for(std::chrono::milliseconds(400));
  kit::flush_events();
}

bool save(Gtk::Window& window, const std::string& path) {
  settle(window);
  const auto gdk_window = window.get_window();
  const auto picture = Gdk::Pixbuf::create(gdk_window, 0, 0, gdk_window->get_width(), gdk_window->get_height());
  if (!picture) return false;
  picture->save(path, "png");
  std::printf("saved %s\n", path.c_str());
  return true;
}

// Waits through the countdown until the vocable is on show.
bool wait_for_answer(game::Game& g) {
  return kit::wait_until([&] { return kit::widget<Gtk::EventBox>(g, "evntArrowLeft").get_opacity() == 1; }, 10'000);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: manual-pictures FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const kit::TemporaryHome temporary("kicklex-pictures");
  if (!kit::start_services()) return 1;
  const std::string& home = temporary.home();
  platform::sound_player = [](const std::string&) {};
  app::preferences.set_timer_length(1);
  const std::string sample = app::LISTS_DIR + "/Latin-English.csv";

  bool saved = true;
  auto app = kit::new_game();
  app->signal_activate().connect([&] {
    game::Game& g = *app.operator->();
    kit::widget<Gtk::Window>(g, "winGame").resize(1386, 836);

    // The options of a new match with a sample list.
    kit::widget<Gtk::Button>(g, "btnGame").clicked();
    g.main_window().options().load_vocabulary_list(sample);
    kit::widget<Gtk::Entry>(g, "entTeamA").set_text("Lions");
    kit::widget<Gtk::Entry>(g, "entTeamB").set_text("Tigers");
    kit::widget<Gtk::Button>(g, "btnListSelectAll").clicked();
    saved &= save(kit::widget<Gtk::Window>(g, "winGame"), folder + "/options.png");

    // A match in the answer phase, the ball one step towards team B's goal.
    kit::widget<Gtk::Button>(g, "btnOptionsApply").clicked();
    kit::widget<Gtk::Button>(g, "btnGame").clicked();
    saved &= wait_for_answer(g);
    kit::click(kit::widget<Gtk::EventBox>(g, "evntArrowRight"));
    saved &= save(kit::widget<Gtk::Window>(g, "winGame"), folder + "/match.png");

    // The teacher shows the answer (the key A).
    kit::widget<Gtk::ToggleButton>(g, "tglAnswer").set_active(true);
    saved &= save(kit::widget<Gtk::Window>(g, "winGame"), folder + "/answer.png");

    // The settings, as a teacher keeps them, then the same match, its answer
    // shown, in the dark theme.
    app::preferences.set_timer_length(5);
    app::preferences.set_default_folder(home + "/Vocabulary lists");
    std::filesystem::create_directories(app::preferences.default_folder());
    kit::widget<Gtk::ModelButton>(g, "menuSettings").clicked();
    settings::Settings& s = *g.settings_window();
    saved &= save(kit::widget<Gtk::Window>(s, "winSettings"), folder + "/settings.png");
    kit::widget<Gtk::Switch>(s, "swtDarkTheme").set_active(true);
    kit::widget<Gtk::Window>(s, "winSettings").hide();
    saved &= save(kit::widget<Gtk::Window>(g, "winGame"), folder + "/dark.png");
    // A closed settings window goes once the main loop runs: the light
    // theme comes back through a new one.
    kit::widget<Gtk::ModelButton>(g, "menuSettings").clicked();
    kit::widget<Gtk::Switch>(*g.settings_window(), "swtDarkTheme").set_active(false);
    kit::widget<Gtk::Window>(*g.settings_window(), "winSettings").hide();

    // The report after twelve turns: the first one's move, then goals and
    // missed turns.
    core::Match& match = g.match();
    for (int turn = 1; turn < 12; ++turn) {
      if (match.phase() != core::Phase::countdown) kit::widget<Gtk::Button>(g, "btnGame").clicked();
      g.match().skip();
      // Every third turn missed, the others each a goal.
      while (turn % 3 != 2 && match.phase() == core::Phase::answer)
        match.move_ball(turn % 4 < 2 ? core::Direction::left : core::Direction::right);
    }
    kit::widget<Gtk::ModelButton>(g, "menuReport").clicked();
    saved &= save(kit::widget<Gtk::Window>(*g.report_window(), "winReport"), folder + "/report.png");
    kit::widget<Gtk::Window>(*g.report_window(), "winReport").hide();

    // The end screen of a match of two turns, set up through the model with
    // the same teams and pairs: the first turn answered with a goal, the
    // second vocable left without a move, and Next blows the final whistle.
    core::MatchSetup setup = g.main_window().options().teams_and_players();
    setup.voc_active = match.voc_active();
    setup.units_in_match = match.units_in_match();
    setup.list = match.list();
    setup.length = {core::LengthKind::turns, 2, false};
    match.set_up(setup);
    match.start_turn(1, core::Selection::source);
    match.skip();
    while (match.phase() == core::Phase::answer) match.move_ball(core::Direction::left);
    match.start_turn(1, core::Selection::source);
    match.skip();
    match.start_turn(1, core::Selection::source);
    saved &= match.phase() == core::Phase::full_time;
    saved &= kit::wait_until([&] { return kit::widget<Gtk::Revealer>(g, "revBreak").get_child_revealed(); }, 10'000);
    saved &= save(kit::widget<Gtk::Window>(g, "winGame"), folder + "/fulltime.png");

    // The editor with the sample list.
    kit::widget<Gtk::ModelButton>(g, "menuEditor").clicked();
    editor::Editor& e = *g.editor_window();
    kit::DialogAnswerer answerer(kit::Answer::choose(sample));
    kit::widget<Gtk::Button>(e, "btnEditorOpen").clicked();
    kit::widget<Gtk::Window>(e, "winEditor").resize(960, 640);
    saved &= save(kit::widget<Gtk::Window>(e, "winEditor"), folder + "/editor.png");

    // The preview of a spreadsheet's list to import.
    const std::string spreadsheet = home + "/Colours.csv";
    std::ofstream(spreadsheet) << "English;German\nred;rot\ngreen;grün\nblue;blau\n\"yellow; golden\";gelb\n"
                                  "black;schwarz\nwhite\n";
    kit::DialogAnswerer importer({kit::Answer::choose(spreadsheet), kit::Answer::click(GTK_RESPONSE_CANCEL)});
    importer.on_answer([&](const kit::SeenDialog&) {
      if (editor::ImportDialog* d = e.import_dialog())
        saved &= save(kit::widget<Gtk::Dialog>(*d, "dlgImport"), folder + "/import.png");
    });
    kit::widget<Gtk::Button>(e, "btnEditorImport").clicked();
    app->quit();
  });
  app->run(0, nullptr);
  return saved ? 0 : 1;
}
