// Quitting, the about dialog and the manual, driven through the real menu
// entries and the real modal dialogs.

#include <glibmm/convert.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/language.h"
#include "app/locations.h"
#include "core/text.h"
#include "game/game.h"
#include "support.h"

namespace kicklex::test {
namespace {

using game::Game;

// What the quit road left behind.
struct Outcome {
  // Takes run_game's return value, so it is known only once the main loop has ended; the fields
  // read from the widgets are filled while it still runs.
  bool quit = false;
  bool saved = false;
  bool window_alive = false;
  // Stays false when the window was destroyed, since there is then no label left to ask.
  bool game_still_running = false;
  SeenDialog dialog;
};

enum class Road { menu, close_window };

// Runs the program, asks it to quit by `road` and answers the question, if
// any, with `answer`.
Outcome quit_by(Road road, bool game_running, Answer answer) {
  std::filesystem::create_directories(app::CONFIG_DIR);
  // Saved, the names come back sorted and the list that is gone is dropped.
  write_file(app::TEAMS_FILE, "Zebras\nBears\n");
  // Both files are seeded before the app is made, with content that a save would change, so files
  // found unchanged mean that nothing was written.
  write_file(app::VOC_LISTS_FILE, "/earlier/list.csv\n");

  auto app = new_game();
  Outcome outcome;
  bool window_destroyed = false;
  outcome.quit = run_game(app, [&] {
    // The handler captures nothing, so that it converts to a C function pointer; the flag travels
    // as the user data. The flag lives outside the lambda because the window may go after the
    // lambda has returned.
    g_signal_connect(kit::widget<Gtk::Window>(*app.operator->(), "winGame").gobj(), "destroy",
                     G_CALLBACK(+[](GtkWidget*, gpointer flag) { *static_cast<bool*>(flag) = true; }),
                     &window_destroyed);
    if (game_running) start_match(*app.operator->());
    DialogAnswerer answerer(answer);
    if (road == Road::menu)
      kit::widget<Gtk::ModelButton>(*app.operator->(), "menuQuit").clicked();
    else
      kit::widget<Gtk::Window>(*app.operator->(), "winGame").close();
    // Closing the window reaches the question through the window manager's
    // delete event, which GTK delivers from the main loop.
    wait_until([&] { return answerer.seen().seen || window_destroyed; }, 1000);
    // The wait above ends as soon as the question is seen. What the answer sets off, such as the
    // window's destruction, may still be queued and has to run before the flag is read.
    flush_events();
    outcome.dialog = answerer.seen();
    if (!window_destroyed)
      outcome.game_still_running = !kit::widget<Gtk::Label>(*app.operator->(), "lblGame").get_visible();
  });
  outcome.window_alive = !window_destroyed;
  // Both files must have changed: "Zebras, Bears" has to read "Bears, Zebras" and the lists file
  // has to be empty. They are read before release_game, so they show what the run itself left.
  outcome.saved = read_file(app::TEAMS_FILE) == "Bears\nZebras\n" && read_file(app::VOC_LISTS_FILE).empty();
  release_game(app);
  return outcome;
}

struct QuitCase {
  // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  Road road;
  bool game_running;
  Answer answer;
  // Whether the question is expected to appear, and whether the program is expected to end.
  bool asks, quits;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuitCase; without it a failure would print the case as raw bytes.
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class Quit : public testing::TestWithParam<QuitCase> {};

TEST_P(Quit, FollowsTheAnswer) {
  const QuitCase& c = GetParam();
  const Outcome outcome = quit_by(c.road, c.game_running, c.answer);
  EXPECT_EQ(outcome.dialog.seen, c.asks);
  EXPECT_EQ(outcome.quit, c.quits);
  EXPECT_EQ(outcome.saved, c.quits) << "both remembered lists are written exactly when the program quits";
  if (c.road == Road::close_window) {
    EXPECT_EQ(outcome.window_alive, !c.quits);
  }
  // Every row that does not quit starts with a running match, so the match must have survived. A
  // row without a game that stays open would fail here.
  if (!c.quits) {
    EXPECT_TRUE(outcome.game_still_running);
  }
}

// Without a match no question comes, so the answer in those two rows goes unused. With one, only
// YES quits; Escape and closing the question count as Back on both roads.
const QuitCase quit_cases[] = {
    {"MenuWithoutGame", Road::menu, false, Answer::click(GTK_RESPONSE_YES), false, true},
    {"CloseWithoutGame", Road::close_window, false, Answer::click(GTK_RESPONSE_YES), false, true},
    {"MenuBack", Road::menu, true, Answer::click(GTK_RESPONSE_NO), true, false},
    {"MenuEscape", Road::menu, true, Answer::escape(), true, false},
    {"MenuQuestionClosed", Road::menu, true, Answer::close(), true, false},
    {"MenuQuit", Road::menu, true, Answer::click(GTK_RESPONSE_YES), true, true},
    {"CloseBack", Road::close_window, true, Answer::click(GTK_RESPONSE_NO), true, false},
    {"CloseEscape", Road::close_window, true, Answer::escape(), true, false},
    {"CloseQuestionClosed", Road::close_window, true, Answer::close(), true, false},
    {"CloseQuit", Road::close_window, true, Answer::click(GTK_RESPONSE_YES), true, true},
};
// The generator names the tests after the rows, as in Roads/Quit.FollowsTheAnswer/MenuBack,
// instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Roads, Quit, testing::ValuesIn(quit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuitQuestion, AsksWithBackAndADestructiveQuitOverTheMainWindow) {
  auto app = new_game();
  SeenDialog seen;
  run_game(app, [&] {
    start_match(*app.operator->());
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_NO));
    kit::widget<Gtk::ModelButton>(*app.operator->(), "menuQuit").clicked();
    // Read straight after the click with no wait between, so the question must have been shown and
    // answered by the time clicked() returns.
    seen = answerer.seen();
  });
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.text, "Do you want to quit the application?");
  EXPECT_EQ(seen.message_type, GTK_MESSAGE_QUESTION);
  // The window is looked up after the run, which relies on the answer having been Back.
  EXPECT_EQ(seen.transient_for, kit::widget<Gtk::Window>(*app.operator->(), "winGame").gobj());
  // Guards the indexing below; the order matters too, Back first and Quit second.
  ASSERT_EQ(seen.buttons.size(), 2u);
  EXPECT_EQ(seen.buttons[0].label, "Back");
  EXPECT_EQ(seen.buttons[0].response, GTK_RESPONSE_NO);
  EXPECT_FALSE(seen.buttons[0].destructive);
  EXPECT_EQ(seen.buttons[1].label, "Quit");
  EXPECT_EQ(seen.buttons[1].response, GTK_RESPONSE_YES);
  EXPECT_TRUE(seen.buttons[1].destructive);
  release_game(app);
}

TEST(QuitShortcut, PrimaryQAsksLikeTheMenuEntry) {
  auto app = new_game();
  SeenDialog seen;
  const bool quit = run_game(app, [&] {
    start_match(*app.operator->());
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_NO));
    // Activates the action itself, without a key press; that the key leads to it is checked
    // separately below, under the action's full name "app.quit".
    app->activate_action("quit");
    seen = answerer.seen();
  });
  EXPECT_TRUE(seen.seen);
  EXPECT_FALSE(quit);
  EXPECT_EQ(app->get_accels_for_action("app.quit"), std::vector<Glib::ustring>{"<Primary>q"});
  release_game(app);
}

TEST(About, ShowsTheVersionOverTheMainWindowAndHidesOnClose) {
  with_game([](Game& app) {
    kit::widget<Gtk::ModelButton>(app, "menuAbout").clicked();
    flush_events();
    ASSERT_EQ(kit::about_dialogs_shown(), 1u);

    GtkWindow* dialog = nullptr;
    // The caller owns the returned list but not the windows in it, so only the list is freed. One
    // dialog is on show, so the loop can match just one.
    GList* list = gtk_window_list_toplevels();
    for (GList* item = list; item != nullptr; item = item->next)
      if (GTK_IS_ABOUT_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
        dialog = GTK_WINDOW(item->data);
    g_list_free(list);
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(gtk_about_dialog_get_version(GTK_ABOUT_DIALOG(dialog)), "1.3.0");
    EXPECT_EQ(gtk_window_get_transient_for(dialog), kit::widget<Gtk::Window>(app, "winGame").gobj());

    // Another response than closing leaves it on show; closing hides it.
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    // No wait is needed, as the response signal is emitted before gtk_dialog_response returns.
    // gtk_window_close only queues its work, hence the wait after it.
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(dialog)));
    gtk_window_close(dialog);
    ASSERT_TRUE(wait_until([&] { return kit::about_dialogs_shown() == 0; }));

    // Each choice of the entry builds a new dialog.
    kit::widget<Gtk::ModelButton>(app, "menuAbout").clicked();
    kit::widget<Gtk::ModelButton>(app, "menuAbout").clicked();
    flush_events();
    // A reused dialog would give 1 here, and the one closed earlier must not count.
    EXPECT_EQ(kit::about_dialogs_shown(), 2u);
  });
}

TEST(About, AMissingDefinitionIsReportedAndTheGameGoesOn) {
  with_game([](Game& app) {
    const std::string ui_dir = app::UI_DIR;
    app::UI_DIR = folders().home;  // holds no about.ui
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CLOSE));
    kit::widget<Gtk::ModelButton>(app, "menuAbout").clicked();
    // Restored before the first assertion, since a failing ASSERT returns at once and would leave
    // the changed folder to the tests that follow.
    app::UI_DIR = ui_dir;
    ASSERT_TRUE(answerer.seen().seen);
    EXPECT_EQ(answerer.seen().message_type, GTK_MESSAGE_ERROR);
    EXPECT_EQ(answerer.seen().transient_for, kit::widget<Gtk::Window>(app, "winGame").gobj());
    EXPECT_NE(answerer.seen().secondary_text.find(folders().home + "/about.ui"), std::string::npos)
        << answerer.seen().secondary_text;
    EXPECT_EQ(kit::about_dialogs_shown(), 0u);
    EXPECT_TRUE(kit::widget<Gtk::Window>(app, "winGame").get_visible());
  });
}

TEST(Help, OpensTheManualInTheBrowser) {
  // This test and the next skip on opposite conditions, so a run executes exactly one of them.
  if (folders().browser_record.empty()) GTEST_SKIP() << "no fake browser in this run";
  with_game([](Game& app) {
    const std::string opened = file_opened_by_help(app);
    ASSERT_FALSE(opened.empty()) << "the browser was not asked to open anything";
    const std::string manual = game::manual_file();
    EXPECT_EQ(opened, manual);
    EXPECT_EQ(manual, app::DATA_DIR + "/help/index.html") << "the build tree's own copy";
    EXPECT_TRUE(std::filesystem::is_regular_file(manual));
  });
}

// The run without a browser: a message over the window says where the
// manual is, and the program goes on.
TEST(Help, WithoutABrowserAMessageSaysWhereTheManualIs) {
  if (!folders().browser_record.empty()) GTEST_SKIP() << "a fake browser is installed in this run";
  with_game([](Game& app) {
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CLOSE));
    kit::widget<Gtk::ModelButton>(app, "menuHelp").clicked();
    // Unlike the missing definition above, the message may come after the click has returned, so
    // it is waited for.
    ASSERT_TRUE(wait_until([&] { return answerer.seen().seen; }));
    EXPECT_EQ(answerer.seen().message_type, GTK_MESSAGE_ERROR);
    EXPECT_EQ(answerer.seen().transient_for, kit::widget<Gtk::Window>(app, "winGame").gobj());
    EXPECT_EQ(answerer.seen().text, app::_("No web browser could be started for the manual."));
    const std::string manual = app::DATA_DIR + "/help/index.html";
    EXPECT_EQ(answerer.seen().secondary_text,
              core::fill(app::_("The manual is in the file {}. Open it with a web browser."), {manual}));
    // The comparison above uses the same translation on both sides, so it would still pass if a
    // translation had lost its {}; this one would fail.
    EXPECT_NE(answerer.seen().secondary_text.find(manual), std::string::npos) << answerer.seen().secondary_text;
    EXPECT_TRUE(std::filesystem::is_regular_file(manual));
    flush_events();
    EXPECT_TRUE(kit::widget<Gtk::Window>(app, "winGame").get_visible());
    EXPECT_EQ(app.get_windows().size(), 1u);
  });
}

}  // namespace
}  // namespace kicklex::test
