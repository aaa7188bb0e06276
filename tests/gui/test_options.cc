// Preparing a match in the options popover, and the remembered team names
// and recent lists, on the real main window and its real dialogs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "app/remembered.h"
#include "core/text.h"
#include "game/game.h"
#include "game/options.h"
#include "game/pitch.h"
#include "game/team.h"
#include "list/vocabulary.h"
#include "support.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

using game::Game;

// Clicks through the options popover by widget id and checks what it shows, what Apply starts or
// refuses, and what is still remembered after quitting. The fixture writes small list files and
// removes the remembered files, then a test adds its own files before with_game() starts the
// program, because the remembered files are read at the start. Inside the game, apply() enters
// both names and clicks Apply, while units_in() and names_in() copy the list models for
// comparison. Preferences, team names and recent lists are globals that outlive a single game, so
// TearDown() resets them. Files written on quitting are read after with_game() returns.
TEST(RememberedLines, AnyLineEndAndNoEmptyLine) {
  // A line feed, a carriage return with line feed and a lone carriage return each end a line, and
  // the empty lines between them are dropped.
  EXPECT_EQ(app::remembered_lines("Zebras\n\n\nants\r\nBears\rOwls"),
            (std::vector<std::string>{"Zebras", "ants", "Bears", "Owls"}));
  // Spaces belong to the name and are kept.
  EXPECT_EQ(app::remembered_lines(" Lions \n\r\n"), (std::vector<std::string>{" Lions "}));
  EXPECT_TRUE(app::remembered_lines("").empty());
}

// Reads column 0 of each row in the order of the model, so the result can be compared directly
// with app::team_names.
std::vector<std::string> names_in(Gtk::ListStore& store) {
  std::vector<std::string> names;
  for (const auto& row : store.children()) {
    Glib::ustring name;
    row.get_value(0, name);
    names.push_back(name);
  }
  return names;
}

// A plain copy of one row of the units list. The defaulted comparison lets a test check labels,
// ticks and order with a single EXPECT_EQ on whole vectors.
struct Unit {
  std::string label;
  bool ticked;
  bool operator==(const Unit&) const = default;
};

// The result is a snapshot: ticks changed afterwards don't show in it, so tests call this again
// after each click.
std::vector<Unit> units_in(Game& app) {
  std::vector<Unit> units;
  for (const auto& row : kit::widget<Gtk::ListStore>(app, "listUnits").children())
    units.push_back({Glib::ustring(row[list::unit_row().label]), row[list::unit_row().active]});
  return units;
}

// Builds the label through the translation, so the expected rows match in whatever language the
// program runs. In English "2" gives "Unit 2".
std::string unit(const char* name) { return core::fill(app::_("Unit {}"), {name}); }

// Emits the signal that a double click on the row would give, without needing a pointer or a
// laid-out view. The index counts rows from 0, so index 1 is the second unit.
void activate_row(Game& app, int index) {
  Gtk::TreePath path;
  path.push_back(index);
  kit::widget<Gtk::TreeView>(app, "treeUnits")
      .row_activated(path, *kit::widget<Gtk::TreeView>(app, "treeUnits").get_column(1));
}

class Options : public testing::Test {
 protected:
  void SetUp() override {
    // Taken before a test sets its own default list, so TearDown() can put back the state from
    // before the test.
    saved = app::preferences.values();
    folder = folders().home + "/lists";
    // Some tests delete or add lists, so the folder is emptied first and no file is carried over
    // from the test before.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::create_directories(app::CONFIG_DIR);
    // Without these two files the program starts with no names and no recent lists. A test that
    // needs them writes its own after this.
    fs::remove(app::TEAMS_FILE);
    fs::remove(app::VOC_LISTS_FILE);
    // Unit 2 has two pairs, so four lines make three units. This tells a count of units from a
    // count of pairs.
    write_file(folder + "/animals.csv", "1,cat,Katze\n2,dog,Hund\n2,cow,Kuh\n3,owl,Eule\n");
    write_file(folder + "/colours.csv", "A,red,rot\nB,blue,blau\n");
  }
  void TearDown() override {
    app::preferences.assign(saved);
    // Names and lists added by one test would otherwise be there for the next.
    app::team_names.clear();
    app::voc_lists.clear();
  }

  // Applies with the names and expects the warning, if any, with that text.
  static void apply(Game& app, const std::string& a, const std::string& b, const std::string& warning = {}) {
    // Both names are set on every call, so nothing typed earlier in the test carries over.
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text(a);
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text(b);
    // The answerer has to exist before the click: the warning is shown and answered while
    // clicked() runs, and the result is read right after it.
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_OK));
    kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
    // Checks both ways: with an empty warning text, a dialog that does appear fails the test.
    EXPECT_EQ(answerer.seen().seen, !warning.empty());
    if (!warning.empty()) {
      EXPECT_EQ(answerer.seen().text, warning);
      EXPECT_EQ(answerer.seen().message_type, GTK_MESSAGE_WARNING);
    }
  }

  // The preferences as they were before the test.
  core::Preferences saved;
  // Holds the list files of the test. It lies below the test home, and tests build the full paths
  // they expect from it.
  std::string folder;
};

TEST_F(Options, FirstStartWithoutAListAsksForAUnitAndRemembersTheNames) {
  with_game([](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_TRUE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblListName").get_text(), app::_("No list loaded."));
    // The buttons for moving through the units are off while no list is loaded.
    EXPECT_FALSE(kit::widget<Gtk::Button>(app, "btnListTop").get_sensitive());
    EXPECT_FALSE(kit::widget<Gtk::MenuButton>(app, "btnVocabularyRecent").get_visible()) << "no recent list yet";
    apply(app, "Lions", "Tigers", app::_("You have to choose one unit at least."));
    EXPECT_TRUE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
    EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblGame").get_visible()) << "no match";
    // The names are checked before the units, so they are already remembered although Apply then
    // refused to start a match.
    EXPECT_EQ(app::team_names, (std::vector<std::string>{"Lions", "Tigers"}));
  });
}

TEST_F(Options, TheTwoNamesMustBeGivenAndDiffer) {
  with_game([](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    // An empty first name, an empty second name and two equal names all give this same warning.
    const std::string warning = app::_("Please type in two different names!");
    apply(app, "", "Tigers", warning);
    apply(app, "Lions", "", warning);
    apply(app, "Lions", "Lions", warning);
    EXPECT_FALSE(app.match().running());
    // Names refused by this check are not remembered, unlike names that pass it and fail later for
    // want of a unit.
    EXPECT_TRUE(app::team_names.empty());
    // Case and a trailing space make names different. Getting the warning about units shows that
    // the check of the names was passed.
    apply(app, "Lions", "lions", app::_("You have to choose one unit at least."));
    apply(app, "Lions ", "Lions", app::_("You have to choose one unit at least."));
    // "Lions" was given in both accepted attempts but is stored once. New names go to the end, in
    // the order they were given.
    EXPECT_EQ(app::team_names, (std::vector<std::string>{"Lions", "lions", "Lions "}));
  });
}

TEST_F(Options, ApplyStartsTheMatchWithTheTickedUnitsAndAnAbortBringsThemBack) {
  app::preferences.set_default_file(folder + "/animals.csv");
  with_game([&](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblListName").get_text(), "animals.csv");
    EXPECT_TRUE(kit::widget<Gtk::Button>(app, "btnListBottom").get_sensitive());
    // The two lines of unit 2 share one row, and a freshly loaded list has no ticks.
    EXPECT_EQ(units_in(app), (std::vector<Unit>{{unit("1"), false}, {unit("2"), false}, {unit("3"), false}}));
    // Rows 1 and 2 end up ticked. Row 0 is ticked and unticked again, so unit 1 must stay out of
    // the match.
    activate_row(app, 1);
    activate_row(app, 2);
    activate_row(app, 0);
    activate_row(app, 0);  // a second activation takes the tick away
    // The row number in the score box is the score itself: row 3 gives team A three goals.
    kit::widget<Gtk::ComboBox>(app, "cmbScoreA").set_active(3);
    apply(app, "Lions", "Tigers");

    EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblGame").get_visible());
    // The popover may still be visible when apply() returns, so its closing is waited for instead
    // of being checked at once.
    EXPECT_TRUE(wait_until([&] { return !kit::widget<Gtk::Popover>(app, "popOptions").get_visible(); }))
        << "the popover closes";
    EXPECT_EQ(app.match().teamA().score, 3);
    // Unit 2 brings dog and cow and unit 3 brings owl, in the order of the file. The cat of the
    // unticked unit 1 is missing.
    EXPECT_EQ(app.match().voc_active(),
              (std::vector<core::VocablePair>{{"dog", "Hund"}, {"cow", "Kuh"}, {"owl", "Eule"}}));
    EXPECT_EQ(app.main_window().options().voc_list_current().path, folder + "/animals.csv");
    // The applied units are kept by their shown, translated labels, not by the bare "2" and "3" of
    // the file.
    EXPECT_EQ(app.main_window().options().voc_list_current().units_active, (std::vector<std::string>{unit("2"), unit("3")}));
    EXPECT_EQ(app::voc_lists, std::vector<std::string>{folder + "/animals.csv"});

    // The abort brings the applied list back with its ticks.
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_YES));
    // Starting anew during a match asks first, and Yes confirms the abort.
    kit::widget<Gtk::ModelButton>(app, "menuNew").clicked();
    EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblGame").get_visible());
    EXPECT_TRUE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
    EXPECT_EQ(units_in(app), (std::vector<Unit>{{unit("1"), false}, {unit("2"), true}, {unit("3"), true}}));
    EXPECT_EQ(kit::widget<Gtk::ModelButton>(app, "menuRecent1").property_text().get_value(), "animals.csv");
  });
}

// From the first start to a match without typing a list.
TEST_F(Options, ANewcomerPlaysASampleList) {
  with_game([&](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    {
      // The inner block ends this answerer before apply() creates its own for the same program.
      DialogAnswerer answerer(Answer::choose(list::sample_lists_link() + "/Latin-English.csv"));
      kit::widget<Gtk::Button>(app, "btnVocabularyNew").clicked();
      ASSERT_TRUE(answerer.seen().seen);
    }
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblListName").get_text(), "Latin-English.csv");
    // The 5 units here and the 94 pairs below are counted from the sample file itself, so editing
    // that sample means changing both numbers.
    EXPECT_EQ(units_in(app).size(), 5u);
    kit::widget<Gtk::Button>(app, "btnListSelectAll").clicked();
    apply(app, "Lions", "Tigers");
    EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblGame").get_visible()) << "the match is set up";
    EXPECT_EQ(app.match().voc_active().size(), 94u);
    // The list was chosen through the link to the samples, but it is remembered by its path in
    // LISTS_DIR.
    EXPECT_EQ(app::voc_lists, std::vector<std::string>{app::LISTS_DIR + "/Latin-English.csv"});
  });
}

TEST_F(Options, DuringAMatchTheOptionsShowAndSetTheScores) {
  app::preferences.set_default_file(folder + "/colours.csv");
  with_game([](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    kit::widget<Gtk::Button>(app, "btnListSelectAll").clicked();
    apply(app, "Lions", "Tigers");
    // A goal on the right counts for team B, which leads 1 to 0 from here on.
    score_goal(app, core::Direction::right);
    // Moves the ball off the centre and makes sure that shirt numbers are in use. Otherwise the
    // checks for position 0 and for no players at the end would hold even if Apply reset nothing.
    kit::drive_ball_to(app.match(), 2);
    ASSERT_FALSE(app.match().players().empty());
    // Puts a wrong score in the box, so that the 1 found below must come from the match when the
    // options open.
    kit::widget<Gtk::ComboBox>(app, "cmbScoreB").set_active(0);  // what the popover showed before

    kit::widget<Gtk::ModelButton>(app, "menuGameOptions").clicked();
    EXPECT_TRUE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
    EXPECT_EQ(kit::widget<Gtk::ComboBox>(app, "cmbScoreB").get_active_row_number(), 1);
    // Loading the file again would have cleared the ticks, so two ticked units show that the list
    // was left alone.
    EXPECT_EQ(units_in(app), (std::vector<Unit>{{unit("A"), true}, {unit("B"), true}})) << "no list is loaded";
    // Changes team A alone. Team B must keep its 1, because Apply takes over both boxes.
    kit::widget<Gtk::ComboBox>(app, "cmbScoreA").set_active(7);
    apply(app, "Lions", "Tigers");
    EXPECT_EQ(app.match().ballpos(), 0);
    EXPECT_EQ(kit::widget<Gtk::Grid>(app, "gridGameControl").get_margin_start(), 0)
        << "the ball is drawn on the kick-off spot";
    EXPECT_EQ(app.match().teamA().score, 7);
    EXPECT_EQ(app.match().teamB().score, 1);
    EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnGame").get_label(), app::_("Kick-off!"));
    EXPECT_TRUE(app.match().players().empty()) << "a new round of shirt numbers";
  });
}

TEST_F(Options, ARecentListLoadsUntickedAndAListThatWentIsReported) {
  app::preferences.set_default_file(folder + "/animals.csv");
  with_game([&](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    kit::widget<Gtk::Button>(app, "btnListSelectAll").clicked();
    apply(app, "Lions", "Tigers");
    // Ends the match directly on the game object, without the question that the menu would ask.
    app.match().reset();
    // Applying has made animals.csv the first recent list, so this one becomes the second. The
    // menu entries are filled from the global list when the options are shown, hence the order of
    // these two steps.
    app::voc_lists.push_back(folder + "/colours.csv");
    app.main_window().options().show_for_new_match();
    EXPECT_TRUE(kit::widget<Gtk::ModelButton>(app, "menuRecent2").get_visible());

    kit::widget<Gtk::ModelButton>(app, "menuRecent1").clicked();
    // Picking a recent list forgets the applied one together with its ticks. All three units were
    // ticked for the match, and none is now, although it is the same file.
    EXPECT_TRUE(app.main_window().options().voc_list_current().empty());
    EXPECT_EQ(units_in(app), (std::vector<Unit>{{unit("1"), false}, {unit("2"), false}, {unit("3"), false}}));
    kit::widget<Gtk::ModelButton>(app, "menuRecent2").clicked();
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblListName").get_text(), "colours.csv");
    EXPECT_EQ(app.main_window().options().voc_file_path(), folder + "/colours.csv");

    // The file goes after the menu was filled, so its entry can still be clicked and the failure
    // shows up while loading.
    fs::remove(folder + "/animals.csv");
    DialogAnswerer answerer(Answer::close());
    kit::widget<Gtk::ModelButton>(app, "menuRecent1").clicked();
    EXPECT_TRUE(answerer.seen().seen);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblListName").get_text(), app::_("No list loaded."));
    EXPECT_TRUE(units_in(app).empty());
    EXPECT_TRUE(app.main_window().options().voc_units().empty());
    EXPECT_FALSE(kit::widget<Gtk::Button>(app, "btnListSelectAll").get_sensitive());
    // After the failure the label and the units are empty, yet the path still names the file that
    // was picked.
    EXPECT_EQ(app.main_window().options().voc_file_path(), folder + "/animals.csv") << "the picked path";
  });
}

TEST_F(Options, AListPickedButNotAppliedGivesWayToTheDefaultList) {
  app::preferences.set_default_file(folder + "/colours.csv");
  with_game([&](Game& app) {
    // Set after the start, which reads the remembered file, and before the popover opens and fills
    // its menu from it.
    app::voc_lists = {folder + "/animals.csv"};
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    kit::widget<Gtk::ModelButton>(app, "menuRecent1").clicked();
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblListName").get_text(), "animals.csv");
    // Closes the popover without Apply. Opening it again loads the default list in place of the
    // one picked.
    kit::widget<Gtk::Popover>(app, "popOptions").hide();
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblListName").get_text(), "colours.csv");

    // Without a default list the popover shows none.
    app::preferences.set_default_file("");
    // Loads a list first, so that an empty popover afterwards shows that opening cleared it. The
    // changed default counts from the next opening, without a restart.
    kit::widget<Gtk::ModelButton>(app, "menuRecent1").clicked();
    kit::widget<Gtk::Popover>(app, "popOptions").hide();
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblListName").get_text(), app::_("No list loaded."));
    EXPECT_TRUE(units_in(app).empty());
  });
}

TEST_F(Options, TheOpenDialogCancelledChangesNothing) {
  app::preferences.set_default_file(folder + "/animals.csv");
  with_game([](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    // Loaded lists come without ticks, so this tick would be lost if cancelling the dialog loaded
    // the list again.
    activate_row(app, 0);
    DialogAnswerer answerer(Answer::escape());
    kit::widget<Gtk::Button>(app, "btnVocabularyNew").clicked();
    EXPECT_TRUE(answerer.seen().seen);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblListName").get_text(), "animals.csv");
    EXPECT_TRUE(units_in(app)[0].ticked);
  });
}

TEST_F(Options, TickAllClearAllAndScrollingTheUnits) {
  std::string many;
  // Sixty units of one pair each make the list several pages long, so that moving by a page has
  // room in both directions.
  for (int i = 1; i <= 60; ++i) many += std::to_string(i) + ",a,b\n";
  write_file(folder + "/many.csv", many);
  app::preferences.set_default_file(folder + "/many.csv");
  with_game([](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    // The height of the visible part is used as the page size below, and it means nothing before
    // the view has been laid out.
    wait_for_layout(kit::widget<Gtk::TreeView>(app, "treeUnits"));
    kit::widget<Gtk::Button>(app, "btnListSelectAll").clicked();
    for (const Unit& u : units_in(app)) EXPECT_TRUE(u.ticked);
    kit::widget<Gtk::Button>(app, "btnListDeselectAll").clicked();
    for (const Unit& u : units_in(app)) EXPECT_FALSE(u.ticked);

    // The view glides to its place: wait until it stands still.
    const auto top = [&] {
      // Two different impossible positions make the loop run at least once. It ends when two
      // readings in a row are equal.
      int last = -1, now = -2;
      while (now != last) {
        last = now;
        // The condition is never true, so this just lets the main loop run for 250 ms and the
        // movement go on between two readings.
        wait_until([] { return false; }, 250);
        Gdk::Rectangle visible;
        kit::widget<Gtk::TreeView>(app, "treeUnits").get_visible_rect(visible);
        now = visible.get_y();
      }
      return now;
    };
    Gdk::Rectangle visible;
    kit::widget<Gtk::TreeView>(app, "treeUnits").get_visible_rect(visible);
    // The height of the visible part, which is the distance that Up and Down are expected to move.
    const int page = visible.get_height();
    ASSERT_EQ(top(), 0);
    kit::widget<Gtk::Button>(app, "btnListUp").clicked();
    EXPECT_EQ(top(), 0) << "Up at the top stays";
    kit::widget<Gtk::Button>(app, "btnListDown").clicked();
    EXPECT_EQ(top(), page) << "one page down";
    kit::widget<Gtk::Button>(app, "btnListBottom").clicked();
    const int bottom = top();
    // The bottom must lie more than a page down, or Up from there would stop at the top and the
    // check of a full page would fail. With a page of 200 and a bottom of 1000, Up leads to 800.
    EXPECT_GT(bottom, page);
    kit::widget<Gtk::Button>(app, "btnListDown").clicked();
    EXPECT_EQ(top(), bottom) << "Down at the bottom stays";
    kit::widget<Gtk::Button>(app, "btnListUp").clicked();
    EXPECT_EQ(top(), bottom - page);
    kit::widget<Gtk::Button>(app, "btnListTop").clicked();
    EXPECT_EQ(top(), 0);
  });
}

TEST_F(Options, TheClearIconEmptiesItsOwnEntry) {
  with_game([](Game& app) {
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lions");
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Tigers");
    // The signal carries an event, so a blank button press is passed along. The emission does not
    // take it over, which is why it is freed here.
    GdkEvent* click = gdk_event_new(GDK_BUTTON_PRESS);
    g_signal_emit_by_name(kit::widget<Gtk::Entry>(app, "entTeamB").gobj(), "icon-press", GTK_ENTRY_ICON_SECONDARY,
                          click);
    gdk_event_free(click);
    // Both entries were filled, so this shows that the icon clears the entry it was pressed in and
    // not its neighbour.
    EXPECT_EQ(kit::widget<Gtk::Entry>(app, "entTeamA").get_text(), "Lions");
    EXPECT_EQ(kit::widget<Gtk::Entry>(app, "entTeamB").get_text(), "");
  });
}

TEST_F(Options, RememberedNamesAreReadOfferedAndWrittenSorted) {
  // Mixes both line ends, an empty line, a line that is not valid UTF-8 and a last line without an
  // end. The empty and the invalid line are skipped, and the other three keep the order of the
  // file.
  write_file(app::TEAMS_FILE, "Zebras\r\n\r\nants\n\xff\xfe broken\nBears");
  with_game([](Game& app) {
    EXPECT_EQ(app::team_names, (std::vector<std::string>{"Zebras", "ants", "Bears"}));
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_EQ(names_in(kit::widget<Gtk::ListStore>(app, "listTeamA")), app::team_names);
    EXPECT_EQ(names_in(kit::widget<Gtk::ListStore>(app, "listTeamB")), app::team_names);
    // Bears is known already and Owls is new, so the remembered names grow from three to four. The
    // offered names stay at three until the popover is opened again.
    apply(app, "Owls", "Bears", app::_("You have to choose one unit at least."));
    EXPECT_EQ(names_in(kit::widget<Gtk::ListStore>(app, "listTeamA")).size(), 3u) << "offered from the next showing on";
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_EQ(names_in(kit::widget<Gtk::ListStore>(app, "listTeamA")).size(), 4u);
    kit::widget<Gtk::ModelButton>(app, "menuQuit").clicked();
  });
  // Sorted by byte value, so capitals come before small letters and "ants" is last. Each name ends
  // with a plain line feed, whatever the file used before.
  EXPECT_EQ(read_file(app::TEAMS_FILE), "Bears\nOwls\nZebras\nants\n");
}

// Pipes in the place of the remembered files are not waited for: the program
// starts with nothing remembered, and quitting writes real files.
TEST_F(Options, RememberedFilesThatArePipesAreNotWaitedFor) {
  // Opening a pipe for reading normally blocks until somebody writes to it, so a start that simply
  // opened these files would hang here.
  ASSERT_EQ(mkfifo(app::TEAMS_FILE.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(app::VOC_LISTS_FILE.c_str(), 0600), 0);
  with_game([](Game& app) {
    EXPECT_TRUE(app::team_names.empty());
    EXPECT_TRUE(app::voc_lists.empty());
    // Gives quitting two names to write. They are remembered even though no match starts.
    apply(app, "Owls", "Bears", app::_("You have to choose one unit at least."));
    kit::widget<Gtk::ModelButton>(app, "menuQuit").clicked();
  });
  EXPECT_EQ(read_file(app::TEAMS_FILE), "Bears\nOwls\n");
  // No list was applied, but the pipe has still been replaced by a regular file.
  EXPECT_TRUE(fs::is_regular_file(app::VOC_LISTS_FILE));
}

TEST_F(Options, RecentListsKeepFourAndDropListsThatWent) {
  std::string text;
  for (int i = 1; i <= 6; ++i) {
    write_file(folder + "/list" + std::to_string(i) + ".csv", "1,a,b\n");
    text += folder + "/list" + std::to_string(i) + ".csv\r\n";
  }
  // Six lists that exist, one that doesn't and an empty line. The missing one is dropped while
  // reading, but the limit of four is not applied yet.
  write_file(app::VOC_LISTS_FILE, text + folder + "/gone.csv\n\n");
  with_game([&](Game& app) {
    EXPECT_EQ(app::voc_lists.size(), 6u) << "the list that went is dropped at the start";
    const auto shown = [&] {
      int count = 0;
      for (auto* entry :
           {&kit::widget<Gtk::ModelButton>(app, "menuRecent1"), &kit::widget<Gtk::ModelButton>(app, "menuRecent2"),
            &kit::widget<Gtk::ModelButton>(app, "menuRecent3"), &kit::widget<Gtk::ModelButton>(app, "menuRecent4")})
        count += entry->get_visible();
      return count;
    };
    // Each showing takes one list off while more than four are remembered. The first goes from six
    // to five and shows three entries, the second goes from five to four and shows all four.
    app.main_window().options().show_voc_lists();
    EXPECT_EQ(app::voc_lists.size(), 5u);
    EXPECT_EQ(shown(), 3);
    app.main_window().options().show_voc_lists();
    EXPECT_EQ(app::voc_lists.size(), 4u);
    EXPECT_EQ(shown(), 4);
    // The lists are dropped from the end: list5 and list6 are gone and list4 is the last entry.
    EXPECT_EQ(kit::widget<Gtk::ModelButton>(app, "menuRecent4").property_text().get_value(), "list4.csv");
    EXPECT_TRUE(kit::widget<Gtk::MenuButton>(app, "btnVocabularyRecent").get_visible());

    // A list deleted while the program runs is noticed at the next showing, and the later ones
    // move up, so list3 takes the second entry.
    fs::remove(folder + "/list2.csv");
    app.main_window().options().show_voc_lists();
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(kit::widget<Gtk::ModelButton>(app, "menuRecent2").property_text().get_value(), "list3.csv");
    // Deletes the remaining remembered lists. The files list5 and list6 still exist but were
    // dropped earlier, so no entry is left and the button for the menu is hidden.
    for (int i : {1, 3, 4}) fs::remove(folder + "/list" + std::to_string(i) + ".csv");
    app.main_window().options().show_voc_lists();
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(kit::widget<Gtk::MenuButton>(app, "btnVocabularyRecent").get_visible());

    // Filled directly, so that quitting has two existing lists to write, one path to a line.
    app::voc_lists = {folder + "/list5.csv", folder + "/list6.csv"};
    kit::widget<Gtk::ModelButton>(app, "menuQuit").clicked();
  });
  EXPECT_EQ(read_file(app::VOC_LISTS_FILE), folder + "/list5.csv\n" + folder + "/list6.csv\n");
}

TEST_F(Options, TheFirstNameIsReadyToTypeAndReturnApplies) {
  with_game([](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    // The focus may arrive only after the popover has opened, so it is waited for.
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::Entry>(app, "entTeamA").has_focus(); }));
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lions");
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Tigers");
    // Return is pressed in the second name, where a user would be after typing both.
    kit::widget<Gtk::Entry>(app, "entTeamB").grab_focus();
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_OK));
    // The key goes to the window, which passes it to the focused entry. No unit is chosen, so the
    // warning about units shows that Return reached Apply.
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_Return);
    EXPECT_TRUE(wait_until([&] { return answerer.seen().seen; }, 2000));
    EXPECT_EQ(answerer.seen().text, app::_("You have to choose one unit at least.")) << "Apply ran";
  });
}

}  // namespace
}  // namespace kicklex::test
