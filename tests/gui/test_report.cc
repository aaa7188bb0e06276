// The match report through the real windows: the menu entry while there is
// something to report, the table of turns, the words to practise, the CSV
// file that Export writes and where, the printed page, the practice list,
// and the window's looks and keys.

#include <glibmm/datetime.h>
#include <glibmm/main.h>
#include <glibmm/markup.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/liststore.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "../files.h"
#include "core/report.h"
#include "editor/editor.h"
#include "lesson.h"
#include "report/report_window.h"

namespace kicklex::test {
namespace {

using game::Game;

// Plays or builds a match and checks what its report shows, exports and prints. The first test and
// the selection test play real turns and open the report from the menu; the others feed match_of's
// invented match to shown_report, which opens a window of its own. Widgets are looked up by id and
// files are read back from temporary folders, with PDF pages turned into text by pdftotext.
// Windows live inside the function passed to with_game, so they are gone before the game is.
class Report : public Lesson {};

TEST_F(Report, FiveTurnsAreReportedWithTheWordsMissedAndExportedAsCsv) {
  with_game([](Game& app) {
    Gtk::ModelButton& entry = kit::widget<Gtk::ModelButton>(app, "menuReport");
    start_match(app, {{"the ball", "der Ball"}});
    EXPECT_FALSE(entry.get_sensitive()) << "nothing to report before the first draw";
    // Five turns: no move, a move right, no move, a move left, and the fifth
    // going on without a move yet.
    const std::vector<std::vector<guint>> moves = {{}, {GDK_KEY_Right}, {}, {GDK_KEY_Left}, {}};
    for (const auto& keys : moves) {
      draw_and_skip(app);
      // The key follows the draw, so the move belongs to the turn just drawn: right in turn 2 is
      // credited to Tigers, left in turn 4 to Lions.
      for (const guint key : keys) type_key(kit::widget<Gtk::Window>(app, "winGame"), key);
    }
    ASSERT_TRUE(entry.get_sensitive());
    entry.clicked();
    report::ReportWindow* window = app.report_window();
    // A failed ASSERT returns from the lambda at once, so the window is not dereferenced below
    // when it is null.
    ASSERT_NE(window, nullptr);
    // Each row ends with its tooltip: the pair and the team, one a line.
    EXPECT_EQ(
        rows_of(kit::widget<Gtk::ListStore>(*window, "listReportTurns")),
        (std::vector<std::string>{
            "1|" + std::to_string(app.match().turns()[0].shirt) + "|the ball|der Ball||0 : 0|the ball\nder Ball",
            "2|" + std::to_string(app.match().turns()[1].shirt) +
                "|the ball|der Ball|Tigers|0 : 0|the ball\nder Ball\nTigers",
            "3|" + std::to_string(app.match().turns()[2].shirt) + "|the ball|der Ball||0 : 0|the ball\nder Ball",
            "4|" + std::to_string(app.match().turns()[3].shirt) +
                "|the ball|der Ball|Lions|0 : 0|the ball\nder Ball\nLions",
            "5|" + std::to_string(app.match().turns()[4].shirt) + "|the ball|der Ball||0 : 0|the ball\nder Ball"}));
    EXPECT_EQ(rows_of(kit::widget<Gtk::ListStore>(*window, "listReportMissed")),
              std::vector<std::string>{"the ball|der Ball|the ball\nder Ball"})
        << "missed twice, practised once; the turn going on is not missed yet";
    EXPECT_NE(kit::widget<Gtk::Label>(*window, "lblReportScore").get_text().raw().find("Lions"), std::string::npos);

    const std::string folder = make_temporary_folder("report");
    const std::string path = folder + "/Lesson 3b.csv";
    {
      // The answerer has to exist before the click that opens the dialog, and the block ends its
      // life before anything else is clicked.
      kit::DialogAnswerer answerer(kit::Answer::choose(path));
      kit::widget<Gtk::Button>(*window, "btnReportExport").clicked();
    }
    ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(path); }));
    const std::string csv = read_file(path);
    // The file starts with the UTF-8 byte order mark. A hex escape in C++ takes in as many hex
    // digits as follow it; the T of "Turn" is none, so the last escape ends at BF.
    const std::string head = "\xEF\xBB\xBFTurn,Shirt,Asked,Answer,Answered by,Lions,Tigers\r\n";
    EXPECT_EQ(csv.substr(0, head.size()), head) << csv;
    // The search starts at the comma after the shirt number, which this test does not fix
    // beforehand. One move is no goal, hence 0,0 at the end.
    EXPECT_NE(csv.find(",the ball,der Ball,Tigers,0,0\r\n"), std::string::npos) << csv;
    // Six line ends for six lines also means that the last row is closed by one.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6) << "a header and five turns";

    // Printed to a PDF file: one page with the teams, the score and the words.
    const std::string pdf = folder + "/report.pdf";
    window->print(pdf);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = folder + "/report.txt";
    // Needs pdftotext on the machine. Any exit status but 0 stops the test here, before it reads a
    // text file that may not exist.
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
    const std::string printed = read_file(text);
    const std::string today = Glib::DateTime::create_now_local().format("%Y-%m-%d").raw();
    // The braces deduce to a list of one type, so the date is passed as a C string like the
    // literals around it.
    for (const std::string shown :
         {"Match Report", "Lions", "Tigers", "Words to Practise", "the ball", "der Ball", today.c_str()})
      EXPECT_NE(printed.find(shown), std::string::npos) << shown << " in\n" << printed;
    // pdftotext may put blanks or line breaks between the parts of the score line. With them taken
    // out, "Lions 0 : 0 Tigers" is found however it was laid out. The cast is needed because
    // isspace is undefined for negative values, which the bytes of non-ASCII letters can be.
    std::string squeezed = printed;
    std::erase_if(squeezed, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    EXPECT_NE(squeezed.find("Lions0:0Tigers"), std::string::npos) << printed;
    // pdftotext closes a page with a form feed, so their number is the number of pages.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 1) << "one page";

    // Practised in the editor: a new list, not saved, with the missed pair
    // in a unit named for the day.
    kit::widget<Gtk::Button>(*window, "btnReportPractise").clicked();
    editor::Editor* editor = app.editor_window();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(rows_of(kit::widget<Gtk::ListStore>(*editor, "listEditorUnits")),
              std::vector<std::string>{"FALSE|Unit Practise " + today + "|Practise " + today});
    // "the ball|der Ball" is 8 + 1 + 8 = 17 characters; the row's further columns are left out of
    // the comparison. With an empty list, at() throws instead of reading past the end.
    EXPECT_EQ(rows_of(kit::widget<Gtk::ListStore>(*editor, "listEditorVocabulary")).at(0).substr(0, 17),
              "the ball|der Ball");
    EXPECT_EQ(kit::widget<Gtk::Label>(*editor, "lblEditorFileName").get_text(), "\u2022 Untitled List")
        << "marked as not saved";
    EXPECT_TRUE(editor->ask_before_closing()) << "the list has changes to save";
    kit::widget<Gtk::MessageDialog>(*editor, "dlgEditor").hide();

    // An abort keeps the report; the next match's set-up ends it.
    app.match().reset();
    EXPECT_TRUE(entry.get_sensitive());
    start_match(app);
    EXPECT_FALSE(entry.get_sensitive());
    std::filesystem::remove_all(folder);
  });
}

// A match of `count` turns between Lions and Tigers on 18 December 2026:
// every turn shows its pair, every third is missed, the others go to either
// side, and now and then a goal falls.
report::MatchReport match_of(std::size_t count, const std::string& list = {}) {
  // The values go by position, the list fourth and the day fifth. Both scores start at 0 and are
  // set from the last turn once the loop is done.
  report::MatchReport match{{"Lions", "#c01c28", 0}, {"Tigers", "#1c71d8", 0}, {}, list, "2026-12-18", {}, {}};
  for (std::size_t i = 0; i < count; ++i) {
    core::TurnRecord turn;
    // One minute lies between turns. The index is widened before it is multiplied.
    turn.time = 1797580800 + static_cast<std::int64_t>(i) * 60;
    // Shirts run from 1 to 9 and start over: index 8 gives 9, index 9 gives 1.
    turn.shirt = static_cast<int>(i % 9) + 1;
    turn.shown = true;
    turn.pair = {"vocable " + std::to_string(i + 1), "translation " + std::to_string(i + 1)};
    // Remainder 0 moves left, 1 right, and 2 leaves the moves empty. Since the turn is shown and
    // ended, that makes it a missed one: in a match of 6, the indexes 2 and 5.
    if (i % 3 != 2) turn.moves = {i % 3 == 0 ? core::Direction::left : core::Direction::right};
    // The scores only ever rise and stop at 9. In 300 turns the last index is 299, which gives 299
    // / 37 = 8 and 299 / 53 = 5, so the match ends 8 : 5.
    turn.score_a = std::min(9, static_cast<int>(i / 37));
    turn.score_b = std::min(9, static_cast<int>(i / 53));
    turn.ended = true;
    match.turns.push_back(turn);
  }
  // back() on an empty vector is undefined, so a match of no turns gets 0 : 0 here.
  match.team_a.score = match.turns.empty() ? 0 : match.turns.back().score_a;
  match.team_b.score = match.turns.empty() ? 0 : match.turns.back().score_b;
  return match;
}

// The report window over the main window, on show at 1024 × 768.
std::unique_ptr<report::ReportWindow> shown_report(Game& app, report::MatchReport match) {
  // The caller owns the window and must let go of it before the main window it stands over is
  // gone.
  auto window = std::make_unique<report::ReportWindow>(kit::widget<Gtk::Window>(app, "winGame"), std::move(match));
  window->show();
  resize(kit::widget<Gtk::Window>(*window, "winReport"), 1024, 768);
  return window;
}

TEST_F(Report, ThreeHundredTurnsAreNumberedWithoutTheNumbersRunningTogether) {
  with_game([](Game& app) {
    const report::MatchReport match = match_of(300);
    // The match is passed as a copy, because the same turns are drawn again below to get the
    // places of the numbers.
    const auto window = shown_report(app, match);
    Gtk::DrawingArea& chart = kit::widget<Gtk::DrawingArea>(*window, "drawReportChart");
    const int width = chart.get_allocated_width(), height = chart.get_allocated_height();
    ASSERT_GT(width, 600);

    // The chart as the window draws it, and the numbers it places at that size.
    const auto drawn = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    gtk_widget_draw(GTK_WIDGET(chart.gobj()), Cairo::Context::create(drawn)->cobj());
    Gdk::RGBA ink;
    ink.set_rgba(0, 0, 0);
    // This second drawing is wanted only for the labels it returns. It has its own surface, so
    // that the ink counted later is the window's alone.
    const auto scratch = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, height);
    const std::vector<report::AxisLabel> labels =
        report::draw_score_chart(Cairo::Context::create(scratch), width, height, match, ink);
    // At least five numbers rule out a step too wide: steps of 100 would give just 100, 200 and
    // 300.
    ASSERT_GE(labels.size(), 5u);
    EXPECT_GE(labels.back().turn, 250u) << "the numbers go along the whole axis";
    // The first number equals the step, so the axis counts 20, 40, 60 and so on and does not begin
    // at 1.
    const std::size_t step = labels.front().turn;
    for (std::size_t i = 1; i < labels.size(); ++i) {
      EXPECT_EQ(labels[i].turn, labels[i - 1].turn + step);
      EXPECT_GE(labels[i].left, labels[i - 1].left + labels[i - 1].width + 4)
          << labels[i - 1].turn << " and " << labels[i].turn << " touch";
    }
    EXPECT_TRUE(step == 10 || step == 20 || step == 50) << step;

    // Under the axis, the ink stands in as many separate patches as there
    // are numbers, each within its number's place.
    cairo_surface_flush(drawn->cobj());
    // A pixel takes four bytes, with alpha in the fourth on a little-endian machine, and anything
    // but 0 there is ink. Rows are a stride apart, which may be more than width * 4.
    const unsigned char* data = drawn->get_data();
    std::vector<bool> inked(static_cast<std::size_t>(width));
    // Only the lowest 20 rows count, the strip with the numbers. A column is inked if one pixel in
    // it is.
    for (int y = height - 20; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (data[y * drawn->get_stride() + x * 4 + 3] != 0) inked[static_cast<std::size_t>(x)] = true;
    std::vector<std::pair<int, int>> patches;
    for (int x = 0; x < width; ++x) {
      if (!inked[static_cast<std::size_t>(x)]) continue;
      // Gaps between the digits of one number are bridged, gaps between numbers are not. A label
      // at 100 with width 18 ends in column 117 and the next starts at 122 or later: 122 - 117 =
      // 5, a new patch.
      if (!patches.empty() && x - patches.back().second <= 4)
        patches.back().second = x;
      else
        patches.push_back({x, x});
    }
    // The sizes must agree before the loop uses one index for both lists.
    ASSERT_EQ(patches.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_GE(patches[i].first, labels[i].left - 1) << labels[i].turn;
      EXPECT_LE(patches[i].second, labels[i].left + labels[i].width + 1) << labels[i].turn;
    }
  });
}

TEST_F(Report, LongWordsAreCutShortWithTheWholeInATooltipAndTheTableStaysInView) {
  with_game([](Game& app) {
    report::MatchReport match = match_of(6);
    // The angle brackets are there for the tooltip, which is markup and would break on them
    // unescaped.
    std::string long_vocable = "the <longest> word";
    while (long_vocable.size() < 200) long_vocable += " and another word";
    const std::string long_translation = "das " + std::string(150, 'W') + "ort";
    match.turns[2].pair = {long_vocable, long_translation};  // missed
    const auto window = shown_report(app, match);
    // The window's content, without the shadow around it, stays on the screen.
    EXPECT_LE(kit::widget<Gtk::Window>(*window, "winReport").get_child()->get_allocated_width(), 1024);
    // The changed turn has index 2, so it is row 2 among the turns. It is also the first missed
    // one, hence row 0 in the other table, where the vocable comes first.
    struct Table {
      Gtk::TreeView* tree;
      int row, column;  // of the long vocable
    } tables[] = {{&kit::widget<Gtk::TreeView>(*window, "treeReportTurns"), 2, 2},
                  {&kit::widget<Gtk::TreeView>(*window, "treeReportMissed"), 0, 0}};
    for (const Table& table : tables) {
      SCOPED_TRACE(table.tree->get_name());
      Gtk::TreeView& tree = *table.tree;
      // No column beyond the table's right edge: nothing to scroll sideways.
      const auto sideways = tree.get_hadjustment();
      // The adjustment's upper is the width of the content and its page size the width in view;
      // one pixel is allowed for rounding.
      EXPECT_LE(sideways->get_upper(), sideways->get_page_size() + 1);
      for (Gtk::TreeViewColumn* column : tree.get_columns()) {
        EXPECT_GT(column->get_width(), 0);
        EXPECT_LE(column->get_x_offset() + column->get_width(), static_cast<int>(sideways->get_page_size()) + 1)
            << column->get_title();
      }
      // The long vocable shows as much as its column has room for, with "…".
      Gtk::TreeViewColumn& column = *tree.get_column(table.column);
      // Measured in the tree's own font, the whole text must be wider than the column, or the
      // check for the cut would prove nothing.
      const auto layout = tree.create_pango_layout(long_vocable);
      int text_width = 0, text_height = 0;
      layout->get_pixel_size(text_width, text_height);
      EXPECT_LT(column.get_width(), text_width);
      const auto* cell = dynamic_cast<Gtk::CellRendererText*>(column.get_cells().front());
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->property_ellipsize().get_value(), Pango::ELLIPSIZE_END);
      // Its tooltip holds the whole pair.
      const int tooltip = tree.get_tooltip_column();
      // The tooltip column is -1 if none is set, and get_value must not be called with that.
      ASSERT_GE(tooltip, 0);
      Glib::ustring markup;
      tree.get_model()->children()[table.row]->get_value(tooltip, markup);
      EXPECT_NE(markup.raw().find(Glib::Markup::escape_text(long_vocable).raw()), std::string::npos) << markup;
      EXPECT_NE(markup.raw().find(long_translation), std::string::npos) << markup;
    }
  });
}

TEST_F(Report, NothingIsSelectedWhenTheReportOpens) {
  with_game([](Game& app) {
    start_match(app, {{"the ball", "der Ball"}});
    // The third draw ends the second turn, so two misses of one pair stand in the report. Both
    // tables have a row that could be selected.
    for (int turn = 0; turn < 3; ++turn) draw_and_skip(app);
    kit::widget<Gtk::ModelButton>(app, "menuReport").clicked();
    report::ReportWindow* window = app.report_window();
    ASSERT_NE(window, nullptr);
    wait_for_layout(kit::widget<Gtk::Window>(*window, "winReport"));
    for (Gtk::TreeView* tree : {&kit::widget<Gtk::TreeView>(*window, "treeReportTurns"),
                                &kit::widget<Gtk::TreeView>(*window, "treeReportMissed")}) {
      EXPECT_EQ(tree->get_selection()->count_selected_rows(), 0) << tree->get_name();
      EXPECT_FALSE(tree->has_focus()) << tree->get_name();
    }
  });
}

TEST_F(Report, EscapeAndCtrlWCloseTheReport) {
  struct Case {
    const char* name;
    guint key;
    GdkModifierType modifiers;
  } cases[] = {{"Escape", GDK_KEY_Escape, GdkModifierType(0)}, {"Ctrl+W", GDK_KEY_w, GDK_CONTROL_MASK}};
  with_game([&](Game& app) {
    for (const Case& c : cases) {
      // A key that works closes the window, so a fresh one is opened for the next case.
      const auto window = shown_report(app, match_of(4));
      ASSERT_TRUE(window->is_visible());
      type_key(kit::widget<Gtk::Window>(*window, "winReport"), c.key, c.modifiers);
      EXPECT_FALSE(window->is_visible()) << c.name;
    }
    const auto window = shown_report(app, match_of(4));
    type_key(kit::widget<Gtk::Window>(*window, "winReport"), GDK_KEY_w);
    EXPECT_TRUE(window->is_visible()) << "W alone leaves it open";
  });
}

// A word of a page as pdftotext places it, in points from the page's top.
struct PrintedWord {
  std::string text;
  double left, top, bottom;
};

// Sets page_height to the first page's height, or to 0 if no page is found, which the caller has
// to check. The function returns a value, so it can use EXPECT but not ASSERT.
std::vector<PrintedWord> printed_words(const std::string& pdf, double& page_height) {
  const std::string html = pdf + ".html";
  EXPECT_EQ(std::system(("pdftotext -bbox '" + pdf + "' '" + html + "'").c_str()), 0);
  const std::string text = read_file(html);
  std::smatch page;
  // The pattern contains a bracket followed by a quote, which would end a plain raw string; the
  // delimiter "re" prevents that.
  page_height = std::regex_search(text, page, std::regex(R"re(<page width="[0-9.]+" height="([0-9.]+)")re"))
                    ? std::stod(page[1])
                    : 0;
  std::vector<PrintedWord> words;
  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
  // The iterators point into text, so it has to outlive the loop. The groups are left, top, bottom
  // and word, while the struct wants the word first.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({(*it)[4], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
  return words;
}

TEST_F(Report, ThePrintedPageHasTheDayTheListAKeyToTheLinesAndFillsThePage) {
  const std::string folder = make_temporary_folder("report-page");
  with_game([&](Game& app) {
    const auto window = shown_report(app, match_of(12, "/lessons/Lesson 3b.csv"));
    const std::string pdf = folder + "/report.pdf";
    window->print(pdf);
    double height = 0;
    const std::vector<PrintedWord> words = printed_words(pdf, height);
    ASSERT_GT(height, 500);
    // Compares whole words and keeps their order in pdftotext's output, which the indexes 0 and 1
    // below rely on.
    auto all = [&](const std::string& text) {
      std::vector<PrintedWord> found;
      std::copy_if(words.begin(), words.end(), std::back_inserter(found),
                   [&](const PrintedWord& word) { return word.text == text; });
      return found;
    };
    EXPECT_EQ(all("2026-12-18").size(), 1u);
    // The file name has a space, so pdftotext gives it as two words; the second is looked for.
    ASSERT_EQ(all("3b.csv").size(), 1u);
    EXPECT_EQ(all("3b.csv")[0].top, all("2026-12-18")[0].top) << "the list beside the day";
    // Each team in the score line and again in the key, which stands
    // below the chart, well down the page, both names in one line.
    const std::vector<PrintedWord> lions = all("Lions"), tigers = all("Tigers");
    ASSERT_EQ(lions.size(), 2u);
    ASSERT_EQ(tigers.size(), 2u);
    // Tops are measured downwards from the page's upper edge, so a larger value stands lower.
    EXPECT_GT(lions[1].top, height / 2);
    EXPECT_NEAR(lions[1].top, tigers[1].top, 1);
    EXPECT_GT(tigers[1].left, lions[1].left);
    // The words to practise come under the key and reach far down.
    const std::vector<PrintedWord> heading = all("Practise");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_GT(heading[0].top, lions[1].bottom);
    double lowest = 0;
    for (const PrintedWord& word : words) lowest = std::max(lowest, word.bottom);
    // On a page 842 points high, the lowest word has to end below 631.5.
    EXPECT_GT(lowest, height * 3 / 4) << "the page is filled, not its upper part";
    EXPECT_LT(lowest, height);
  });
  // Stands outside the lambda, so the folder goes even when an ASSERT in there has ended it early.
  std::filesystem::remove_all(folder);
}

TEST_F(Report, ExportProposesTheDayAndTheTeamsBesideTheListAndSaysWhereItSaved) {
  struct Case {
    const char *team_a, *team_b, *name;
  } cases[] = {
      {"Lions", "Tigers", "2026-12-18 Lions\u2013Tigers.csv"},
      {"6/b", "Tab\there", "2026-12-18 6_b\u2013Tab_here.csv"},
  };
  const std::string folder = make_temporary_folder("report-export");
  const std::string list = folder + "/animals.csv";
  write_file(list, "1,cat,Katze\n");
  with_game([&](Game& app) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      report::MatchReport match = match_of(5, list);
      match.team_a.name = c.team_a;
      match.team_b.name = c.team_b;
      const auto window = shown_report(app, match);
      EXPECT_FALSE(kit::widget<Gtk::Label>(*window, "lblReportSaved").get_visible());
      const std::string saved = folder + "/" + c.name;
      DialogAnswerer answerer(Answer::accept_proposal(saved));
      kit::widget<Gtk::Button>(*window, "btnReportExport").clicked();
      EXPECT_EQ(answerer.seen().file_name, c.name);
      EXPECT_EQ(answerer.seen().folder, folder);
      ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(saved); }));
      EXPECT_NE(read_file(saved).find("vocable 5"), std::string::npos);
      ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::Label>(*window, "lblReportSaved").get_visible(); }));
      EXPECT_EQ(kit::widget<Gtk::Label>(*window, "lblReportSaved").get_text(),
                "Saved as \u201c" + std::string(c.name) + "\u201d in " + folder + ".");
    }
  });
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kicklex::test
