// The match report through the real windows: the menu entry while there is
// something to report, the table of turns, the words to practise, the CSV
// file that Export writes, the printed page, and the practice list.

#include <glibmm/datetime.h>
#include <glibmm/main.h>
#include <gtkmm/liststore.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "../files.h"
#include "core/report.h"
#include "editor/editor.h"
#include "lesson.h"
#include "report/report_window.h"

namespace kicklex::test {
namespace {

using game::Game;

class Report : public Lesson {};

// The rows of a list store, each as its columns' texts joined by "|".
std::vector<std::string> rows_of(const Glib::RefPtr<Gtk::ListStore>& list) {
  GtkTreeModel* model = GTK_TREE_MODEL(list->gobj());
  std::vector<std::string> rows;
  GtkTreeIter iter;
  for (bool more = gtk_tree_model_get_iter_first(model, &iter); more; more = gtk_tree_model_iter_next(model, &iter)) {
    std::string text;
    for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column) {
      GValue value = G_VALUE_INIT, as_text = G_VALUE_INIT;
      gtk_tree_model_get_value(model, &iter, column, &value);
      g_value_init(&as_text, G_TYPE_STRING);
      g_value_transform(&value, &as_text);
      const char* shown = g_value_get_string(&as_text);
      text += (column ? "|" : "") + std::string(shown ? shown : "");
      g_value_unset(&as_text);
      g_value_unset(&value);
    }
    rows.push_back(text);
  }
  return rows;
}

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
      for (const guint key : keys) type_key(kit::widget<Gtk::Window>(app, "winGame"), key);
    }
    ASSERT_TRUE(entry.get_sensitive());
    entry.clicked();
    report::ReportWindow* window = app.report_window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rows_of(window->listReportTurns),
              (std::vector<std::string>{
                  "1|" + std::to_string(app.match().turns()[0].shirt) + "|the ball|der Ball||0 : 0",
                  "2|" + std::to_string(app.match().turns()[1].shirt) + "|the ball|der Ball|Tigers|0 : 0",
                  "3|" + std::to_string(app.match().turns()[2].shirt) + "|the ball|der Ball||0 : 0",
                  "4|" + std::to_string(app.match().turns()[3].shirt) + "|the ball|der Ball|Lions|0 : 0",
                  "5|" + std::to_string(app.match().turns()[4].shirt) + "|the ball|der Ball||0 : 0"}));
    EXPECT_EQ(rows_of(window->listReportMissed), std::vector<std::string>{"the ball|der Ball"})
        << "missed twice, practised once; the turn going on is not missed yet";
    EXPECT_NE(window->lblReportScore->get_text().raw().find("Lions"), std::string::npos);

    const std::string folder = make_temporary_folder("report");
    const std::string path = folder + "/Lesson 3b.csv";
    {
      kit::DialogAnswerer answerer(kit::Answer::choose(path));
      window->btnReportExport->clicked();
    }
    ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(path); }));
    const std::string csv = read_file(path);
    const std::string head = "\xEF\xBB\xBFTurn,Shirt,Asked,Answer,Answered by,Lions,Tigers\r\n";
    EXPECT_EQ(csv.substr(0, head.size()), head) << csv;
    EXPECT_NE(csv.find(",the ball,der Ball,Tigers,0,0\r\n"), std::string::npos) << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6) << "a header and five turns";

    // Printed to a PDF file: one page with the teams, the score and the words.
    const std::string pdf = folder + "/report.pdf";
    window->print(pdf);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = folder + "/report.txt";
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
    const std::string printed = read_file(text);
    for (const char* shown : {"Match Report", "Lions", "Tigers", "Words to Practise", "the ball", "der Ball"})
      EXPECT_NE(printed.find(shown), std::string::npos) << shown << " in\n" << printed;
    std::string squeezed = printed;
    std::erase_if(squeezed, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    EXPECT_NE(squeezed.find("Lions0:0Tigers"), std::string::npos) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 1) << "one page";

    // Practised in the editor: a new list, not saved, with the missed pair
    // in a unit named for the day.
    window->btnReportPractise->clicked();
    editor::Editor* editor = app.editor_window();
    ASSERT_NE(editor, nullptr);
    const std::string today = Glib::DateTime::create_now_local().format("%Y-%m-%d").raw();
    EXPECT_EQ(rows_of(editor->listEditorUnits),
              std::vector<std::string>{"FALSE|Unit Practise " + today + "|Practise " + today});
    EXPECT_EQ(rows_of(editor->listEditorVocabulary).at(0).substr(0, 17), "the ball|der Ball");
    EXPECT_EQ(editor->lblEditorFileName->get_text(), "Untitled List");
    EXPECT_TRUE(editor->ask_before_closing()) << "the list has changes to save";
    editor->dlgEditor->hide();

    // An abort keeps the report; the next match's set-up ends it.
    app.match().reset();
    EXPECT_TRUE(entry.get_sensitive());
    start_match(app);
    EXPECT_FALSE(entry.get_sensitive());
    std::filesystem::remove_all(folder);
  });
}

}  // namespace
}  // namespace kicklex::test
