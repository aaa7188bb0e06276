// Big lists in the real windows: a list of about 100 MB and one of 10,000
// units, opened in the options popover and in the editor. Prints how long
// the whole opening took, the longest time the window did not answer (the
// longest gap between the ticks of a 1 ms timer of the main loop, which
// stops while the window is busy), the reading alone as the baseline
// measured in the same run, and the process's peak memory while the list
// opens, in all and above what the drawn window (the game's, or the editor's
// over it) took before, against the file's size. One window and one list a
// run, so that each peak is its own:
//     tests/with_display.sh build/bench/big-lists popover|editor big|units

#include <glibmm/main.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/preferences.h"
#include "core/vocabulary.h"
#include "editor/editor.h"
#include "game/game.h"
#include "kit/dialogs.h"
#include "kit/events.h"
#include "kit/game.h"
#include "kit/home.h"
#include "start.h"

using namespace kicklex;

namespace {

// About 100 MB in 100 units, or 10,000 units of 15 pairs, the size of a
// unit in the sample lists.
std::string make_list(const std::string& folder, bool big) {
  const std::string path = folder + (big ? "/big.csv" : "/units.csv");
  std::ofstream out(path, std::ios::binary);
  if (big) {
    for (int i = 0; i < 2'000'000; ++i)
      out << "Unit " << i % 100 << ",vocable number " << i << ",translation " << i << "\n";
  } else {
    for (int unit = 0; unit < 10'000; ++unit)
      for (int i = 0; i < 15; ++i) out << "Lesson " << unit << ",the word " << i << ",das Wort " << i << "\n";
  }
  return path;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string window = argc > 1 ? argv[1] : "popover";
  const bool big = argc > 2 ? std::string(argv[2]) == "big" : true;
  const kit::TemporaryHome home("kicklex-bench");
  if (!kit::start_services()) return 1;

  const std::string path = make_list(home.home(), big);
  const double file_mib = std::filesystem::file_size(path) / 1048576.0;

  std::chrono::steady_clock::time_point start;
  double handler = 0, stall = 0, before_mib = 0, peak = 0;
  auto app = kit::new_game();
  app->signal_activate().connect([&] {
    game::Game& g = *app.operator->();
    // As the user finds it: the window drawn, its popovers built after.
    kit::next_frame(kit::widget<Gtk::Window>(g, "winGame"));
    g.main_window().build_popovers();
    kit::run_main_loop_for(std::chrono::milliseconds(300));
    if (window == "popover") {
      before_mib = bench::peak_mib();
      app::preferences.set_default_file(path);
      start = std::chrono::steady_clock::now();
      bench::StallWatch watch;
      kit::widget<Gtk::Button>(g, "btnGame").clicked();
      handler = bench::seconds_since(start);
      stall = watch.stop();
    } else {
      kit::widget<Gtk::ModelButton>(g, "menuEditor").clicked();
      editor::Editor& e = *g.editor_window();
      kit::next_frame(kit::widget<Gtk::Window>(e, "winEditor"));
      before_mib = bench::peak_mib();
      // The time counts from the dialog's answer, when the reading starts;
      // the watch from the main loop's first tick after it, once the dialog
      // has gone, so that closing the dialog is not counted as the list's.
      start = {};
      std::optional<bench::StallWatch> watch;
      kit::DialogAnswerer answerer(kit::Answer::choose(path));
      answerer.on_answer([&](const kit::SeenDialog&) {
        start = std::chrono::steady_clock::now();
        Glib::signal_timeout().connect_once([&] { watch.emplace(); }, 1);
      });
      kit::widget<Gtk::Button>(e, "btnEditorOpen").clicked();
      handler = bench::seconds_since(start);
      stall = watch ? watch->stop() : handler;
    }
    peak = bench::peak_mib();
    app->quit();
  });
  app->run(0, nullptr);

  // The baseline: the reading alone, in the same process after the window
  // (whose memory is counted before); the median of three, as one reading
  // on its own varies by half.
  std::size_t units = 0;
  std::vector<double> readings;
  for (int i = 0; i < 3; ++i) {
    start = std::chrono::steady_clock::now();
    units = core::read_vocabulary_file(path)->content.units.size();
    readings.push_back(bench::seconds_since(start));
  }
  std::sort(readings.begin(), readings.end());
  const double reading = readings[1];

  std::printf("%s, %s: %.1f MB, %zu units\n", window.c_str(), big ? "big list" : "10,000 units", file_mib * 1.048576,
              units);
  std::printf("  reading alone (baseline)   %7.3f s\n", reading);
  std::printf("  opening, in all             %7.3f s  = %.2fx the reading\n", handler, handler / reading);
  std::printf("  window not answering       %7.3f s  = %.2fx the reading (longest stall)\n", stall, stall / reading);
  std::printf("  peak memory                %7.1f MiB = %.2fx the file; %.1f MiB above the drawn window = %.2fx\n",
              peak, peak / file_mib, peak - before_mib, (peak - before_mib) / file_mib);
  return 0;
}
