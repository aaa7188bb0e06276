// Importing 100,000 pairs in the real editor against opening the same pairs
// as a list there, the baseline measured in the same run: a spreadsheet's
// CSV (";", quotes, a header row, three columns), Quizlet's export (two
// columns, a tab) and a KVTML document of a hundred lessons. For each, the
// median of three runs of the whole way from the file dialog's answer (the
// preview's waiting for the user left out) and the longest time the window
// did not answer (the longest gap between the ticks of a 1 ms timer).
//     tests/with_display.sh build/bench/import

#include <glibmm/main.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "game/game.h"
#include "kit/dialogs.h"
#include "kit/events.h"
#include "kit/game.h"
#include "kit/home.h"
#include "start.h"

using namespace kicklex;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PAIRS = 100'000, UNITS = 100;

struct Files {
  std::string list, csv, quizlet, kvtml, quizlet_list;
};

Files make_files(const std::string& folder) {
  Files files{folder + "/list.csv", folder + "/spreadsheet.csv", folder + "/quizlet.txt", folder + "/lessons.kvtml",
              folder + "/one-unit.csv"};
  std::ofstream list(files.list, std::ios::binary), csv(files.csv, std::ios::binary),
      quizlet(files.quizlet, std::ios::binary), one(files.quizlet_list, std::ios::binary),
      kvtml(files.kvtml, std::ios::binary);
  csv << "Unit;Word;Translation\r\n";
  kvtml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
           "<information><title>Bench</title></information>\n<identifiers>"
           "<identifier id=\"0\"><name>English</name><locale>en</locale></identifier>"
           "<identifier id=\"1\"><name>German</name><locale>de</locale></identifier></identifiers>\n<entries>\n";
  for (int i = 0; i < PAIRS; ++i) {
    const std::string unit = "Unit " + std::to_string(i % UNITS), vocable = "vocable " + std::to_string(i),
                      translation = "translation " + std::to_string(i);
    list << unit << ',' << vocable << ',' << translation << '\n';
    csv << unit << ";\"" << vocable << "\";" << translation << "\r\n";
    quizlet << vocable << '\t' << translation << '\n';
    one << "quizlet," << vocable << ',' << translation << '\n';
    kvtml << "<entry id=\"" << i << "\"><translation id=\"0\"><text>" << vocable
          << "</text></translation><translation id=\"1\"><text>" << translation << "</text></translation></entry>\n";
  }
  kvtml << "</entries>\n<lessons>\n";
  for (int unit = 0; unit < UNITS; ++unit) {
    kvtml << "<container><name>Unit " << unit << "</name>";
    for (int i = unit; i < PAIRS; i += UNITS) kvtml << "<entry id=\"" << i << "\"/>";
    kvtml << "</container>\n";
  }
  kvtml << "</lessons>\n</kvtml>\n";
  return files;
}

struct Timing {
  double seconds = 0, stall = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Opens `path` as a list with Open …, from the file dialog's answer.
Timing open_list(editor::Editor& e, const std::string& path) {
  Clock::time_point start;
  std::optional<bench::StallWatch> watch;
  kit::DialogAnswerer answerer(kit::Answer::choose(path));
  answerer.on_answer([&](const kit::SeenDialog&) {
    start = Clock::now();
    watch.emplace();
  });
  kit::widget<Gtk::Button>(e, "btnEditorNew").clicked();
  kit::widget<Gtk::Button>(e, "btnEditorOpen").clicked();
  const Timing timing{bench::seconds_since(start), watch ? watch->stop() : 0};
  return timing;
}

// Imports `path` into a new list, from the file dialog's answer until the
// preview is shown, and from Import until the units are.
Timing import_file(editor::Editor& e, const std::string& path) {
  Clock::time_point start, shown, accepted;
  std::optional<bench::StallWatch> watch;
  double stall_before = 0;
  sigc::connection look;
  kit::DialogAnswerer answerer({kit::Answer::choose(path), kit::Answer::click(GTK_RESPONSE_ACCEPT)});
  answerer.on_answer([&](const kit::SeenDialog&) {
    if (e.import_dialog() != nullptr) {
      // The preview waited for the user: neither time nor stall counts.
      stall_before = watch ? watch->stop() : 0;
      watch.emplace();
      accepted = Clock::now();
      return;
    }
    start = Clock::now();
    watch.emplace();
    look = Glib::signal_timeout().connect(
        [&] {
          if (e.import_dialog() == nullptr) return true;
          shown = Clock::now();
          return false;
        },
        1);
  });
  kit::widget<Gtk::Button>(e, "btnEditorNew").clicked();
  kit::widget<Gtk::Button>(e, "btnEditorImport").clicked();
  look.disconnect();
  const double seconds = std::chrono::duration<double>(shown - start).count() + bench::seconds_since(accepted);
  return {seconds, std::max(stall_before, watch ? watch->stop() : 0)};
}

}  // namespace

int main() {
  const kit::TemporaryHome home("kicklex-bench");
  if (!kit::start_services()) return 1;
  const Files files = make_files(home.home());
  const struct {
    const char* what;
    std::string imported, as_list;
  } kinds[] = {{"spreadsheet CSV, 3 columns", files.csv, files.list},
               {"Quizlet, 2 columns", files.quizlet, files.quizlet_list},
               {"KVTML, 100 lessons", files.kvtml, files.list}};
  std::vector<std::pair<Timing, Timing>> results;
  auto app = kit::new_game();
  app->signal_activate().connect([&] {
    game::Game& g = *app.operator->();
    kit::next_frame(kit::widget<Gtk::Window>(g, "winGame"));
    kit::widget<Gtk::ModelButton>(g, "menuEditor").clicked();
    editor::Editor& e = *g.editor_window();
    kit::next_frame(kit::widget<Gtk::Window>(e, "winEditor"));
    for (const auto& kind : kinds) {
      std::vector<double> opened, open_stall, imported, import_stall;
      for (int run = 0; run < 3; ++run) {
        const Timing open = open_list(e, kind.as_list);
        opened.push_back(open.seconds);
        open_stall.push_back(open.stall);
        const Timing import = import_file(e, kind.imported);
        imported.push_back(import.seconds);
        import_stall.push_back(import.stall);
        // What the import left is not saved: New asks, and is told not to.
        kit::widget<Gtk::Button>(e, "btnEditorNew").clicked();
        if (kit::widget<Gtk::MessageDialog>(e, "dlgEditor").get_visible())
          kit::widget<Gtk::Button>(e, "btnDialogEditorNoSave").clicked();
      }
      results.push_back({{median(opened), median(open_stall)}, {median(imported), median(import_stall)}});
    }
    app->quit();
  });
  app->run(0, nullptr);

  std::printf("%d pairs: importing against opening the same pairs as a list in the editor (median of 3)\n", PAIRS);
  std::printf("%-28s %12s %12s %8s %14s %14s\n", "", "list opened", "imported", "ratio", "stall (list)",
              "stall (import)");
  for (std::size_t i = 0; i < results.size(); ++i) {
    const auto& [open, import] = results[i];
    std::printf("%-28s %10.3f s %10.3f s %7.2fx %12.1f ms %12.1f ms\n", kinds[i].what, open.seconds, import.seconds,
                import.seconds / open.seconds, open.stall * 1000, import.stall * 1000);
  }
  return 0;
}
