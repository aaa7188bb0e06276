// The editor window with units of every size, driven as a user drives it:
// switching between units of 10, 1,000, 10,000 and 100,000 pairs both ways,
// typing into a cell, the unsaved-changes check and saving. Each figure is
// the median of several runs and counts until the window has handled every
// event the action caused (re-layout and drawing included). The baseline,
// measured in the same run: filling a bare Gtk::ListStore of the grid's
// columns with the same rows, without a view.
//     tests/with_display.sh build/bench/editor

#include "editor/editor.h"

#include <glibmm/main.h>
#include <gtkmm/liststore.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/preferences.h"
#include "editor/list_document.h"
#include "game/game.h"
#include "kit/dialogs.h"
#include "kit/events.h"
#include "kit/game.h"
#include "kit/home.h"
#include "list/vocabulary.h"
#include "start.h"

using namespace kicklex;

namespace {

using Clock = std::chrono::steady_clock;

// Ten pairs is the unit that `run` switches away to; the others are measured against it. The order
// matters: `run` divides the 100,000 figure by the 1,000 one, so 1'000 has to come first. The sum,
// 10 + 1,000 + 10,000 + 100,000 = 111,010 pairs, is written out by hand in `main`'s first printed
// line and has to follow a change here.
const int SIZES[] = {10, 1'000, 10'000, 100'000};

// Used for writing the list and for finding the row in `select_unit`, so both sides agree on the
// text.
std::string unit_name(int size) { return "Unit " + std::to_string(size); }

std::string make_list(const std::string& folder) {
  const std::string path = folder + "/sizes.csv";
  std::ofstream out(path, std::ios::binary);
  for (const int size : SIZES)
    for (int i = 0; i < size; ++i) out << unit_name(size) << ",vocable " << i << ",translation " << i << "\n";
  return path;
}

// The median of `runs` timings of `action`, in seconds; `before` runs
// untimed ahead of each.
double median(
    int runs, const std::function<void()>& action, const std::function<void()>& before = [] {}) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    before();
    // Drains what `before` left queued, so that its layout and drawing are not charged to the
    // action.
    kit::flush_events();
    const auto start = Clock::now();
    action();
    // Inside the timed span on purpose: the handlers only queue re-layout and drawing, and without
    // this the figure would miss them.
    kit::flush_events();
    times.push_back(bench::seconds_since(start));
  }
  std::sort(times.begin(), times.end());
  // With an odd count this is the true middle: 7 runs give index 3, 3 runs index 1. An even count
  // would take the upper of the two middle values, and `runs` must be at least 1.
  return times[times.size() / 2];
}

double bare_fill(int size, int runs) {
  // The texts are built once, ahead of the timing, so the baseline pays for converting and storing
  // them but not for composing them.
  const std::vector<std::string> vocables = [&] {
    std::vector<std::string> texts;
    for (int i = 0; i < size; ++i) texts.push_back("vocable " + std::to_string(i));
    return texts;
  }();
  Gtk::TreeModelColumnRecord columns;
  Gtk::TreeModelColumn<Glib::ustring> first, second;
  // The order of adding fixes the column numbers, 0 and 1, which `set_value` uses below.
  columns.add(first);
  columns.add(second);
  return median(runs, [&] {
    // Each run fills a new store, which is released when the lambda ends, so freeing the rows
    // counts in the baseline too.
    const auto store = Gtk::ListStore::create(columns);
    for (const std::string& vocable : vocables) {
      const Gtk::TreeRow row = *store->append();
      row.set_value(0, Glib::ustring(vocable));
      row.set_value(1, Glib::ustring(vocable));
    }
  });
}

// Switches units by moving the cursor of the unit list, looking the row up by its name and not by
// its position. The unit must be in the opened list: the search result goes to `get_path` without
// a check for the end.
void select_unit(editor::Editor& e, int size) {
  const auto rows = kit::widget<Gtk::ListStore>(e, "listEditorUnits").children();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const Gtk::TreeRow& r) {
    return r.get_value(list::unit_row().unit) == unit_name(size);
  });
  kit::widget<Gtk::TreeView>(e, "treeEditorUnits")
      .set_cursor(kit::widget<Gtk::ListStore>(e, "listEditorUnits").get_path(row),
                  kit::widget<Gtk::TreeViewColumn>(e, "treecolEditorUnits"), false);
}

// Emits the signal GTK sends when a cell's edit is finished, with the row as a path string counted
// from 0 and the new text. No entry is opened, so only the handling of the finished edit is
// measured.
void type_into(editor::Editor& e, int row) {
  g_signal_emit_by_name(kit::widget<Gtk::CellRendererText>(e, "celltxtEditorVocable").gobj(), "edited",
                        std::to_string(row).c_str(), "typed");
}

void print_row(const char* what, double seconds, const char* remark = "") {
  std::printf("  %-44s %9.2f ms  %s\n", what, seconds * 1000, remark);
}

// The options popover with a list of 10,000 units of five pairs.
void run_popover(game::Game& g, const std::string& folder) {
  const std::string path = folder + "/units.csv";
  {
    // The braces close the stream, and so write out its buffer, before anything reads the file.
    std::ofstream out(path, std::ios::binary);
    for (int unit = 0; unit < 10'000; ++unit)
      for (int i = 0; i < 5; ++i) out << "Lesson " << unit << ",word " << i << ",Wort " << i << "\n";
  }
  std::printf("The options popover with 10,000 units (median)\n");
  // Opened again once the last closing has ended, as by a user.
  const auto open_popover = [&] {
    return median(
        5, [&] { kit::widget<Gtk::Button>(g, "btnGame").clicked(); },
        [&] {
          kit::widget<Gtk::Popover>(g, "popOptions").popdown();
          kit::run_main_loop_for(std::chrono::milliseconds(300));
        });
  };
  app::preferences.set_default_file("");
  print_row("opening it without a list (for comparison)", open_popover());
  print_row("the list's reading alone (for comparison)", median(5, [&] { core::read_vocabulary_file(path); }));
  app::preferences.set_default_file(path);
  print_row("opening it (the list read and shown)", open_popover());
  // The popover is still open here: `median` runs `before` ahead of each run but not after the
  // last, so the last opening is not followed by a closing.
  print_row("ticking all", median(5, [&] { kit::widget<Gtk::Button>(g, "btnListSelectAll").clicked(); }));
  print_row("clearing", median(5, [&] { kit::widget<Gtk::Button>(g, "btnListDeselectAll").clicked(); }));
  // Each run starts from the opposite end, reached untimed, so that every jump crosses the whole
  // list.
  print_row("to the bottom", median(
                                 5, [&] { kit::widget<Gtk::Button>(g, "btnListBottom").clicked(); },
                                 [&] { kit::widget<Gtk::Button>(g, "btnListTop").clicked(); }));
  print_row("to the top", median(
                              5, [&] { kit::widget<Gtk::Button>(g, "btnListTop").clicked(); },
                              [&] { kit::widget<Gtk::Button>(g, "btnListBottom").clicked(); }));
  kit::widget<Gtk::Popover>(g, "popOptions").popdown();
}

void run(editor::Editor& e) {
  std::printf("Switching units (median; away = to the unit of 10 pairs)\n");
  std::printf("  %-9s %10s %10s %10s %12s %12s\n", "pairs", "to", "away", "bare fill", "to/bare", "away/bare");
  double slowest_1000 = 0, slowest_100000 = 0;
  for (const int size : SIZES) {
    if (size == 10) continue;
    const int runs = size >= 100'000 ? 3 : 7;
    // The untimed step puts the grid on the other unit first; otherwise the second run would
    // select the unit already shown. The way back below swaps the two steps.
    const double to = median(
        runs, [&] { select_unit(e, size); }, [&] { select_unit(e, 10); });
    const double away = median(
        runs, [&] { select_unit(e, 10); }, [&] { select_unit(e, size); });
    const double bare = bare_fill(size, runs);
    std::printf("  %-9d %8.2f ms %7.2f ms %7.2f ms %11.2fx %11.2fx\n", size, to * 1000, away * 1000, bare * 1000,
                to / bare, away / bare);
    if (size == 1'000) slowest_1000 = std::max(to, away);
    // The last ratio shows how the cost grows: the unit is 100 times larger, so about 100x means
    // growth in line with the size.
    if (size == 100'000) {
      slowest_100000 = std::max(to, away);
      std::printf("  100,000 pairs: slower switch %.3f s = %.2fx the bare fill; %.0fx the 1,000 figure\n",
                  slowest_100000, slowest_100000 / bare, slowest_100000 / slowest_1000);
    }
  }

  std::printf("Typing into a cell (median)\n");
  for (const int size : {10, 100'000}) {
    select_unit(e, size);
    // The middle row, counted from 0: row 5 of 10, row 50,000 of 100,000.
    const int row = size / 2;
    print_row(("unit of " + std::to_string(size) + " pairs").c_str(), median(7, [&] { type_into(e, row); }));
  }

  std::printf("The unsaved-changes check on 1,000,000 pairs (median)\n");
  // The grid must not sync its unit into the list measured here.
  kit::widget<Gtk::Window>(e, "winEditor").hide();
  kit::flush_events();
  editor::ListDocument& document = editor::the_list();
  document.voc_units.clear();
  document.unit_names.clear();
  for (int unit = 0; unit < 10; ++unit) {
    const std::string name = "Big " + std::to_string(unit);
    // A unit lives in two places, its name in `unit_names` and its pairs in `voc_units`, so both
    // are filled under the same name.
    document.unit_names.push_back(name);
    auto& pairs = document.voc_units[name];
    for (int i = 0; i < 100'000; ++i)
      pairs.push_back({"vocable " + std::to_string(i), "translation " + std::to_string(i)});
  }
  auto start = Clock::now();
  document.voc_units_orig = document.voc_units;
  print_row("taking the snapshot", bench::seconds_since(start));
  // Starts as true so that only a check that returned false clears the mark; afterwards it holds
  // the last run's answer.
  bool changed = true;
  const double unchanged = median(7, [&] { changed = document.check_vocabulary_list_changed(); });
  print_row("no change", unchanged, changed ? "WRONG: a change" : "");
  // The last pair of the last unit filled, so a comparison going through in that order meets the
  // difference only at the very end.
  document.voc_units["Big 9"].back().translation = "changed";
  const double last_changed = median(7, [&] { changed = document.check_vocabulary_list_changed(); });
  print_row("the last pair changed", last_changed, changed ? "" : "WRONG: no change");

  std::printf("Saving 1,000,000 pairs\n");
  // Keeps the folder and changes only the file name, so saving leaves the opened list's file
  // alone.
  document.voc_file_path = std::filesystem::path(document.voc_file_path).parent_path() / "saved.csv";
  start = Clock::now();
  kit::widget<Gtk::Button>(e, "btnEditorSave").clicked();
  print_row("Save", bench::seconds_since(start),
            document.check_vocabulary_list_changed() ? "WRONG: still unsaved" : "");
}

}  // namespace

int main() {
  const kit::TemporaryHome home("kicklex-bench");
  if (!kit::start_services()) return 1;
  const std::string path = make_list(home.home());

  auto app = kit::new_game();
  app->signal_activate().connect([&] {
    game::Game& g = *app.operator->();
    g.main_window().build_popovers();  // as they are right after the first frame
    kit::widget<Gtk::ModelButton>(g, "menuEditor").clicked();
    editor::Editor& e = *g.editor_window();
    Clock::time_point answered;
    kit::DialogAnswerer answerer(kit::Answer::choose(path));
    // Set before the click, because the dialog is answered while `clicked()` runs; the time then
    // starts at the answer and leaves out showing the dialog.
    answerer.on_answer([&](const kit::SeenDialog&) { answered = Clock::now(); });
    kit::widget<Gtk::Button>(e, "btnEditorOpen").clicked();
    std::printf("Opening the list (four units, 111,010 pairs): %.3f s\n", bench::seconds_since(answered));
    // Needs the list opened above, whose units it selects by name, and ends by replacing the
    // document's contents with its own million pairs.
    run(e);
    run_popover(g, home.home());
    app->quit();
  });
  app->run(0, nullptr);
  return 0;
}
