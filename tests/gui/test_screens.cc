// The game on a classroom's screen: the main window filling the screen as a
// window manager maximises it, a match played on it, and the secondary
// windows, all within the screen. Each screen size is a run of its own on an
// X server of that size (see tests/meson.build); KICKLEX_TEST_SCREENSHOT names
// a file for a picture of the screen during the match.

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/locations.h"
#include "app/preferences.h"
#include "app/remembered.h"
#include "classview/class_view.h"
#include "core/class_store.h"
#include "core/pitch.h"
#include "core/team_colors.h"
#include "editor/editor.h"
#include "game/class_record.h"
#include "game/game.h"
#include "game/options.h"
#include "game/pitch.h"
#include "game/team.h"
#include "settings/settings_window.h"
#include "support.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

using game::Game;

struct Box {
  int x, y, width, height;
  bool contains(const Box& inner) const {
    return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width && inner.y + inner.height <= y + height;
  }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << b.width << "×" << b.height << "+" << b.x << "+" << b.y;
}

// Where a widget stands in its window.
Box in_window(Gtk::Widget& widget) {
  int x = 0, y = 0;
  EXPECT_TRUE(widget.translate_coordinates(*widget.get_toplevel(), 0, 0, x, y));
  return {x, y, widget.get_allocated_width(), widget.get_allocated_height()};
}

// The screen's work area, in the window's own pixels.
Box work_area() {
  GdkDisplay* display = gdk_display_get_default();
  GdkRectangle area;
  gdk_monitor_get_workarea(gdk_display_get_monitor(display, 0), &area);
  return {area.x, area.y, area.width, area.height};
}

// A window fills the work area as a window manager maximises it, or keeps a
// larger size where its content asks for more. The size a window is given
// leaves out its own title bar and frame: they are taken off once seen.
void fill_screen(Gtk::Window& window) {
  const Box area = work_area();
  window.move(area.x, area.y);
  int width = area.width, height = area.height;
  resize(window, width, height);
  // The title bar grows with the board, which grows with the window: a few
  // rounds settle what they take.
  for (int round = 0; round < 4; ++round) {
    if (window.get_allocated_width() == area.width && window.get_allocated_height() == area.height) break;
    width += area.width - window.get_allocated_width();
    height += area.height - window.get_allocated_height();
    resize(window, width, height);
  }
}

// A window's size on the screen lies within the work area.
void expect_fits(Gtk::Window& window, const char* what) {
  wait_for_layout(window);
  const Box area = work_area();
  EXPECT_LE(window.get_allocated_width(), area.width) << what;
  EXPECT_LE(window.get_allocated_height(), area.height) << what;
}

class Screen : public testing::Test {
 protected:
  void SetUp() override {
    saved = app::preferences.values();
    folder = make_temporary_folder("screen");
    // Twelve units with a long vocable, so that the popover's list of units
    // and the label above the pitch are as full as in a real lesson.
    std::string list;
    for (int unit = 1; unit <= 12; ++unit)
      list += std::to_string(unit) + ",the goalkeeper's gloves,die Torwarthandschuhe\n";
    write_file(folder + "/long.csv", list);
    app::preferences.set_default_file(folder + "/long.csv");
    app::preferences.set_timer_length(1);
  }
  void TearDown() override {
    app::preferences.assign(saved);
    fs::remove_all(folder);
  }

  core::Preferences saved;
  std::string folder;
};

// What the teacher sees of the pitch at one ball position: every part of it
// inside the window and in its place.
void expect_pitch_in_place(Game& app, int ballpos) {
  SCOPED_TRACE("ball position " + std::to_string(ballpos));
  const Box window{0, 0, kit::widget<Gtk::Window>(app, "winGame").get_allocated_width(),
                   kit::widget<Gtk::Window>(app, "winGame").get_allocated_height()};
  const Box field = in_window(kit::widget<Gtk::Box>(app, "boxField"));
  const Box playing_area = in_window(kit::widget<Gtk::Box>(app, "boxGame"));
  EXPECT_TRUE(window.contains(field)) << field << " in " << window;
  for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{
           &kit::widget<Gtk::Image>(app, "imgFootball"), &kit::widget<Gtk::EventBox>(app, "evntArrowLeft"),
           &kit::widget<Gtk::EventBox>(app, "evntArrowRight"), &kit::widget<Gtk::Label>(app, "lblShirtA"),
           &kit::widget<Gtk::Label>(app, "lblShirtB")})
    EXPECT_TRUE(field.contains(in_window(*widget)))
        << widget->get_name() << " " << in_window(*widget) << " on " << field;
  for (Gtk::Widget* goal : std::initializer_list<Gtk::Widget*>{&kit::widget<Gtk::TextView>(app, "goalA"),
                                                               &kit::widget<Gtk::TextView>(app, "goalB")}) {
    const Box box = in_window(*goal);
    EXPECT_TRUE(window.contains(box)) << goal->get_name() << " " << box;
    EXPECT_TRUE(playing_area.contains(box)) << goal->get_name() << " " << box;
  }
  EXPECT_LE(
      in_window(kit::widget<Gtk::TextView>(app, "goalA")).x + in_window(kit::widget<Gtk::TextView>(app, "goalA")).width,
      field.x)
      << "the left goal beside the pitch";
  EXPECT_GE(in_window(kit::widget<Gtk::TextView>(app, "goalB")).x, field.x + field.width)
      << "the right goal beside the pitch";
  // The ball moves 175 base pixels a position from the middle of the pitch.
  const Box ball = in_window(kit::widget<Gtk::Image>(app, "imgFootball"));
  const double offset = ball.x + ball.width / 2.0 - (field.x + field.width / 2.0);
  EXPECT_NEAR(offset, 175 * ballpos * app.main_window().pitch().resize_factor(), 2);
}

TEST_F(Screen, TheWholeGameFitsAndThePitchFollowsTheFactor) {
  with_game([&](Game& app) {
    fill_screen(kit::widget<Gtk::Window>(app, "winGame"));
    const Box screen = work_area();
    const Box window{0, 0, kit::widget<Gtk::Window>(app, "winGame").get_allocated_width(),
                     kit::widget<Gtk::Window>(app, "winGame").get_allocated_height()};
    EXPECT_LE(window.width, screen.width);
    EXPECT_LE(window.height, screen.height);
    // What the buttons show; their frames reach a pixel above the header bar
    // of a maximised window, as the theme draws them.
    for (Gtk::Bin* button : std::initializer_list<Gtk::Bin*>{&kit::widget<Gtk::Button>(app, "btnGame"),
                                                             &kit::widget<Gtk::MenuButton>(app, "btnMenu")}) {
      const Box content = in_window(*button->get_child());
      EXPECT_TRUE(window.contains(content)) << content << " in " << window;
    }

    // The factor and the sizes from the room the window gives the playing area.
    const Gtk::Allocation room = kit::widget<Gtk::Box>(app, "boxGame").get_parent()->get_allocation();
    const double factor = core::pitch_resize_factor(room.get_width(), room.get_height());
    EXPECT_EQ(app.main_window().pitch().resize_factor(), factor) << room.get_width() << "×" << room.get_height();
    EXPECT_GE(factor, core::MIN_RESIZE_FACTOR);
    EXPECT_EQ(kit::widget<Gtk::Box>(app, "boxField").get_allocated_width(), core::scaled(1304, factor));
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgFootball").property_width_request(), core::scaled(100, factor));
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowLeft").property_height_request(), core::scaled(75, factor));
    EXPECT_EQ(kit::widget<Gtk::TextView>(app, "goalA").property_height_request(), core::scaled(88, factor));
    if (room.get_width() >= core::BASE_FIELD_WIDTH && room.get_height() >= core::BASE_FIELD_HEIGHT) {
      EXPECT_GE(factor, 1.0) << "a large screen draws the pitch at its base size or larger";
    }

    // A match prepared in the popover, which fits too.
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    ASSERT_TRUE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
    wait_for_layout(kit::widget<Gtk::Popover>(app, "popOptions"));
    EXPECT_TRUE(window.contains(in_window(kit::widget<Gtk::Popover>(app, "popOptions"))))
        << in_window(kit::widget<Gtk::Popover>(app, "popOptions"));
    EXPECT_TRUE(window.contains(in_window(kit::widget<Gtk::Button>(app, "btnOptionsApply"))))
        << in_window(kit::widget<Gtk::Button>(app, "btnOptionsApply"));
    kit::widget<Gtk::Button>(app, "btnListSelectAll").clicked();
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Sharks of the Northern Sea");
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Eagles of the Southern Mountains");
    kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
    ASSERT_FALSE(kit::widget<Gtk::Label>(app, "lblGame").get_visible()) << "the match is set up";
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::EventBox>(app, "evntArrowLeft").get_opacity() == 1; }, 10000));

    for (int position = core::BALLPOS_MIN; position <= core::BALLPOS_MAX; ++position) {
      kit::drive_ball_to(app.match(), position);
      wait_for_layout(kit::widget<Gtk::Window>(app, "winGame"));
      expect_pitch_in_place(app, position);
    }
    EXPECT_EQ(kit::widget<Gtk::Window>(app, "winGame").get_allocated_width(), window.width)
        << "the match leaves the window's size alone";
    EXPECT_EQ(kit::widget<Gtk::Window>(app, "winGame").get_allocated_height(), window.height);
    const Box vocable = in_window(kit::widget<Gtk::Label>(app, "lblVocabularyTop"));
    EXPECT_TRUE(window.contains(vocable)) << vocable;
    // What the back row reads, kept in the results.
    RecordProperty("resize_factor", std::to_string(app.main_window().pitch().resize_factor()));
    RecordProperty("vocable_height", drawn_text_height(kit::widget<Gtk::Label>(app, "lblVocabularyTop")));
    RecordProperty("team_name_height", drawn_text_height(kit::widget<Gtk::Label>(app, "lblScoreA")));
    RecordProperty("score_digit_height", kit::widget<Gtk::Image>(app, "imgScoreA").get_allocated_height());
    // And the share of the screen's height each takes (both in GDK's pixels,
    // which the display scale multiplies alike): a panel at display scale 2
    // shows the board as one of half its size at scale 1 does.
    GdkRectangle monitor;
    gdk_monitor_get_geometry(gdk_display_get_monitor(gdk_display_get_default(), 0), &monitor);
    const auto share = [&](int height) { return std::to_string(double(height) / monitor.height); };
    RecordProperty("vocable_share", share(drawn_text_height(kit::widget<Gtk::Label>(app, "lblVocabularyTop"))));
    RecordProperty("team_name_share", share(drawn_text_height(kit::widget<Gtk::Label>(app, "lblScoreA"))));
    RecordProperty("shirt_number_share", share(drawn_text_height(kit::widget<Gtk::Label>(app, "lblShirtA"))));
    RecordProperty("score_digit_share", share(kit::widget<Gtk::Image>(app, "imgScoreA").get_allocated_height()));
    RecordProperty("display_scale", kit::widget<Gtk::Window>(app, "winGame").get_scale_factor());

    if (const char* picture = std::getenv("KICKLEX_TEST_SCREENSHOT")) {
      kit::drive_ball_to(app.match(), 2);
      wait_for_layout(kit::widget<Gtk::Window>(app, "winGame"));
      save_screen(picture);
    }
  });
}

// Capitals as tall as a widget's font draws them: the ink of an "H".
int capital_height(Gtk::Widget& widget) {
  Pango::Rectangle ink, logical;
  widget.create_pango_layout("H")->get_pixel_extents(ink, logical);
  return ink.get_height();
}

// The board's text for the back row, in a real match with a long vocable
// and long names: on a screen of 1920 × 1080 or more the vocable, the
// answer, the names and the shirt numbers are as large as a class reads
// them from 8 m (very large half as much again); on every screen the whole
// board stays in the window, the pitch giving way, and the turn's shirt
// number stands beside the vocable until the turn ends.
TEST_F(Screen, TheBoardTextForTheBackRowReadsAndFits) {
  struct Mode {
    core::BoardText text;
    const char* name;
    int vocable, names;
  } modes[] = {{core::BoardText::large, "large", 38, 24}, {core::BoardText::very_large, "very-large", 57, 36}};
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    app::preferences.set_board_text(mode.text);
    with_game([&](Game& app) {
      Gtk::Window& window = kit::widget<Gtk::Window>(app, "winGame");
      fill_screen(window);
      kit::start_match(app, {{"the goalkeeper's gloves", "die Torwarthandschuhe"}});
      kit::widget<Gtk::Label>(app, "lblScoreA")
          .set_markup(core::score_label_markup(app.match().teamA().color, "Sharks of the Northern Sea"));
      app.match().start_turn(1, core::Selection::source);
      app.match().skip();
      app.match().show_answer(true);
      for (int frame = 0; frame < 3; ++frame) wait_for_layout(window);

      const Box whole{0, 0, window.get_allocated_width(), window.get_allocated_height()};
      const Box screen = work_area();
      EXPECT_LE(whole.width, screen.width);
      EXPECT_LE(whole.height, screen.height);
      // The buttons by what they show: their frames reach a pixel above the
      // header bar of a maximised window.
      for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{
               &kit::widget<Gtk::Label>(app, "lblVocabularyTop"), &kit::widget<Gtk::Label>(app, "lblAnswerTop"),
               &kit::widget<Gtk::Label>(app, "lblScoreA"), &kit::widget<Gtk::Image>(app, "imgScoreA"),
               &kit::widget<Gtk::Label>(app, "lblScoreB"), kit::widget<Gtk::Button>(app, "btnGame").get_child(),
               kit::widget<Gtk::MenuButton>(app, "btnMenu").get_child()}) {
        const std::string id = widget->get_name();
        EXPECT_TRUE(widget->get_mapped()) << id;
        EXPECT_TRUE(whole.contains(in_window(*widget))) << id << " " << in_window(*widget) << " in " << whole;
      }
      EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblVocabularyBottom").get_mapped())
          << "the label not in use leaves its room to the pitch";
      for (int position = core::BALLPOS_MIN; position <= core::BALLPOS_MAX; ++position) {
        kit::drive_ball_to(app.match(), position);
        wait_for_layout(window);
        expect_pitch_in_place(app, position);
      }
      Gtk::Label& number = kit::widget<Gtk::Label>(app, "lblNumberTop");
      const std::string shirt_number = "No.\u00a0" + std::to_string(app.match().player());
      EXPECT_EQ(number.get_text(), shirt_number) << "the shirt number beside the vocable";
      kit::drive_ball_to(app.match(), 0);
      app.match().move_ball(core::Direction::right);
      ASSERT_EQ(app.match().ballpos(), 1);
      wait_for_layout(window);
      EXPECT_TRUE(number.get_mapped()) << "the number stays once the shirts are hidden";
      EXPECT_TRUE(whole.contains(in_window(number))) << in_window(number);
      EXPECT_EQ(capital_height(number), capital_height(kit::widget<Gtk::Label>(app, "lblVocabularyTop")));
      const Box beside = in_window(number), vocable_box = in_window(kit::widget<Gtk::Label>(app, "lblVocabularyTop"));
      EXPECT_LE(beside.x + beside.width, vocable_box.x) << "before the vocable";

      const int vocable = capital_height(kit::widget<Gtk::Label>(app, "lblVocabularyTop"));
      const int answer = capital_height(kit::widget<Gtk::Label>(app, "lblAnswerTop"));
      const int names = capital_height(kit::widget<Gtk::Label>(app, "lblScoreA"));
      const int shirt = capital_height(kit::widget<Gtk::Label>(app, "lblShirtA"));
      RecordProperty(std::string(mode.name) + "_vocable_capitals", vocable);
      RecordProperty(std::string(mode.name) + "_answer_capitals", answer);
      RecordProperty(std::string(mode.name) + "_name_capitals", names);
      RecordProperty(std::string(mode.name) + "_shirt_capitals", shirt);
      RecordProperty(std::string(mode.name) + "_resize_factor", std::to_string(app.main_window().pitch().resize_factor()));
      if (screen.width >= 1920 && screen.height >= 1000) {
        EXPECT_GE(vocable, mode.vocable);
        EXPECT_GE(answer, mode.vocable);
        EXPECT_GE(names, mode.names);
        EXPECT_GE(shirt, mode.names);
      }
      if (const char* picture = std::getenv("KICKLEX_TEST_SCREENSHOT")) {
        kit::drive_ball_to(app.match(), 2);
        wait_for_layout(window);
        save_screen(std::string(picture) + "." + mode.name + ".png");
      }
    });
  }
}

// The settings window with all it can show: remembered names and classes.
TEST_F(Screen, TheSettingsAndTheEditorFit) {
  fs::remove(app::CLASSES_FILE);
  core::ClassStore(app::CLASSES_FILE)
      .add_turns("5b", {{.time = 1764590400, .day = "2025-12-01", .pair = {"cat", "Katze"}}});
  with_game([&](Game& app) {
    fill_screen(kit::widget<Gtk::Window>(app, "winGame"));
    app::team_names = {"Sharks of the Northern Sea", "Eagles"};
    ASSERT_TRUE(wait_until([&] { return app.main_window().class_record().is_open(); }));
    kit::widget<Gtk::ModelButton>(app, "menuSettings").clicked();
    ASSERT_NE(app.settings_window(), nullptr);
    EXPECT_TRUE(kit::widget<Gtk::Grid>(*app.settings_window(), "gridSettingsTeams").get_visible());
    EXPECT_TRUE(kit::widget<Gtk::Grid>(*app.settings_window(), "gridSettingsClasses").get_visible());
    expect_fits(kit::widget<Gtk::Window>(*app.settings_window(), "winSettings"), "settings");
    kit::widget<Gtk::Window>(*app.settings_window(), "winSettings").close();
    kit::widget<Gtk::ModelButton>(app, "menuEditor").clicked();
    ASSERT_NE(app.editor_window(), nullptr);
    expect_fits(kit::widget<Gtk::Window>(*app.editor_window(), "winEditor"), "editor");
    kit::widget<Gtk::Window>(*app.editor_window(), "winEditor").close();
  });
  app::team_names.clear();
  fs::remove(app::CLASSES_FILE);
}

// A class that has played a term: thirty lessons of twelve units with long
// words. The class view fits, its table's columns within it.
TEST_F(Screen, TheClassViewFits) {
  {
    fs::remove(app::CLASSES_FILE);
    core::ClassStore store(app::CLASSES_FILE);
    std::vector<core::ClassTurn> turns;
    for (int lesson = 0; lesson < 30; ++lesson)
      for (int word = 0; word < 12; ++word) {
        const std::int64_t time = 1764590400 + lesson * 7 * 86400 + word * 60;
        turns.push_back({.time = time,
                         .day = game::lesson_day(time),
                         .list = folder + "/long.csv",
                         .unit = "Unit " + std::to_string(word + 1) + " of the spring term",
                         .pair = {"the goalkeeper's gloves " + std::to_string(word + 1),
                                  "die Torwarthandschuhe " + std::to_string(word + 1)},
                         .answered = word < 4 + lesson % 9});
      }
    store.add_turns("5b Latin", std::move(turns));
  }
  with_game([&](Game& app) {
    ASSERT_TRUE(wait_until([&] { return app.main_window().class_record().is_open(); }));
    fill_screen(kit::widget<Gtk::Window>(app, "winGame"));
    kit::widget<Gtk::ModelButton>(app, "menuClasses").clicked();
    ASSERT_NE(app.class_view(), nullptr);
    Gtk::Window& window = kit::widget<Gtk::Window>(*app.class_view(), "winClassView");
    expect_fits(window, "class view");
    Gtk::TreeView& table = kit::widget<Gtk::TreeView>(*app.class_view(), "treeClassViewWords");
    const auto sideways = table.get_hadjustment();
    EXPECT_LE(sideways->get_upper(), sideways->get_page_size() + 1) << "nothing to scroll sideways";
    if (const char* picture = std::getenv("KICKLEX_TEST_SCREENSHOT"))
      save_screen(std::string(picture) + ".classview.png");
    window.close();
  });
  fs::remove(app::CLASSES_FILE);
}

// Half-time and the final whistle, in both themes: the screen over the pitch
// stays within it and its title reads from the back row of a classroom.
TEST_F(Screen, TheHalfTimeAndEndScreensStayOnThePitchAndRead) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    app::preferences.set_dark_theme(dark);
    with_game([&](Game& app) {
      Gtk::Window& window = kit::widget<Gtk::Window>(app, "winGame");
      fill_screen(window);
      kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Sharks of the Northern Sea");
      kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Eagles of the Southern Mountains");
      core::MatchSetup setup = app.main_window().options().teams_and_players();
      setup.voc_active = {{"the goalkeeper's gloves", "die Torwarthandschuhe"}, {"the ball", "der Ball"}};
      setup.length = {core::LengthKind::turns, 2, true};
      setup.striped_b = true;
      core::Match& match = app.match();
      match.set_up(setup);
      match.start_turn(1, core::Selection::source);
      match.skip();
      match.start_turn(1, core::Selection::source);  // Next: half-time, the vocable missed
      ASSERT_EQ(match.phase(), core::Phase::half_time);
      for (const char* moment : {"half-time", "full-time"}) {
        SCOPED_TRACE(moment);
        Gtk::Revealer& screen = kit::widget<Gtk::Revealer>(app, "revBreak");
        ASSERT_TRUE(wait_until([&] { return screen.get_child_revealed(); }));
        for (int frame = 0; frame < 3; ++frame) wait_for_layout(window);
        const Box whole{0, 0, window.get_allocated_width(), window.get_allocated_height()};
        EXPECT_LE(whole.width, work_area().width) << "what is left in the header bar takes no room it has not";
        const Box menu = in_window(kit::widget<Gtk::MenuButton>(app, "btnMenu"));
        EXPECT_LE(menu.x + menu.width, whole.width) << "the menu stays in the window";
        const Box pitch = in_window(kit::widget<Gtk::Overlay>(app, "overGameControl"));
        EXPECT_TRUE(pitch.contains(in_window(kit::widget<Gtk::Box>(app, "boxBreak"))))
            << in_window(kit::widget<Gtk::Box>(app, "boxBreak")) << " in " << pitch;
        const Box monitor = work_area();
        const int title = capital_height(kit::widget<Gtk::Label>(app, "lblBreakTitle"));
        RecordProperty(std::string(moment) + "_title_capitals", title);
        // Capitals of about 40 mm on a 2 m picture of 1920 × 1080.
        if (monitor.width >= 1920 && monitor.height >= 1000) {
          EXPECT_GE(title * 1080 / monitor.height, 38);
        }
        if (const char* picture = std::getenv("KICKLEX_TEST_SCREENSHOT")) {
          save_screen(std::string(picture) + "." + moment + (dark ? ".dark" : ".light") + ".png");
        }
        // The second half, and its last turn scores.
        match.change_ends();
        match.start_turn(1, core::Selection::source);
        match.skip();
        while (match.phase() == core::Phase::answer) match.move_ball(core::Direction::right);
      }
      EXPECT_EQ(match.phase(), core::Phase::full_time);
    });
  }
  app::preferences.assign(saved);
}

// F11 on a projector, with a window manager that puts the window in full
// screen (the run gui-full-screen): what the class reads stays on screen.
bool full_screen(Gtk::Window& window) {
  GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window.gobj()));
  return shown != nullptr && (gdk_window_get_state(shown) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

TEST(FullScreen, KeepsTheScoreboardThePhaseButtonAndTheMenuOnScreen) {
  const core::Preferences saved = app::preferences.values();
  // As designed, and with the largest board text, whose header bar is the
  // tallest.
  for (const core::BoardText text : {core::BoardText::designed, core::BoardText::very_large}) {
    SCOPED_TRACE(core::board_text_word(text));
    app::preferences.set_board_text(text);
    with_game([&](Game& app) {
      Gtk::Window& window = kit::widget<Gtk::Window>(app, "winGame");
      ASSERT_TRUE(wait_until([&] { return window.get_mapped(); }));
      kit::start_match(app);
      kit::score_goal(app, core::Direction::right);
      wait_for_layout(window);
      const int width = window.get_allocated_width(), height = window.get_allocated_height();

      app.activate_action("fullscreen");
      ASSERT_TRUE(wait_until([&] { return full_screen(window); }, 10000)) << "the window manager's full screen";
      const Box screen = work_area();
      ASSERT_TRUE(wait_until([&] {
        return window.get_allocated_width() >= screen.width && window.get_allocated_height() >= screen.height;
      }));
      wait_for_layout(window);
      const Box whole{0, 0, window.get_allocated_width(), window.get_allocated_height()};
      EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblGoal").get_mapped()) << "the goal";
      for (const char* id :
           {"headGame", "lblScoreA", "imgScoreA", "lblScore", "imgScoreB", "lblScoreB", "btnGame", "btnMenu"}) {
        Gtk::Widget& widget = kit::widget<Gtk::Widget>(app, id);
        EXPECT_TRUE(widget.get_mapped()) << id;
        EXPECT_GT(widget.get_allocated_height(), 1) << id;
        EXPECT_TRUE(whole.contains(in_window(widget))) << id << " " << in_window(widget) << " in " << whole;
      }
      if (const char* picture = std::getenv("KICKLEX_TEST_SCREENSHOT")) {
        // Once the window manager has drawn the screen anew.
        wait_until([] { return false; }, 1000);
        save_screen(text == core::BoardText::designed ? std::string(picture) : std::string(picture) + ".very-large.png");
      }
      // The pitch below the scoreboard, not under it.
      EXPECT_GE(in_window(kit::widget<Gtk::Label>(app, "lblVocabularyTop")).y,
                in_window(kit::widget<Gtk::HeaderBar>(app, "headGame")).height);

      app.activate_action("fullscreen");
      ASSERT_TRUE(wait_until([&] { return !full_screen(window); }, 10000));
      // The window manager gives the window its size back in steps.
      wait_until([&] { return window.get_allocated_width() == width && window.get_allocated_height() == height; });
      wait_for_layout(window);
      EXPECT_EQ(gtk_window_get_titlebar(window.gobj()), GTK_WIDGET(kit::widget<Gtk::HeaderBar>(app, "headGame").gobj()))
          << "the header bar is the title bar again";
      EXPECT_EQ(window.get_allocated_width(), width);
      EXPECT_EQ(window.get_allocated_height(), height);
      EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblScoreA").get_mapped());
    });
  }
  app::preferences.assign(saved);
}

}  // namespace
}  // namespace kicklex::test
