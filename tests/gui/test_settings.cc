// The settings window, opened from the real menu: what it shows, what its
// controls change at once, the remembered names, the classes that have
// played, and closing it.

#include <gtest/gtest.h>
#include <gtkmm/settings.h>

#include <filesystem>
#include <map>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "app/remembered.h"
#include "core/class_store.h"
#include "core/preferences.h"
#include "core/text.h"
#include "game/game.h"
#include "game/look.h"
#include "settings/settings_window.h"
#include "support.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

using game::Game;
using settings::Settings;

// Goes through the menu item rather than building a window directly, so the click's own handler
// runs as well. The game holds the window and hands out a pointer; the tests only borrow the
// reference.
Settings& open(Game& app) {
  kit::widget<Gtk::ModelButton>(app, "menuSettings").clicked();
  Settings* window = app.settings_window();
  // ASSERT_NE returns without a value and so cannot stand in a function that returns a reference,
  // which is why this is an EXPECT.
  EXPECT_NE(window, nullptr);
  return *window;
}

// Preferences, the installed flag, the Latin workaround and the team names are global to the test
// program and outlive a game. The fixture therefore copies the first three before each test and
// puts them back afterwards, so that a test may change them freely.
class SettingsWindow : public testing::Test {
 protected:
  void SetUp() override {
    saved = app::preferences.values();
    installed = app::installed;
    workaround = app::latin_workaround;
    fs::create_directories(app::CONFIG_DIR);
    // Without these two files a test starts with no remembered names and no class that has played.
    // Tests that need either one supply it themselves after this point.
    fs::remove(app::TEAMS_FILE);
    fs::remove(app::CLASSES_FILE);
  }
  void TearDown() override {
    fs::remove(app::CLASSES_FILE);
    // The preferences are put back before the configuration file is written below. In the other
    // order the file would keep the values of the test just run.
    app::preferences.assign(saved);
    app::installed = installed;
    app::latin_workaround = workaround;
    app::team_names.clear();
    // This property belongs to GTK's settings object for the whole display, not to a window, so a
    // dark theme switched on by one test would otherwise colour the games of later ones.
    Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = false;
    app::write_config_file();
  }

  // The values as SetUp found them, which TearDown hands back whatever the test did in between,
  // even when an ASSERT ended it early.
  core::Preferences saved;
  bool installed = false, workaround = false;
};

TEST_F(SettingsWindow, ShowsThePreferencesAndChangesNoneOfThem) {
  const std::string folder = folders().home + "/lists";
  // The folder and the list are really created on disk, so that the two file choosers have
  // something existing to point at.
  fs::create_directories(folder);
  write_file(folder + "/animals.csv", "1,cat,Katze\n");
  core::Preferences p = app::preferences.values();
  p.keyboard = false;
  p.sound = false;
  p.timer_length = 12;
  p.vocabulary_position = "bottom";
  p.selection = "target";
  p.default_folder = folder;
  p.default_file = folder + "/animals.csv";
  app::preferences.assign(p);
  // Filling a switch, a spin button or a radio button can emit the same signals as a user's click.
  // The copy is compared once the window is up, and would differ if showing a value had also
  // stored something else.
  const core::Preferences before = p;
  with_game([&](Game& app) {
    Settings& window = open(app);
    EXPECT_TRUE(kit::widget<Gtk::Window>(window, "winSettings").get_visible());
    // The settings window must belong to the main window, which lets the window manager keep it
    // above the game.
    EXPECT_EQ(kit::widget<Gtk::Window>(window, "winSettings").get_transient_for(),
              &kit::widget<Gtk::Window>(app, "winGame"));
    EXPECT_FALSE(kit::widget<Gtk::Switch>(window, "swtDarkTheme").get_active());
    EXPECT_FALSE(kit::widget<Gtk::Switch>(window, "swtKeyboard").get_active());
    EXPECT_FALSE(kit::widget<Gtk::Switch>(window, "swtSound").get_active());
    EXPECT_EQ(kit::widget<Gtk::SpinButton>(window, "spnbtnTimerLength").get_value_as_int(), 12);
    EXPECT_TRUE(kit::widget<Gtk::RadioButton>(window, "btnVocabularyPositionBottom").get_active());
    EXPECT_TRUE(kit::widget<Gtk::RadioButton>(window, "btnSelectionTarget").get_active());
    EXPECT_EQ(kit::widget<Gtk::FileChooserButton>(window, "filbtnVocabularyFolder").get_filename(), folder);
    EXPECT_EQ(kit::widget<Gtk::FileChooserButton>(window, "filbtnVocabularyFile").get_filename(),
              folder + "/animals.csv");
    EXPECT_FALSE(kit::widget<Gtk::Grid>(window, "gridSettingsTeams").get_visible()) << "no remembered names";
    EXPECT_FALSE(kit::widget<Gtk::Grid>(window, "gridSettingsClasses").get_visible()) << "no class has played";
    EXPECT_EQ(app::preferences.values(), before);
  });
}

// A window is built ahead of its click, in the idle time, yet shows what the
// preferences are at the click (the names too: see the test of the names,
// which are given after the start); each click has a window of its own.
TEST_F(SettingsWindow, EachClickShowsAWindowOfItsOwnWithThePreferencesOfTheClick) {
  with_game([](Game& app) {
    // Finds the settings windows by the name they have in their interface description, and only
    // the visible ones, so a window built ahead but not yet opened does not count. The name is
    // compared with a std::string because two C strings would be compared by address.
    const auto shown = [] {
      std::vector<Gtk::Window*> windows;
      for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (window->get_visible() &&
            gtk_buildable_get_name(GTK_BUILDABLE(window->gobj())) == std::string("winSettings"))
          windows.push_back(window);
      return windows;
    };
    ASSERT_TRUE(wait_until([&] { return kit::settings_window_built_ahead(); })) << "built once the main window is up";
    // Set after the window was built ahead. The 9 expected below can therefore only appear if the
    // click refreshes the window from the preferences.
    app::preferences.set_timer_length(9);
    Settings& first = open(app);
    EXPECT_EQ(kit::widget<Gtk::SpinButton>(first, "spnbtnTimerLength").get_value_as_int(), 9);
    // The click has used up the window built ahead. The next one has to be built anew, which the
    // test waits for below.
    EXPECT_FALSE(kit::settings_window_built_ahead());

    // The next one is built while the first is read, and is another window.
    ASSERT_TRUE(wait_until([&] { return kit::settings_window_built_ahead(); }));
    app::preferences.set_timer_length(4);
    kit::widget<Gtk::ModelButton>(app, "menuSettings").clicked();
    const auto windows = shown();
    ASSERT_EQ(windows.size(), 2u);
    // The preference is 4 by now and the second window was opened with it, while the first still
    // shows the 9 of its own click.
    EXPECT_EQ(kit::widget<Gtk::SpinButton>(first, "spnbtnTimerLength").get_value_as_int(), 9)
        << "an open window is left as it is";
    // Runs over the list collected earlier, not over GTK's live list of toplevels, which can
    // change while windows close.
    for (Gtk::Window* window : windows) window->close();
    EXPECT_TRUE(wait_until([&] { return shown().empty(); }));

    // Closed ones go; a window opened later shows the preferences of then.
    ASSERT_TRUE(wait_until([&] { return kit::settings_window_built_ahead(); }));
    app::preferences.set_timer_length(6);
    Settings& later = open(app);
    EXPECT_EQ(kit::widget<Gtk::SpinButton>(later, "spnbtnTimerLength").get_value_as_int(), 6);
    // Only the window just opened counts: the two closed ones are gone, and another built ahead
    // would still be invisible.
    EXPECT_EQ(shown().size(), 1u);
  });
}

TEST_F(SettingsWindow, TheLanguageCanBeChosenOnlyWhereLatinCanShow) {
  // Row 0 of the combo is the system's language and row 1 is Latin. An uninstalled program shows
  // row 0 and is locked even with Latin stored. An installed one without the workaround is locked
  // while the system's language is stored, yet with another stored language, here Klingon, it
  // shows row 1 and stays open to choice.
  struct Case {
    bool installed;
    const char* language;
    bool workaround;
    int active;
    bool sensitive;
  } cases[] = {
      {true, "system", true, 0, true}, {true, "system", false, 0, false}, {true, "Klingon", false, 1, true},
      {true, "Latin", true, 1, true},  {false, "Latin", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.installed ? " installed" : " uninstalled"));
    // The flags and the stored language are set before the game starts, so that whatever it
    // builds, a window ahead of the click included, already sees the case's values.
    app::installed = c.installed;
    app::latin_workaround = c.workaround;
    store_preferences([&](core::Preferences& p) { p.language = c.language; });
    with_game([&](Game& app) {
      Settings& window = open(app);
      EXPECT_EQ(kit::widget<Gtk::ComboBox>(window, "cmbLanguage").get_active_row_number(), c.active);
      EXPECT_EQ(kit::widget<Gtk::ComboBox>(window, "cmbLanguage").get_sensitive(), c.sensitive);
      // The tooltip gives the reason for a locked combo and stays empty when the combo can be
      // used.
      EXPECT_EQ(kit::widget<Gtk::ComboBox>(window, "cmbLanguage").get_tooltip_text(),
                c.sensitive ? "" : app::_("Not available for OS / uninstalled application"));
    });
  }
}

TEST_F(SettingsWindow, ClosingStoresTheLanguageAndAsksForARestartWhenItChanged) {
  // A locked combo stores nothing on closing, so the uninstalled cases keep even Klingon. In an
  // installed program the shown row is what counts: Klingon is shown as row 1, so closing without
  // touching the combo stores Latin and, as that differs from the stored text, asks for the
  // restart.
  struct Case {
    const char* name;
    bool installed;
    const char* stored;
    int choose;  // -1: leave the combo as shown
    const char* kept;
    bool message;
  } cases[] = {
      {"UninstalledLatin", false, "Latin", -1, "Latin", false},
      {"UninstalledOtherLanguage", false, "Klingon", -1, "Klingon", false},
      {"OtherLanguageIsLatin", true, "Klingon", -1, "Latin", true},
      {"LatinThenBack", true, "system", 0, "system", false},
      {"LatinChosen", true, "system", 1, "Latin", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::installed = c.installed;
    app::latin_workaround = true;
    store_preferences([&](core::Preferences& p) { p.language = c.stored; });
    with_game([&](Game& app) {
      Settings& window = open(app);
      // Goes to Latin first, so that returning to row 0 is a real change of the combo. The
      // system's language ends up as it began, and no message may appear: what counts is the
      // choice at closing, not that the combo was moved.
      if (c.choose == 0) kit::widget<Gtk::ComboBox>(window, "cmbLanguage").set_active(1);
      if (c.choose >= 0) kit::widget<Gtk::ComboBox>(window, "cmbLanguage").set_active(c.choose);
      // Has to exist before the window is closed, because closing is what brings up the message it
      // must answer.
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_OK));
      kit::widget<Gtk::Window>(window, "winSettings").close();
      EXPECT_TRUE(wait_until([&] { return !kit::widget<Gtk::Window>(window, "winSettings").get_visible(); }));
      EXPECT_EQ(app::preferences.values().language, c.kept);
      EXPECT_EQ(answerer.seen().seen, c.message);
      if (c.message) {
        EXPECT_EQ(answerer.seen().text, app::_("You changed the language."));
        EXPECT_EQ(answerer.seen().secondary_text, app::_("Restart the application to pick up the change!"));
        EXPECT_EQ(answerer.seen().transient_for, kit::widget<Gtk::Window>(window, "winSettings").gobj());
      }
      // The configuration is not sure to be on disk when the window has gone, so pending file work
      // is awaited before the file is read.
      ASSERT_TRUE(kit::wait_for_files());
      EXPECT_NE(read_file(app::CONFIG_FILE).find(std::string("language = ") + c.kept), std::string::npos);
    });
  }
}

// In the Latin run, whose program runs from the build tree: the window
// cannot offer Latin there, and closing it leaves the stored Latin as it is
// for the next start.
TEST(Latin, ClosingTheSettingsWindowKeepsTheLatinItCannotOffer) {
  // Both are preconditions of this run and not results. This test has no fixture to set them, and
  // with other values the checks below would say nothing about a stored Latin that cannot be
  // offered.
  ASSERT_FALSE(app::installed);
  ASSERT_EQ(app::preferences.values().language, "Latin");
  with_game([](Game& app) {
    Settings& window = open(app);
    EXPECT_EQ(kit::widget<Gtk::ComboBox>(window, "cmbLanguage").get_active_row_number(), 0);
    EXPECT_FALSE(kit::widget<Gtk::ComboBox>(window, "cmbLanguage").get_sensitive());
    // No message is expected, but if one came up it would be answered and recorded, and the test
    // would fail with its text.
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_OK));
    kit::widget<Gtk::Window>(window, "winSettings").close();
    EXPECT_TRUE(wait_until([&] { return !kit::widget<Gtk::Window>(window, "winSettings").get_visible(); }));
    EXPECT_FALSE(answerer.seen().seen) << "the language did not change: " << answerer.seen().text;
    EXPECT_EQ(app::preferences.values().language, "Latin");
    ASSERT_TRUE(kit::wait_for_files());
    // The file is searched both ways. The locked combo shows row 0, so writing back the shown row
    // would store the system's language in place of Latin.
    const std::string stored = read_file(app::CONFIG_FILE);
    EXPECT_NE(stored.find("language = Latin"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("language = system"), std::string::npos) << stored;
  });
}

TEST_F(SettingsWindow, TheControlsActAtOnce) {
  with_game([](Game& app) {
    Settings& window = open(app);
    // One switch has to reach three places at once: the stored preference, GTK's theme setting and
    // the header bar colour of the main window, which is already open.
    kit::widget<Gtk::Switch>(window, "swtDarkTheme").set_active(true);
    EXPECT_TRUE(app::preferences.dark_theme());
    EXPECT_TRUE(Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme().get_value());
    EXPECT_EQ(app.main_window().look().headerbar_color(), game::HeaderBar::dark);

    kit::widget<Gtk::Switch>(window, "swtKeyboard").set_active(false);
    kit::widget<Gtk::Switch>(window, "swtSound").set_active(false);
    EXPECT_FALSE(app::preferences.keyboard());
    EXPECT_FALSE(app::preferences.sound());

    kit::widget<Gtk::SpinButton>(window, "spnbtnTimerLength").set_value(9);
    EXPECT_EQ(app::preferences.timer_length(), 9);
    // The 9 set before makes this a real change of value. A request for 0 must arrive in the
    // preferences as 1.
    kit::widget<Gtk::SpinButton>(window, "spnbtnTimerLength").set_value(0);
    EXPECT_EQ(app::preferences.timer_length(), 1) << "a countdown needs a second at least";

    // Both labels get the same text, so that only their opacity tells which one shows. Opacity
    // hides a label without taking its space, and the layout does not move when the position
    // changes.
    kit::widget<Gtk::Label>(app, "lblVocabularyTop").set_text("the ball");
    kit::widget<Gtk::Label>(app, "lblVocabularyBottom").set_text("the ball");
    kit::widget<Gtk::RadioButton>(window, "btnVocabularyPositionBottom").set_active(true);
    EXPECT_EQ(app::preferences.values().vocabulary_position, "bottom");
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_opacity(), 0);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyBottom").get_opacity(), 1);
    kit::widget<Gtk::RadioButton>(window, "btnVocabularyPositionTop").set_active(true);
    EXPECT_EQ(app::preferences.values().vocabulary_position, "top");
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_opacity(), 1);

    // Setting a radio button that is already active emits nothing. Passing through the choice of
    // both first makes the following choice of the source a real change, whatever was active at
    // the start.
    kit::widget<Gtk::RadioButton>(window, "btnSelectionBoth").set_active(true);
    EXPECT_EQ(app::preferences.values().selection, "both");
    kit::widget<Gtk::RadioButton>(window, "btnSelectionSource").set_active(true);
    EXPECT_EQ(app::preferences.values().selection, "source");

    // Set behind the window's back, so that the button has something to clear. The folder falls
    // back to the home directory, while the file becomes empty, in the preferences and in its
    // chooser.
    app::preferences.set_default_folder("/tmp");
    kit::widget<Gtk::Button>(window, "btnVocabularyFolderClear").clicked();
    EXPECT_EQ(app::preferences.default_folder(), app::HOME_DIR);
    app::preferences.set_default_file("/tmp/list.csv");
    kit::widget<Gtk::Button>(window, "btnVocabularyFileClear").clicked();
    EXPECT_EQ(app::preferences.default_file(), "");
    EXPECT_EQ(kit::widget<Gtk::FileChooserButton>(window, "filbtnVocabularyFile").get_filename(), "");
  });
}

TEST_F(SettingsWindow, ALargerFontGrowsTheTextsAtOnce) {
  with_game([](Game& app) {
    // Asks the style context anew at each call, so the result follows the style sheets in force at
    // that moment. The sizes are only compared with each other.
    const auto size = [&] {
      return kit::widget<Gtk::Label>(app, "lblVocabularyTop")
          .get_style_context()
          ->get_font(Gtk::STATE_FLAG_NORMAL)
          .get_size();
    };
    const int before = size();
    Settings& window = open(app);
    kit::widget<Gtk::Switch>(window, "swtLargerFont").set_active(true);
    EXPECT_TRUE(app::preferences.larger_font());
    EXPECT_GT(size(), before);
    kit::widget<Gtk::Switch>(window, "swtLargerFont").set_active(false);
    // The old size must come back exactly, which shows that switching off removes the enlargement
    // and does not scale the text a second time.
    EXPECT_EQ(size(), before);
  });
}

// The board's text, chosen during a turn: the vocable, the answer, the names
// and the shirt numbers grow at once, the turn's number stands beside the
// vocable, and as designed gives the designed board back. Closing stores the
// choice, which the next window shows.
TEST_F(SettingsWindow, TheBoardTextGrowsTheBoardAtOnceAndIsStored) {
  with_game([](Game& app) {
    const auto size = [&](const char* id) {
      return kit::widget<Gtk::Label>(app, id).get_style_context()->get_font(Gtk::STATE_FLAG_NORMAL).get_size();
    };
    // One label for each kind of text that has to grow: vocable, answer, name and shirt number.
    const char* const grown[] = {"lblVocabularyTop", "lblAnswerTop", "lblScoreA", "lblShirtA"};
    // Measured before the match and before any choice, as the yardstick for growth and for the way
    // back to the design.
    std::map<std::string, int> designed;
    for (const char* id : grown) designed[id] = size(id);
    start_match(app);
    // Starts with a count of 5, which is what the vocable's label shows during the checks below: a
    // bare 5 as designed, and a 5 between two non-breaking spaces on each side when large.
    app.match().start_turn(5, core::Selection::source);
    Gtk::Label& number = kit::widget<Gtk::Label>(app, "lblNumberTop");
    EXPECT_FALSE(number.get_visible()) << "as designed, the number is on the shirts alone";

    Settings& window = open(app);
    EXPECT_EQ(kit::widget<Gtk::ComboBox>(window, "cmbBoardText").get_active_row_number(), 0);
    kit::widget<Gtk::ComboBox>(window, "cmbBoardText").set_active(1);
    EXPECT_EQ(app::preferences.board_text(), core::BoardText::large);
    // Growth by a mere rounding step is not enough: a label designed at size 20 has to come out
    // above 26.
    for (const char* id : grown) EXPECT_GT(size(id), designed[id] * 1.3) << id;
    EXPECT_TRUE(number.get_visible());
    // The non-breaking space keeps the number on the same line as its abbreviation. The player is
    // read from the match, because the test does not choose who plays.
    EXPECT_EQ(number.get_text(), "No.\u00a0" + std::to_string(app.match().player()));
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "\u00a0\u00a05\u00a0\u00a0")
        << "the count on its plate, with room at its sides";
    EXPECT_FALSE(kit::widget<Gtk::Box>(app, "boxVocabularyBottom").get_visible());
    const int large = size("lblVocabularyTop");
    kit::widget<Gtk::ComboBox>(window, "cmbBoardText").set_active(2);
    EXPECT_EQ(app::preferences.board_text(), core::BoardText::very_large);
    // Measured against the large size, not the designed one. Together with the check above, the
    // vocable is then more than 1.3 times 1.4, or 1.82 times, its designed size.
    EXPECT_GT(size("lblVocabularyTop"), large * 1.4);

    kit::widget<Gtk::ComboBox>(window, "cmbBoardText").set_active(0);
    // Equal and not just close: after large and very large, nothing of either may be left in the
    // sizes.
    for (const char* id : grown) EXPECT_EQ(size(id), designed[id]) << id;
    EXPECT_FALSE(number.get_visible());
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "5");
    EXPECT_TRUE(kit::widget<Gtk::Box>(app, "boxVocabularyBottom").get_visible());

    // Closes with a choice other than row 0, so that the file and the next window cannot pass by
    // merely showing the default.
    kit::widget<Gtk::ComboBox>(window, "cmbBoardText").set_active(1);
    kit::widget<Gtk::Window>(window, "winSettings").close();
    ASSERT_TRUE(kit::wait_for_files());
    // The search text spans two lines, so it also fixes that the board's text follows directly
    // after the vocabulary position. It counts on that position being the top, which this test
    // does not set itself.
    EXPECT_NE(read_file(app::CONFIG_FILE).find("vocabulary_position = top\nboard_text = large\n"), std::string::npos)
        << read_file(app::CONFIG_FILE);
    EXPECT_EQ(kit::widget<Gtk::ComboBox>(open(app), "cmbBoardText").get_active_row_number(), 1);
  });
}

// The names that a list of the window (the team names' or the classes')
// shows, row by row.
std::vector<std::string> rows_of(const Settings& window, const char* list) {
  std::vector<std::string> names;
  for (const auto& row : kit::widget<Gtk::ListStore>(window, list).children()) {
    Glib::ustring name;
    // Column 0 of the list store has to hold strings, as the value is read by the type of the
    // variable. The conversion to std::string below keeps the UTF-8 bytes.
    row.get_value(0, name);
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> class_rows(const Settings& window) { return rows_of(window, "listClasses"); }

TEST_F(SettingsWindow, RemembersNamesSortedAndRenamesAndDeletesTheFirstEqualOne) {
  with_game([](Game& app) {
    // Unsorted, with a lower-case name and a duplicate, and set before the window opens, since
    // opening is what sorts them.
    app::team_names = {"Zebras", "ants", "Bears", "Bears"};
    Settings& window = open(app);
    EXPECT_TRUE(kit::widget<Gtk::Grid>(window, "gridSettingsTeams").get_visible());
    // Opening sorts the program's own vector and not just the rows. The order goes by bytes, in
    // which capitals come before small letters, so ants stands after Zebras.
    EXPECT_EQ(app::team_names, (std::vector<std::string>{"Bears", "Bears", "Zebras", "ants"}));
    const auto rows = [&] { return rows_of(window, "listTeams"); };
    EXPECT_EQ(rows(), app::team_names);

    // Activating a name starts editing it, at most 20 characters long.
    Gtk::TreeView& teams = kit::widget<Gtk::TreeView>(window, "treeTeams");
    Gtk::TreePath second("1");
    teams.row_activated(second, *teams.get_column(0));
    // While a cell is edited, its entry has the keyboard focus, and the window's focus widget is
    // the way to reach it.
    auto* editor = dynamic_cast<Gtk::Entry*>(kit::widget<Gtk::Window>(window, "winSettings").get_focus());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->get_max_length(), 20);
    // Emits the renderer's signal as a finished edit would, with the row's path and the new text,
    // so the handler runs without any typing.
    g_signal_emit_by_name(kit::widget<Gtk::CellRendererText>(window, "cellTeamName").gobj(), "edited", "1", "Owls");
    // Row 1 of the list is renamed, but the vector looks for the old text and finds Bears at index
    // 0 first. From here on the two hold the same names in different orders, and neither is sorted
    // again while the window is open.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Bears", "Owls", "Zebras", "ants"}));
    EXPECT_EQ(app::team_names, (std::vector<std::string>{"Owls", "Bears", "Zebras", "ants"}))
        << "the first equal name is the one renamed";

    // The column without a title deletes.
    teams.row_activated(Gtk::TreePath("2"), *teams.get_column(1));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Bears", "Owls", "ants"}));
    EXPECT_EQ(app::team_names, (std::vector<std::string>{"Owls", "Bears", "ants"}));
    // A team's name may be emptied, unlike a class's: row 2, ants, becomes an empty entry and is
    // not removed.
    g_signal_emit_by_name(kit::widget<Gtk::CellRendererText>(window, "cellTeamName").gobj(), "edited", "2", "");
    EXPECT_EQ(app::team_names, (std::vector<std::string>{"Owls", "Bears", ""}));
    // The rows below move up after each removal, so path 0 meets Bears, Owls and the empty name in
    // turn.
    for (int i = 0; i < 3; ++i) teams.row_activated(Gtk::TreePath("0"), *teams.get_column(1));
    EXPECT_TRUE(app::team_names.empty());
    EXPECT_TRUE(kit::widget<Gtk::Grid>(window, "gridSettingsTeams").get_visible()) << "the empty list stays in view";

    // Given to the program directly, past the window, so that the file read after the game shows
    // what is stored when names exist.
    app::team_names = {"Lions"};
    type_key(kit::widget<Gtk::Window>(window, "winSettings"), GDK_KEY_Escape);
    EXPECT_FALSE(kit::widget<Gtk::Window>(window, "winSettings").get_visible())
        << "Escape closes like the close button";
  });
  // Read after the game has ended. Only the name given last is there, and none of those renamed or
  // deleted before.
  EXPECT_EQ(read_file(app::TEAMS_FILE), "Lions\n");
}

// The classes' record as the program finds it at its start: each class has
// played the turns given, one a word.
void write_classes(const std::vector<std::pair<std::string, int>>& classes) {
  // The store lives only as long as this function, so it is gone before a game opens the same
  // file. Turns of a class get rising times and different words: two turns for 5b are cat0 and
  // cat1, one second apart.
  core::ClassStore store(app::CLASSES_FILE);
  for (const auto& [name, turns] : classes)
    for (int turn = 0; turn < turns; ++turn)
      store.add_turns(name, {{.time = 1764590400 + turn,
                              .day = "2025-12-01",
                              .list = "/lists/animals.csv",
                              .unit = "1",
                              .pair = {"cat" + std::to_string(turn), "Katze"}}});
}

// The settings window once the classes' record is open.
Settings& open_with_classes(Game& app) {
  // The record may still be opening when the game is up, and the window lists classes from it, so
  // the click waits for it.
  EXPECT_TRUE(wait_until([&] { return app.main_window().class_record().is_open(); }));
  return open(app);
}

// A row's name is edited as the teacher edits it: activated, typed into and
// committed with Enter.
void rename_row(Settings& window, int row, const char* text) {
  Gtk::TreeView& classes = kit::widget<Gtk::TreeView>(window, "treeClasses");
  classes.row_activated(Gtk::TreePath(std::to_string(row)), *classes.get_column(0));
  auto* editor = dynamic_cast<Gtk::Entry*>(kit::widget<Gtk::Window>(window, "winSettings").get_focus());
  // Ends only this helper and not the test that called it, but keeps the lines below from using a
  // null entry.
  ASSERT_NE(editor, nullptr) << "activating the name edits it";
  editor->set_text(text);
  // Commits the edit, and a warning about the name comes up from within this call. A caller that
  // expects one needs its answerer in place beforehand.
  editor->activate();
}

TEST_F(SettingsWindow, ListsTheClassesSortedAndRenamesOneOnlyToAFreeName) {
  write_classes({{"5b", 2}, {"Ärzte", 1}, {"10a", 1}, {"5a", 1}});
  with_game([](Game& app) {
    Settings& window = open_with_classes(app);
    EXPECT_TRUE(kit::widget<Gtk::Grid>(window, "gridSettingsClasses").get_visible());
    // Ordered by bytes, not by number or alphabet: 10a comes before 5a because 1 sorts before 5,
    // and Ärzte comes last because its first letter is a multi-byte character in UTF-8.
    EXPECT_EQ(class_rows(window), (std::vector<std::string>{"10a", "5a", "5b", "Ärzte"}));
    EXPECT_EQ(class_rows(window), app.main_window().class_record().class_names());

    // In turn, each from the rows the step before left.
    const std::string taken = core::fill(app::_("A class named \u201c{}\u201d already exists."), {"5a"});
    // Blanks around a name are cut off, so " 6c " becomes 6c and two blanks count as no name.
    // Typing the class's own name again is not a clash, while 5a, which belongs to row 1, is
    // refused for row 2. After a refusal the old name stands in the row again.
    struct Step {
      const char* name;
      int row;
      const char* typed;
      std::string warning;  // empty: none
      std::vector<std::string> rows;
    } steps[] = {
        {"Renamed", 2, " 6c ", "", {"10a", "5a", "6c", "Ärzte"}},
        {"Unchanged", 2, "6c", "", {"10a", "5a", "6c", "Ärzte"}},
        {"Taken", 2, "5a", taken, {"10a", "5a", "6c", "Ärzte"}},
        {"Empty", 0, "  ", app::_("A class needs a name."), {"10a", "5a", "6c", "Ärzte"}},
        {"RenamedAgain", 3, "Zahnärzte", "", {"10a", "5a", "6c", "Zahnärzte"}},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      // A new one for each step, so that a warning seen in one step is not taken for one of the
      // next.
      DialogAnswerer answerer(Answer::click(GTK_RESPONSE_OK));
      rename_row(window, step.row, step.typed);
      EXPECT_EQ(answerer.seen().seen, !step.warning.empty()) << answerer.seen().text;
      if (answerer.seen().seen) {
        EXPECT_EQ(answerer.seen().text, step.warning);
        EXPECT_EQ(answerer.seen().message_type, GTK_MESSAGE_WARNING);
        EXPECT_EQ(answerer.seen().transient_for, kit::widget<Gtk::Window>(window, "winSettings").gobj());
      }
      EXPECT_EQ(class_rows(window), step.rows);
      // The record hands out its names sorted, so the expected ones are sorted as well. In the
      // steps here the rows already stand in that order.
      std::vector<std::string> sorted = step.rows;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(app.main_window().class_record().class_names(), sorted) << "the record renamed as the list";
    }
  });
  // A new store on the same file, opened after the game has ended, shows that the renames reached
  // the disk and not only the running record.
  core::ClassStore store(app::CLASSES_FILE);
  EXPECT_EQ(store.class_names(), (std::vector<std::string>{"10a", "5a", "6c", "Zahnärzte"}));
  EXPECT_EQ(store.turns_of("6c").size(), 2u) << "a renamed class keeps its history";
  EXPECT_TRUE(store.turns_of("5b").empty());
}

TEST_F(SettingsWindow, RemovingAClassAsksFirstAndTakesItsHistory) {
  write_classes({{"5a", 1}, {"5b", 3}});
  with_game([](Game& app) {
    Settings& window = open_with_classes(app);
    Gtk::TreeView& classes = kit::widget<Gtk::TreeView>(window, "treeClasses");
    // The column decides what activating a row does: the name's column edits, this one removes.
    Gtk::TreeViewColumn& remove = kit::widget<Gtk::TreeViewColumn>(window, "colClassRemove");
    const std::string question = core::fill(app::_("Remove the class {} and its history?"), {"5b"});

    // Row 1 is 5b. Both a plain no and Escape have to leave the class in the list and its three
    // turns in the record.
    for (const Answer& kept : {Answer::click(GTK_RESPONSE_NO), Answer::escape()}) {
      DialogAnswerer answerer(kept);
      classes.row_activated(Gtk::TreePath("1"), remove);
      ASSERT_TRUE(answerer.seen().seen) << "asked first";
      EXPECT_EQ(answerer.seen().text, question);
      EXPECT_EQ(answerer.seen().transient_for, kit::widget<Gtk::Window>(window, "winSettings").gobj());
      ASSERT_EQ(answerer.seen().buttons.size(), 2u);
      EXPECT_EQ(answerer.seen().buttons[1].label, app::_("Remove"));
      EXPECT_TRUE(answerer.seen().buttons[1].destructive);
      EXPECT_EQ(class_rows(window), (std::vector<std::string>{"5a", "5b"}));
      EXPECT_EQ(app.main_window().class_record().turns_of("5b").size(), 3u);
    }

    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_YES));
    classes.row_activated(Gtk::TreePath("1"), remove);
    EXPECT_EQ(answerer.seen().text, question);
    EXPECT_EQ(class_rows(window), std::vector<std::string>{"5a"});
    EXPECT_EQ(app.main_window().class_record().class_names(), std::vector<std::string>{"5a"});
    // The rows left still stand for their own classes.
    DialogAnswerer renaming(Answer::click(GTK_RESPONSE_OK));
    // Row 0 is 5a, which takes over the removed name. That works only if the name has left the
    // record too and not just the list.
    rename_row(window, 0, "5b");
    EXPECT_FALSE(renaming.seen().seen) << "the removed name is free again";
    EXPECT_EQ(class_rows(window), std::vector<std::string>{"5b"});
  });
  core::ClassStore store(app::CLASSES_FILE);
  EXPECT_EQ(store.class_names(), std::vector<std::string>{"5b"});
  // If the removal had dropped the name but left the turns, the renamed class could have come to 1
  // + 3 = 4 turns here.
  EXPECT_EQ(store.turns_of("5b").size(), 1u) << "the class once 5a; the removed one's turns are gone";
}

// A window built ahead before the first class played lists that class when
// it comes up.
TEST_F(SettingsWindow, AWindowBuiltAheadListsTheClassesAsTheyAreWhenItComesUp) {
  with_game([](Game& app) {
    // No classes file exists at this point, so the window waiting in the background was built with
    // no class to list.
    ASSERT_TRUE(wait_until([] { return kit::settings_window_built_ahead(); }));
    app.main_window().build_popovers();
    core::MatchSetup setup = app.main_window().options().teams_and_players();
    // The match needs a vocable to play and a class's name, under which its turns are recorded.
    setup.voc_active = {{"cat", "Katze"}};
    setup.class_name = "5c";
    app.match().set_up(setup);
    kit::score_goal(app, core::Direction::left);
    app.match().start_turn(1, core::Selection::source);  // the turn before ended: the record begins
    // The class does not have to be in the record as soon as the turn starts. Opening the window
    // before that could show the state without classes.
    ASSERT_TRUE(wait_until([&] { return !app.main_window().class_record().class_names().empty(); }));
    Settings& window = open(app);
    // With no class played this grid is hidden, and it was so when the window was built. Coming up
    // has to show it again, along with the box around the lists, as well as fill the rows.
    EXPECT_TRUE(kit::widget<Gtk::Grid>(window, "gridSettingsClasses").get_visible());
    EXPECT_TRUE(kit::widget<Gtk::Box>(window, "boxSettingsLists").get_visible());
    EXPECT_EQ(class_rows(window), std::vector<std::string>{"5c"});
  });
}

}  // namespace
}  // namespace kicklex::test
