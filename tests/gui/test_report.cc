// The match report through the real windows: the menu entry while there is
// something to report, the table of turns, the words to practise, and the
// CSV file that Export writes.

#include <glibmm/main.h>
#include <gtkmm/liststore.h>

#include <filesystem>

#include "../files.h"
#include "core/report.h"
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
