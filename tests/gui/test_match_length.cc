// A match that fits the lesson, through the real main window: its length and
// pace chosen in the options popover, what is left in the header bar,
// half-time and the change of ends, the final whistle and its screen, and the
// warning about team colours that some pupils cannot tell apart.

#include <gtest/gtest.h>

#include <gtkmm/settings.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "app/remembered.h"
#include "core/class_store.h"
#include "core/text.h"
#include "game/class_record.h"
#include "game/game.h"
#include "game/team.h"
#include "platform/sound.h"
#include "support.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

using game::Game;

std::vector<std::string> sounds;  // the file names played, in order

void record_sound(const std::string& path) { sounds.push_back(fs::path(path).filename().string()); }

class MatchLength : public testing::Test {
 protected:
  void SetUp() override {
    saved = app::preferences.values();
    sounds.clear();
    platform::sound_player = record_sound;
    const std::string folder = folders().home + "/lists";
    fs::create_directories(folder);
    write_file(folder + "/animals.csv", "1,cat,Katze\n1,dog,Hund\n1,cow,Kuh\n1,owl,Eule\n");
    app::preferences.set_default_file(folder + "/animals.csv");
    app::preferences.set_sound(true);
    app::preferences.set_timer_length(1);
  }
  void TearDown() override {
    platform::sound_player = platform::play_sound_file;
    app::preferences.assign(saved);
    app::team_names.clear();
    app::voc_lists.clear();
  }

  // The options as the teacher sets them for a match of a length, and Apply.
  static void prepare(Game& app, int length_row, int amount, bool half_time, bool countdown = true) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    kit::widget<Gtk::Button>(app, "btnListSelectAll").clicked();
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lions");
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Tigers");
    kit::widget<Gtk::ComboBoxText>(app, "cmbLength").set_active(length_row);
    kit::widget<Gtk::SpinButton>(app, "spnLength").set_value(amount);
    kit::widget<Gtk::CheckButton>(app, "chkHalfTime").set_active(half_time);
    kit::widget<Gtk::CheckButton>(app, "chkCountdown").set_active(countdown);
    kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
    // The board has the keys once the popover has gone.
    EXPECT_TRUE(wait_until([&] { return !kit::widget<Gtk::Popover>(app, "popOptions").get_visible(); }));
  }

  // A turn to its vocable: Kick-off! or Next, and S.
  static void play_turn(Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s);
  }

  static bool break_on_show(Game& app) { return kit::widget<Gtk::Revealer>(app, "revBreak").get_reveal_child(); }
  static std::string text_of(Game& app, const char* id) { return kit::widget<Gtk::Label>(app, id).get_text(); }

  core::Preferences saved;
};

// A match of minutes on a clock in the test's hand: half-time after half of
// them, the final whistle at the Next after the last second.
TEST_F(MatchLength, AMatchOfMinutesPlaysToHalfTimeAndItsFinalWhistle) {
  std::int64_t now = 1767000000;
  auto app = Glib::RefPtr<Game>(new Game(app::preferences, Gio::APPLICATION_NON_UNIQUE, [&] { return now; }));
  run_game(app, [&] {
    prepare(*app.operator->(), 1, 2, true);
    EXPECT_EQ(text_of(*app.operator->(), "lblLeft"), "2:00");
    play_turn(*app.operator->());
    now += 45;
    kit::widget<Gtk::Button>(*app.operator->(), "btnGame").clicked();  // Next: not yet half-time
    EXPECT_EQ(app->match().phase(), core::Phase::countdown);
    EXPECT_EQ(text_of(*app.operator->(), "lblLeft"), "1:15");
    type_key(kit::widget<Gtk::Window>(*app.operator->(), "winGame"), GDK_KEY_s);
    now += 20;
    kit::widget<Gtk::Button>(*app.operator->(), "btnGame").clicked();
    ASSERT_EQ(app->match().phase(), core::Phase::half_time);
    now += 600;  // a long half-time stands the clock
    kit::widget<Gtk::Button>(*app.operator->(), "btnBreakNext").clicked();
    EXPECT_EQ(text_of(*app.operator->(), "lblLeft"), "0:55");
    play_turn(*app.operator->());
    now += 55;
    kit::widget<Gtk::Button>(*app.operator->(), "btnGame").clicked();
    EXPECT_EQ(app->match().phase(), core::Phase::full_time);
    EXPECT_EQ(text_of(*app.operator->(), "lblBreakTitle"), app::_("Full time"));
    EXPECT_FALSE(kit::widget<Gtk::Label>(*app.operator->(), "lblLeft").get_visible());
  });
  release_game(app);
}

TEST_F(MatchLength, ATurnsMatchStopsAtHalfTimeChangesEndsAndEndsWithTheFinalWhistle) {
  with_game([](Game& app) {
    prepare(app, 3, 2, true);
    ASSERT_TRUE(app.match().running());
    EXPECT_EQ(app.match().length(), (core::MatchLength{core::LengthKind::turns, 2, true}));
    EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblLeft").get_visible());
    EXPECT_EQ(text_of(app, "lblLeft"), core::fill(app::_("Turns left: {}"), {"2"}));

    // The first half: one turn, missed.
    play_turn(app);
    ASSERT_EQ(app.match().phase(), core::Phase::answer);
    const std::string missed = app.match().asked();
    EXPECT_EQ(text_of(app, "lblLeft"), core::fill(app::_("Turns left: {}"), {"1"}));
    kit::widget<Gtk::Button>(app, "btnGame").clicked();  // Next
    ASSERT_EQ(app.match().phase(), core::Phase::half_time);
    EXPECT_TRUE(break_on_show(app));
    EXPECT_EQ(text_of(app, "lblBreakTitle"), app::_("Half-time"));
    EXPECT_EQ(text_of(app, "lblBreakScore"), "Lions  0 : 0  Tigers");
    EXPECT_EQ(text_of(app, "lblBreakWords"), core::fill(app::_("Words to practise: {}"), {missed}));
    EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnBreakNext").get_label(), app::_("Second Half"));
    EXPECT_EQ(sounds.back(), "whistle.wav");

    // The teams change ends: each name above its own goal, on the other side.
    kit::widget<Gtk::Button>(app, "btnBreakNext").clicked();
    EXPECT_TRUE(app.match().ends_changed());
    EXPECT_FALSE(break_on_show(app));
    EXPECT_NE(text_of(app, "lblScoreA").find("Tigers"), std::string::npos);
    EXPECT_NE(text_of(app, "lblScoreB").find("Lions"), std::string::npos);

    // The second half's turn: the ball past the right end is a goal for the
    // Lions now, and the last turn's goal blows the final whistle.
    play_turn(app);
    const std::string known = app.match().asked();
    while (app.match().phase() == core::Phase::answer) kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    EXPECT_EQ(app.match().teamA().score, 1);
    ASSERT_EQ(app.match().phase(), core::Phase::full_time);
    EXPECT_TRUE(break_on_show(app));
    EXPECT_EQ(text_of(app, "lblBreakTitle"), app::_("Full time"));
    EXPECT_EQ(text_of(app, "lblBreakScore"), "Tigers  0 : 1  Lions");
    EXPECT_EQ(text_of(app, "lblBreakWords"), app::_("Well played, both teams!") + "\n" +
                                                 core::fill(app::_("Words the class knew today: {}"), {known}));
    EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnBreakNext").get_label(), app::_("New Game"));
    EXPECT_EQ(sounds.back(), "whistle.wav");

    kit::widget<Gtk::Button>(app, "btnBreakReport").clicked();
    EXPECT_NE(app.report_window(), nullptr);
    // A match that has ended is not given up with a question.
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CANCEL));
    kit::widget<Gtk::Button>(app, "btnBreakNext").clicked();
    EXPECT_FALSE(answerer.seen().seen);
    EXPECT_TRUE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
  });
}

// The screens fade in as the desktop's animations do, and stand at once
// where the desktop has them switched off.
TEST_F(MatchLength, TheScreensFadeInOnlyWithTheDesktopsAnimations) {
  for (const bool animations : {true, false}) {
    SCOPED_TRACE(animations ? "animations" : "no animations");
    with_game([&](Game& app) {
      const auto settings = Gtk::Settings::get_default();
      const bool before = settings->property_gtk_enable_animations();
      settings->property_gtk_enable_animations() = animations;
      prepare(app, 3, 1, false);
      play_turn(app);
      kit::widget<Gtk::Button>(app, "btnGame").clicked();  // Next: the final whistle
      ASSERT_EQ(app.match().phase(), core::Phase::full_time);
      EXPECT_EQ(kit::widget<Gtk::Revealer>(app, "revBreak").get_child_revealed(), !animations);
      EXPECT_TRUE(wait_until([&] { return kit::widget<Gtk::Revealer>(app, "revBreak").get_child_revealed(); }));
      settings->property_gtk_enable_animations() = before;
    });
  }
}

TEST_F(MatchLength, WithoutTheCountdownTheVocableShowsAtKickOff) {
  with_game([](Game& app) {
    prepare(app, 0, 1, false, false);
    EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblLeft").get_visible()) << "no length, nothing left to show";
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_EQ(app.match().phase(), core::Phase::answer);
    EXPECT_NE(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "");
  });
}

// The options over the board stop the match clock; a running match shows its
// length and pace, which a correction cannot change.
TEST_F(MatchLength, TheOptionsOverTheBoardStopTheClockAndKeepTheMatchsCourse) {
  with_game([](Game& app) {
    prepare(app, 1, 10, false);
    EXPECT_EQ(text_of(app, "lblLeft"), "10:00");
    play_turn(app);
    EXPECT_TRUE(app.match().clock_runs());
    kit::widget<Gtk::ModelButton>(app, "menuGameOptions").clicked();
    EXPECT_FALSE(app.match().clock_runs());
    EXPECT_EQ(kit::widget<Gtk::ComboBoxText>(app, "cmbLength").get_active_row_number(), 1);
    EXPECT_FALSE(kit::widget<Gtk::ComboBoxText>(app, "cmbLength").get_sensitive());
    EXPECT_FALSE(kit::widget<Gtk::SpinButton>(app, "spnLength").get_sensitive());
    kit::widget<Gtk::Popover>(app, "popOptions").popdown();
    EXPECT_TRUE(wait_until([&] { return app.match().clock_runs(); }));
  });
}

// Ticked, team B's goal and name plate are striped in white across its
// colour, on whichever side it plays; team A's stay plain.
TEST_F(MatchLength, StripesMarkTeamBsGoalAndNameOnEitherSide) {
  with_game([](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    kit::widget<Gtk::CheckButton>(app, "chkStripedB").set_active(true);
    prepare(app, 3, 2, true);
    ASSERT_TRUE(app.match().striped_b());
    const auto striped = [&](const char* goal, const char* name) {
      // White stripes over about a third of the goal.
      return color_share(kit::widget<Gtk::TextView>(app, goal), 0xffffff) > 0.2 &&
             kit::widget<Gtk::Label>(app, name).get_style_context()->has_class("striped-name");
    };
    EXPECT_TRUE(striped("goalB", "lblScoreB"));
    EXPECT_FALSE(striped("goalA", "lblScoreA"));

    play_turn(app);
    kit::widget<Gtk::Button>(app, "btnGame").clicked();  // half-time
    kit::widget<Gtk::Button>(app, "btnBreakNext").clicked();
    EXPECT_TRUE(striped("goalA", "lblScoreA")) << "team B plays on the left now";
    EXPECT_FALSE(striped("goalB", "lblScoreB"));
  });
}

TEST_F(MatchLength, TeamColoursSomePupilsCannotTellApartAreToldAndANearPairOffered) {
  with_game([](Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    auto& a = kit::widget<Gtk::ColorButton>(app, "colbtnTeamA");
    auto& b = kit::widget<Gtk::ColorButton>(app, "colbtnTeamB");
    EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblColorWarning").get_visible()) << "the designed colours are fine";
    a.set_rgba(Gdk::RGBA("#ff0000"));
    b.set_rgba(Gdk::RGBA("#00aa00"));
    g_signal_emit_by_name(b.gobj(), "color-set");
    EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblColorWarning").get_visible());
    EXPECT_EQ(text_of(app, "lblColorWarning"), app::_("Some pupils may not tell these two colours apart."));
    ASSERT_TRUE(kit::widget<Gtk::Button>(app, "btnSafeColors").get_visible());

    kit::widget<Gtk::Button>(app, "btnSafeColors").clicked();
    EXPECT_EQ(game::team_color(a.get_rgba()), "#d55e00");
    EXPECT_EQ(game::team_color(b.get_rgba()), "#009e73");
    EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblColorWarning").get_visible());

    // The teacher's own pair stands: Apply takes it, warning or not.
    a.set_rgba(Gdk::RGBA("#ff0000"));
    b.set_rgba(Gdk::RGBA("#00aa00"));
    g_signal_emit_by_name(a.gobj(), "color-set");
    kit::widget<Gtk::Button>(app, "btnListSelectAll").clicked();
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lions");
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Tigers");
    kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
    EXPECT_EQ(app.match().teamA().color, "#ff0000");
    EXPECT_EQ(app.match().teamB().color, "#00aa00");
  });
}

}  // namespace
}  // namespace kicklex::test

namespace kicklex::test {
namespace {

// A class's lesson: its record brings back what it missed in an earlier
// lesson, and keeps each turn that ends; a lesson without a class writes
// nothing.
class ClassLesson : public testing::Test {
 protected:
  void SetUp() override {
    saved = app::preferences.values();
    fs::remove(app::CLASSES_FILE);
    const std::string folder = folders().home + "/lists";
    fs::create_directories(folder);
    write_file(folder + "/animals.csv", "1,cat,Katze\n2,dog,Hund\n");
    app::preferences.set_default_file(folder + "/animals.csv");
    app::preferences.set_selection(core::Selection::source);
    app::preferences.set_timer_length(1);
  }
  void TearDown() override {
    fs::remove(app::CLASSES_FILE);
    app::preferences.assign(saved);
    app::team_names.clear();
    app::voc_lists.clear();
  }
  static void open_options(Game& app, const char* class_name) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    kit::widget<Gtk::Button>(app, "btnListSelectAll").clicked();
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lions");
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Tigers");
    kit::widget<Gtk::Entry>(app, "entClass").set_text(class_name);
  }
  static void apply(Game& app) {
    kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
    ASSERT_TRUE(wait_until([&] { return !kit::widget<Gtk::Popover>(app, "popOptions").get_visible(); }));
  }
  core::Preferences saved;
};

TEST_F(ClassLesson, TheWordMissedInTheLastLessonComesFirstAndEachTurnIsKept) {
  const core::ClassTurn earlier{.time = 1764590400,  // 1 December 2025, noon UTC
                                .day = "2025-12-01",
                                .list = "/lists/animals.csv",
                                .unit = "2",
                                .pair = {"dog", "Hund"}};
  {
    core::ClassStore store(app::CLASSES_FILE);
    core::ClassTurn answered = earlier;
    answered.pair = {"cat", "Katze"};
    answered.unit = "1";
    answered.answered = true;
    store.add_turns("5b", {earlier, answered});
  }
  with_game([](Game& app) {
    ASSERT_TRUE(wait_until([&] { return app.main_window().class_record().is_open(); }));
    open_options(app, "5b");
    EXPECT_TRUE(kit::widget<Gtk::CheckButton>(app, "chkDueWords").get_sensitive());
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblDue").get_text(), core::fill(app::_("Words due: {}"), {"1"}))
        << "the dog, missed; the cat, known, comes back a lesson later";
    apply(app);
    EXPECT_EQ(app.match().class_name(), "5b");
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s);
    EXPECT_EQ(app.match().asked(), "dog");
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));  // known this time
    // Another list opened in the options and left without Apply: the turn
    // still counts for its match's unit.
    const std::string other = folders().home + "/lists/other.csv";
    write_file(other, "7,dog,Hund\n");
    app.main_window().options().load_vocabulary_list(other);
    kit::widget<Gtk::Button>(app, "btnGame").clicked();             // Next: the turn has ended
    EXPECT_TRUE(app.main_window().class_record().wait_until_written(std::chrono::seconds(10)));
  });
  core::ClassStore store(app::CLASSES_FILE);
  const std::vector<core::ClassTurn> turns = store.turns_of("5b");
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_EQ(turns[2].pair, (core::VocablePair{"dog", "Hund"}));
  EXPECT_EQ(turns[2].unit, "2");
  EXPECT_TRUE(turns[2].answered);
  EXPECT_FALSE(turns[2].translation_asked);
  EXPECT_EQ(turns[2].list, app::preferences.default_file());
  EXPECT_EQ(turns[2].day, game::lesson_day(turns[2].time));
  EXPECT_EQ(store.class_names(), std::vector<std::string>{"5b"});
}

// A record that cannot be read is moved aside, the teacher is told where,
// and a new one is started; the lesson goes on.
TEST_F(ClassLesson, ARecordThatCannotBeReadIsMovedAsideAndTold) {
  fs::create_directories(fs::path(app::CLASSES_FILE).parent_path());
  write_file(app::CLASSES_FILE, "not a database, but a teacher's note\n");
  DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CLOSE));
  with_game([&](Game& app) {
    ASSERT_TRUE(wait_until([&] { return app.main_window().class_record().is_open(); }));
    ASSERT_TRUE(wait_until([&] { return answerer.seen().seen; }));
    EXPECT_EQ(answerer.seen().text, app::_("The classes' record could not be read."));
    const std::string moved = app.main_window().class_record().moved_aside();
    ASSERT_FALSE(moved.empty());
    EXPECT_NE(answerer.seen().secondary_text.find(moved), std::string::npos) << answerer.seen().secondary_text;
    EXPECT_EQ(read_file(moved), "not a database, but a teacher's note\n");
    open_options(app, "5b");
    apply(app);
    EXPECT_TRUE(app.match().running()) << "the lesson goes on";
  });
}

// Three lessons of one class on three days, on a clock in the test's hand:
// what the first missed comes first in the second, and what the second
// missed again (and the first knew) comes in the third.
TEST_F(ClassLesson, ThreeLessonsBringTheMissedWordsBackFirst) {
  std::int64_t now = 1767261600;  // 1 January 2026, 10:00 UTC
  auto app = Glib::RefPtr<Game>(new Game(app::preferences, Gio::APPLICATION_NON_UNIQUE, [&] { return now; }));
  run_game(app, [&] {
    Game& game = *app.operator->();
    const auto turn = [&](bool answered) {
      kit::widget<Gtk::Button>(game, "btnGame").clicked();
      type_key(kit::widget<Gtk::Window>(game, "winGame"), GDK_KEY_s);
      const std::string asked = game.match().asked();
      if (answered) kit::click(kit::widget<Gtk::EventBox>(game, "evntArrowRight"));
      return asked;
    };
    // A lesson's match ends after its last turn: W, and Next.
    const auto end_lesson = [&] {
      type_key(kit::widget<Gtk::Window>(game, "winGame"), GDK_KEY_w);
      kit::widget<Gtk::Button>(game, "btnGame").clicked();
      ASSERT_EQ(game.match().phase(), core::Phase::full_time);
      ASSERT_TRUE(game.main_window().class_record().wait_until_written(std::chrono::seconds(10)));
    };
    const auto lesson = [&](const char* due) {
      open_options(game, "5b");
      kit::widget<Gtk::CheckButton>(game, "chkEachWordOnce").set_active(true);
      EXPECT_EQ(kit::widget<Gtk::Label>(game, "lblDue").get_text(), core::fill(app::_("Words due: {}"), {due}));
      apply(game);
    };
    lesson("0");
    const std::string missed = turn(false), known = turn(true);
    ASSERT_NE(missed, known);
    end_lesson();

    now += 24 * 3600;
    lesson("1");
    EXPECT_EQ(turn(false), missed) << "the word missed in the last lesson first";
    end_lesson();

    now += 3 * 24 * 3600;  // a weekend between: lessons count, not days
    lesson("2");
    EXPECT_EQ(turn(false), missed) << "missed again: in box 1, before the word in box 2";
    EXPECT_EQ(turn(false), known) << "known two lessons ago: due now from box 2";
    end_lesson();
  });
  release_game(app);
}

TEST_F(ClassLesson, AMatchWithoutAClassWritesNothing) {
  with_game([](Game& app) {
    open_options(app, "");
    EXPECT_FALSE(kit::widget<Gtk::CheckButton>(app, "chkDueWords").get_sensitive());
    EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblDue").get_visible());
    apply(app);
    for (int turn = 0; turn < 2; ++turn) {
      kit::widget<Gtk::Button>(app, "btnGame").clicked();
      type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s);
    }
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_FALSE(app.main_window().class_record().is_open());
  });
  EXPECT_FALSE(fs::exists(app::CLASSES_FILE));
}

}  // namespace
}  // namespace kicklex::test
