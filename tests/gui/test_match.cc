// A match on the real main window, as the teacher plays it: set-up, the draw
// and the countdown, the ball on arrow presses and arrow keys, goals, the
// sounds, and the abort question.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "game/game.h"
#include "game/team.h"
#include "platform/sound.h"
#include "platform/sound_system.h"
#include "support.h"

namespace kicklex::test {
namespace {

using game::Game;

// Shared by the Match tests: record_sound appends to it and SetUp empties it, so a comparison with
// a whole list also proves that no other sound was played.
std::vector<std::string> sounds;  // the file names played, in order

// Keeps the part after the last slash. For a path without one, rfind gives npos, npos + 1 wraps to
// 0, and the whole string is kept.
void record_sound(const std::string& path) { sounds.push_back(path.substr(path.rfind('/') + 1)); }

// The sound player and the preferences are global and outlive a single test, so the fixture
// replaces the first, lets tests change the second, and puts both back.
class Match : public testing::Test {
 protected:
  void SetUp() override {
    sounds.clear();
    platform::sound_player = record_sound;
    saved = app::preferences.values();
  }
  // Runs after a failed assertion too, so a timer length or a switched-off sound set in one test
  // does not reach the next.
  void TearDown() override {
    platform::sound_player = platform::play_sound_file;
    app::preferences.assign(saved);
  }

  // From the kick-off to the vocable, through the real countdown.
  static void kick_off_and_wait(Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    // The arrow's opacity is the sign that the answer phase has begun. A failed ASSERT here leaves
    // only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::EventBox>(app, "evntArrowLeft").get_opacity() == 1; }, 10000));
  }

  core::Preferences saved;
};

TEST_F(Match, SetUpPutsTheTeamsOnThePitch) {
  with_game([](Game& app) {
    start_match(app);
    EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblGame").get_visible());
    EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnGame").get_label(), app::_("Kick-off!"));
    EXPECT_TRUE(kit::widget<Gtk::ModelButton>(app, "menuGameOptions").get_sensitive());
    EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblScore").get_visible());
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgFootball").get_opacity(), 1);
    // The arrows are hidden by opacity, not by visibility: they keep their place in the layout and
    // can still receive events. That is why other tests press them while they are hidden and
    // expect no move.
    EXPECT_EQ(kit::widget<Gtk::EventBox>(app, "evntArrowLeft").get_opacity(), 0);
    EXPECT_EQ(kit::widget<Gtk::EventBox>(app, "evntArrowRight").get_opacity(), 0);
    // The loop variable is a std::string so that the widget ids can be joined with +. Each joined
    // id is a temporary that lives until its whole statement has ended, long enough for the
    // c_str() passed to the lookup.
    for (const std::string team : {"A", "B"}) {
      EXPECT_EQ(kit::widget<Gtk::TextView>(app, ("goal" + team).c_str()).get_opacity(), 1);
      EXPECT_TRUE(kit::widget<Gtk::Image>(app, ("imgScore" + team).c_str()).get_visible());
      EXPECT_EQ(kit::widget<Gtk::Label>(app, ("lblShirt" + team).c_str()).get_opacity(), 0);
    }
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblScoreA").get_text(), "Lions");
    EXPECT_TRUE(kit::widget<Gtk::Image>(app, "imgFootball").get_style_context()->has_class("football"));
    EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblShirtB").get_style_context()->has_class("shirt"));
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "");
    EXPECT_TRUE(sounds.empty());
  });
}

TEST_F(Match, TheCountdownCountsEverySecondAndEndsInTheVocable) {
  with_game([](Game& app) {
    app::preferences.set_timer_length(3);
    // The vocable holds &, < and >, which have a meaning in Pango markup. Put into the label
    // unescaped, they would make the markup invalid.
    start_match(app, {{"Tom & <Jerry>", "Tom und Jerry"}});
    std::vector<std::string> seen;
    // Connected before the click, so that the first number, which is set during the click itself,
    // is recorded as well.
    kit::widget<Gtk::Label>(app, "lblVocabularyTop").property_label().signal_changed().connect([&] {
      // get_text gives the text as displayed, without tags and with entities resolved, so the list
      // holds "3" and not the span around it.
      seen.push_back(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text());
    });
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    // These checks follow the click without a wait: the whistle, the first number and the locked
    // buttons must all be there when clicked() returns.
    EXPECT_EQ(sounds, std::vector<std::string>{"kickoff.wav"});
    EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnGame").get_label(), app::_("Next"));
    EXPECT_FALSE(kit::widget<Gtk::Button>(app, "btnGame").get_sensitive());
    EXPECT_FALSE(kit::widget<Gtk::MenuButton>(app, "btnMenu").get_sensitive());
    // get_label returns the raw markup, unlike get_text, so this checks the colours as well as the
    // number.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_label(),
              "<span background='#ffdd00' foreground='#000000'>3</span>");
    // One number is drawn for a turn and both shirts show it.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblShirtA").get_text(),
              kit::widget<Gtk::Label>(app, "lblShirtB").get_text());
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblShirtA").get_opacity(), 1);

    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::EventBox>(app, "evntArrowLeft").get_opacity() == 1; }, 10000));
    // With a length of 3 the label changes four times: 3 on the click, then 2 and 1, and the
    // vocable in place of a 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "Tom & <Jerry>"})) << "no 0 is ever shown";
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_label(),
              "<span background='#ffdd00' foreground='#000000'>Tom &amp; &lt;Jerry&gt;</span>");
    EXPECT_TRUE(kit::widget<Gtk::Button>(app, "btnGame").get_sensitive());
    EXPECT_TRUE(kit::widget<Gtk::Button>(app, "btnGame").has_focus());
    EXPECT_TRUE(kit::widget<Gtk::MenuButton>(app, "btnMenu").get_sensitive());
    EXPECT_EQ(kit::widget<Gtk::EventBox>(app, "evntArrowRight").get_opacity(), 1);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_opacity(), 1);
    // Both labels carry the vocable whatever the position; the preference only decides which of
    // them is opaque. The bottom one therefore has the text here but stays at opacity 0.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyBottom").get_opacity(), 0);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyBottom").get_text(), "Tom & <Jerry>");

    // The timer has stopped: the vocable stays.
    wait_until([] { return false; }, 1300);
    // The condition above can never be true, so the wait runs to its limit, which is longer than
    // one step of the countdown. A timer still running would have added a fifth entry by then.
    EXPECT_EQ(seen.size(), 4u);
  });
}

TEST_F(Match, ACountdownOfOneOrLessShowsTheVocableAfterOneSecond) {
  // All three lengths must start at "1", so 0 and -3 are treated as 1 and are neither shown nor
  // counted down from.
  for (const int length : {1, 0, -3}) {
    with_game([&](Game& app) {
      app::preferences.set_timer_length(length);
      // The bottom position mirrors the countdown test above: the same text in both labels, with
      // the opacities the other way round.
      app::preferences.set_vocable_position(core::VocablePosition::bottom);
      start_match(app);
      kit::widget<Gtk::Button>(app, "btnGame").clicked();
      EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyBottom").get_text(), "1") << length;
      // ASSERT returns from the lambda only, so the remaining lengths are still tried. The
      // streamed length tells which one failed.
      ASSERT_TRUE(wait_until(
          [&] { return kit::widget<Gtk::Label>(app, "lblVocabularyBottom").get_text() == "the ball"; }, 5000))
          << length;
      EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "the ball");
      EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_opacity(), 0);
      EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyBottom").get_opacity(), 1);
    });
  }
}

TEST_F(Match, ShirtNumbersAreDrawnWithoutRepeatUntilAllHaveBeenDrawn) {
  with_game([](Game& app) {
    kit::widget<Gtk::ComboBox>(app, "cmbPlayerNr").set_active(0);  // 5 players a team: numbers 1 to 4
    start_match(app);
    // A set drops duplicates: after four draws it can hold 1, 2, 3 and 4 only if no number came
    // twice.
    std::set<std::string> drawn;
    // Each turn from its draw to its vocable.
    const auto play_turn = [&] {
      // skip() ends the countdown at once, so the turns need no waiting. The ASSERTs leave only
      // this lambda, not the test.
      ASSERT_TRUE(app.match().start_turn(1, core::Selection::source));
      ASSERT_TRUE(app.match().skip());
    };
    for (int turn = 0; turn < 4; ++turn) {
      play_turn();
      EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblShirtA").get_text(),
                kit::widget<Gtk::Label>(app, "lblShirtB").get_text());
      drawn.insert(kit::widget<Gtk::Label>(app, "lblShirtA").get_text());
      // From the centre this takes four moves: -1, -2, -3, and past the left end for the goal. The
      // goal ends the answer phase, which ends the loop.
      if (turn == 1)  // a goal does not start a new round
        while (app.match().phase() == core::Phase::answer) app.match().move_ball(core::Direction::left);
    }
    EXPECT_EQ(app.match().teamA().score, 1);
    EXPECT_EQ(drawn, (std::set<std::string>{"1", "2", "3", "4"}));
    // players() holds the numbers not yet drawn. It stays empty after the fourth draw; the refill
    // comes with the next one.
    EXPECT_TRUE(app.match().players().empty());
    play_turn();
    // The fifth draw refills the pool with four numbers and takes one, which leaves three.
    EXPECT_EQ(app.match().players().size(), 3u) << "a new round";

    // A new set-up starts a new round too.
    kit::widget<Gtk::ComboBox>(app, "cmbPlayerNr").set_active(2);
    start_match(app);
    // Three numbers of the old round were left. The set-up discards them, so that none from the
    // old team size can be drawn.
    EXPECT_TRUE(app.match().players().empty());
    play_turn();
    // The next draw fills the pool for the larger teams, six numbers, and takes one of them.
    EXPECT_EQ(app.match().players().size(), 5u);
  });
}

TEST_F(Match, TheVocableOrItsTranslationAsThePreferenceSays) {
  with_game([](Game& app) {
    start_match(app, {{"the ball", "der Ball"}});
    // The phase button starts the turn with the side the preference asks.
    const auto ask = [&] {
      // The preference is read at this click, so a change between two calls counts from the next
      // turn without a new set-up.
      kit::widget<Gtk::Button>(app, "btnGame").clicked();
      EXPECT_TRUE(app.match().skip());
      return std::string(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text());
    };
    app::preferences.set_selection(core::Selection::source);
    EXPECT_EQ(ask(), "the ball");
    app::preferences.set_selection(core::Selection::target);
    EXPECT_EQ(ask(), "der Ball");
    app::preferences.set_selection(core::Selection::both);
    std::set<std::string> asked;
    // The choice is random, so many turns are needed to see both sides. If each side is equally
    // likely, the chance that 64 turns show only one is 2 in 2^64.
    for (int turn = 0; turn < 64; ++turn) asked.insert(ask());
    EXPECT_EQ(asked, (std::set<std::string>{"the ball", "der Ball"}));
  });
}

TEST_F(Match, ArrowPressesMoveTheBallAndPastTheEndScore) {
  with_game([](Game& app) {
    app::preferences.set_timer_length(1);
    // Row 9 gives team B a starting score of 9, the last one before the score wraps.
    kit::widget<Gtk::ComboBox>(app, "cmbScoreB").set_active(9);
    start_match(app);
    // Before the kick-off and during the countdown the arrows take no press.
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    // Covers both earlier clicks, the one before the kick-off and the one during the countdown.
    EXPECT_EQ(app.match().ballpos(), 0);
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::EventBox>(app, "evntArrowLeft").get_opacity() == 1; }, 5000));

    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    EXPECT_EQ(app.match().ballpos(), 1);
    // The first move of the ball takes the shirt numbers off the pitch.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblShirtA").get_opacity(), 0);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblShirtB").get_opacity(), 0);
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowRight").get_name(), "arrow_right_up");
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    EXPECT_EQ(app.match().ballpos(), 3);
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
    EXPECT_EQ(app.match().ballpos(), 2);
    // The ball went 1, 2, 3 and back to 2. Only the step back from the last position before the
    // goal gives the lost chance sound; ordinary moves are silent.
    EXPECT_EQ(sounds, (std::vector<std::string>{"kickoff.wav", "lostchance.wav"}));
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));  // past the right end: team B scores, 9 becomes 0

    // A goal puts the ball back in the centre at once, while the picture of it stays hidden.
    EXPECT_EQ(app.match().ballpos(), 0);
    EXPECT_EQ(app.match().teamB().score, 0);
    EXPECT_EQ(app.match().teamA().score, 0);
    EXPECT_EQ(sounds.back(), "crowd.wav");
    EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnGame").get_label(), app::_("Kick-off!"));
    EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblGoal").get_visible());
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgFootball").get_opacity(), 0);
    EXPECT_EQ(kit::widget<Gtk::EventBox>(app, "evntArrowRight").get_opacity(), 0);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "");
    EXPECT_EQ(kit::widget<Gtk::Grid>(app, "gridGameControl").get_margin_start(), 0);
    // The arrow's picture changed with the first move to the right, and the goal sets it back.
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowRight").get_name(), "arrow_right_down");
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
    EXPECT_EQ(app.match().ballpos(), 0) << "after a goal the arrows wait for the kick-off";

    // The next kick-off: team A scores at the left end.
    kick_off_and_wait(app);
    // The goal sign stays up until the next kick-off takes it down.
    EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblGoal").get_visible());
    for (int i = 0; i < 3; ++i) kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
    EXPECT_EQ(app.match().ballpos(), -3);
    // From -3 back to -2 is a lost chance on this side too. The two clicks to the left that follow
    // reach -3 again and then score.
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    EXPECT_EQ(sounds.back(), "lostchance.wav");
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
    EXPECT_EQ(app.match().teamA().score, 1);
    EXPECT_EQ(app.match().ballpos(), 0);
  });
}

// A touch board: a tap on an arrow, and a quick sideways swipe across the
// pitch once the vocable is shown.
TEST_F(Match, ATapOnAnArrowAndASwipeAcrossThePitchMoveTheBallOnce) {
  with_game([](Game& app) {
    Gtk::Widget& pitch = *kit::widget<Gtk::Box>(app, "boxGame").get_parent();
    const auto swipe = [&](double dx, double dy) {
      // Touch events belong to a GDK window, and a viewport holds its content in its bin window,
      // so the finger is put on that one.
      kit::Finger finger(gtk_viewport_get_bin_window(GTK_VIEWPORT(pitch.gobj())));
      // Event times are 32-bit milliseconds, while GLib's monotonic clock counts microseconds in
      // 64 bits, hence the division and the cast.
      const guint32 at = static_cast<guint32>(g_get_monotonic_time() / 1000);
      finger.down(300, 300, at);
      // Five even steps, 20 ms apart: for dx = 300 the finger passes 360, 420, 480, 540 and 600.
      // The times are made up, so the swipe is equally quick on a slow machine.
      for (int step = 1; step <= 5; ++step) finger.move(300 + dx * step / 5, 300 + dy * step / 5, at + 20 * step);
      finger.up(300 + dx, 300 + dy, at + 110);
    };
    start_match(app);
    // Before the vocable neither counts.
    kit::tap(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    swipe(300, 0);
    EXPECT_EQ(app.match().ballpos(), 0);

    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    ASSERT_TRUE(app.match().skip());
    kit::tap(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    // GTK can also deliver a touch as emulated pointer events. An arrow that acted on both would
    // move the ball to 2.
    EXPECT_EQ(app.match().ballpos(), 1) << "a tap counts once, not again as the pointer it stands for";
    kit::tap(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
    kit::tap(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
    EXPECT_EQ(app.match().ballpos(), -1);
    // A drift of 20 over a width of 300 still counts as sideways, and the ball goes from -1 to 0.
    // However long the swipe, it is one move.
    swipe(300, 20);
    EXPECT_EQ(app.match().ballpos(), 0);
    swipe(-300, -20);
    EXPECT_EQ(app.match().ballpos(), -1);
    swipe(10, 300);  // up or down: nothing
    swipe(0, 0);     // a tap on the grass: nothing
    EXPECT_EQ(app.match().ballpos(), -1);
  });
}

// What a screen reader finds on the board, and what it is told to speak.
TEST_F(Match, AScreenReaderIsToldTheControlsTheScoreAndWhatAppears) {
  with_game([](Game& app) {
    const auto accessible = [&](const char* id) {
      return gtk_widget_get_accessible(kit::widget<Gtk::Widget>(app, id).gobj());
    };
    const auto name = [&](const char* id) { return std::string(atk_object_get_name(accessible(id))); };
    std::vector<std::string> spoken;
    // The handler is connected to the three labels in turn and all of them write into one list, so
    // the order of the announcements can be checked across labels.
    for (const char* id : {"lblVocabularyTop", "lblAnswerTop", "lblGoal"})
      g_signal_connect(accessible(id), "announcement", G_CALLBACK(+[](AtkObject*, const char* text, gpointer said) {
                         // A C callback cannot capture, so the lambda is turned into a plain
                         // function pointer and the list reaches it through the user data.
                         static_cast<std::vector<std::string>*>(said)->push_back(text);
                       }),
                       &spoken);

    EXPECT_EQ(name("evntArrowLeft"), "Ball to the left");
    EXPECT_EQ(name("evntArrowRight"), "Ball to the right");
    for (const char* id : {"evntArrowLeft", "evntArrowRight"})
      EXPECT_EQ(atk_object_get_role(accessible(id)), ATK_ROLE_PUSH_BUTTON) << id;

    kit::widget<Gtk::ComboBox>(app, "cmbScoreB").set_active(2);
    start_match(app, {{"the ball", "der Ball"}});
    // The score is a picture, so its accessible name has to give the team and the number in words.
    EXPECT_EQ(name("imgScoreA"), "Lions: 0");
    EXPECT_EQ(name("imgScoreB"), "Tigers: 2");
    EXPECT_EQ(name("goalA"), "Goal of Lions");
    EXPECT_EQ(name("goalB"), "Goal of Tigers");

    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    ASSERT_TRUE(app.match().skip());
    kit::widget<Gtk::ToggleButton>(app, "tglAnswer").set_active(true);
    // The fourth click scores. The fifth comes when the arrows no longer take presses, so the
    // score stays at 1 and the goal is announced once.
    for (int i = 0; i < 5; ++i) kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
    ASSERT_EQ(app.match().teamA().score, 1);
    EXPECT_EQ(name("imgScoreA"), "Lions: 1");
    EXPECT_EQ(spoken, (std::vector<std::string>{"the ball", "der Ball", "Goal! Lions: 1, Tigers: 2"}));
  });
}

TEST_F(Match, NextWithoutAMoveLeavesTheBallWhereItIs) {
  with_game([](Game& app) {
    app::preferences.set_timer_length(1);
    start_match(app);
    kick_off_and_wait(app);
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
    // Drops the kick-off whistle, so that anything found later was played by Next.
    sounds.clear();
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_TRUE(sounds.empty()) << "only the kick-off whistles";
    EXPECT_EQ(app.match().ballpos(), -1);
    // Next has begun a new turn: the shirts are back with a number, and the arrows are hidden
    // until the next vocable.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblShirtA").get_opacity(), 1);
    EXPECT_EQ(kit::widget<Gtk::EventBox>(app, "evntArrowLeft").get_opacity(), 0);
  });
}

TEST_F(Match, ArrowKeysActOnlyWhenAllowedAndInTheAnswerPhase) {
  with_game([](Game& app) {
    app::preferences.set_timer_length(1);
    start_match(app);
    kit::widget<Gtk::Button>(app, "btnGame").grab_focus();
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_Right);
    EXPECT_EQ(app.match().ballpos(), 0) << "before the kick-off";
    kick_off_and_wait(app);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_Right);
    EXPECT_EQ(app.match().ballpos(), 1);
    // The window holds the keyboard as a window manager gives it: without
    // one the X server may have left it elsewhere.
    kit::widget<Gtk::Window>(app, "winGame").present();
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::Window>(app, "winGame").is_active(); }));
    EXPECT_TRUE(kit::widget<Gtk::Button>(app, "btnGame").has_focus()) << "the phase button keeps the keys";
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_Left);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_Left);
    // Two keys to the left from 1 give 0 and then -1.
    EXPECT_EQ(app.match().ballpos(), -1);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_KP_Left);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_Up);
    // The left key of the number pad and the up key are not taken as arrows, so the ball has not
    // moved.
    EXPECT_EQ(app.match().ballpos(), -1);
    release_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_Right);
    // Only a release was sent, without a press before it, and the ball still moved from -1 to 0.
    EXPECT_EQ(app.match().ballpos(), 0) << "the release is what counts";
    // Takes effect in the running match, with no new set-up.
    app::preferences.set_keyboard(false);
    kit::widget<Gtk::Button>(app, "btnGame").grab_focus();
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_Left);
    EXPECT_EQ(app.match().ballpos(), 0);
  });
}

TEST_F(Match, WithoutSoundTheMatchGoesOnTheSame) {
  with_game([](Game& app) {
    app::preferences.set_sound(false);
    app::preferences.set_timer_length(1);
    start_match(app);
    kick_off_and_wait(app);
    // Positions 1, 2 and 3, then the goal: a course that would otherwise play the kick-off and the
    // crowd.
    for (int i = 0; i < 4; ++i) kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    EXPECT_EQ(app.match().teamB().score, 1);
    EXPECT_TRUE(sounds.empty());
  });
}

TEST_F(Match, TheAbortQuestion) {
  struct Case {
    const char* name;
    Answer answer;
    // Only the Abort button may end the match; Escape and closing the dialog count as Back.
    bool aborted;
  } cases[] = {
      {"Back", Answer::click(GTK_RESPONSE_NO), false},
      {"Escape", Answer::escape(), false},
      {"Closed", Answer::close(), false},
      {"Abort", Answer::click(GTK_RESPONSE_YES), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    with_game([&](Game& app) {
      app::preferences.set_timer_length(1);
      // A score other than 0 lets the checks tell a match that was kept from one that was reset.
      kit::widget<Gtk::ComboBox>(app, "cmbScoreA").set_active(4);
      start_match(app);
      kick_off_and_wait(app);
      kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
      // Has to exist before the click, because the checks right after clicked() expect the
      // question to have been answered already.
      DialogAnswerer answerer(c.answer);
      kit::widget<Gtk::ModelButton>(app, "menuNew").clicked();
      ASSERT_TRUE(answerer.seen().seen);
      EXPECT_EQ(answerer.seen().text, app::_("Do you want to abort the current game?"));
      ASSERT_EQ(answerer.seen().buttons.size(), 2u);
      EXPECT_EQ(answerer.seen().buttons[0].label, app::_("Back"));
      EXPECT_EQ(answerer.seen().buttons[1].label, app::_("Abort"));
      EXPECT_TRUE(answerer.seen().buttons[1].destructive);
      if (!c.aborted) {
        EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblGame").get_visible());
        EXPECT_EQ(app.match().ballpos(), 1);
        EXPECT_EQ(app.match().teamA().score, 4);
        EXPECT_EQ(kit::widget<Gtk::EventBox>(app, "evntArrowLeft").get_opacity(), 1);
        EXPECT_FALSE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
        // Leaves the lambda only; the loop goes on with the next case.
        return;
      }
      EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblGame").get_visible());
      EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnGame").get_label(), app::_("New Game"));
      EXPECT_FALSE(kit::widget<Gtk::ModelButton>(app, "menuGameOptions").get_sensitive());
      EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblScore").get_visible());
      EXPECT_FALSE(kit::widget<Gtk::Image>(app, "imgScoreA").get_visible());
      EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblScoreA").get_text(), "");
      EXPECT_EQ(kit::widget<Gtk::TextView>(app, "goalA").get_opacity(), 0);
      EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgFootball").get_opacity(), 0);
      EXPECT_EQ(kit::widget<Gtk::EventBox>(app, "evntArrowLeft").get_opacity(), 0);
      EXPECT_EQ(app.match().teamA().score, 0);
      // The options are reset along with the match, so the next game does not start from the old
      // score of 4.
      EXPECT_EQ(kit::widget<Gtk::ComboBox>(app, "cmbScoreA").get_active_row_number(), 0);
      EXPECT_EQ(app.match().ballpos(), 0);
      EXPECT_EQ(kit::widget<Gtk::Grid>(app, "gridGameControl").get_margin_start(), 0);
      EXPECT_TRUE(app.match().voc_active().empty());
      EXPECT_TRUE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible());
    });
  }
}

// The sound system against a backend that starts when the test lets it: a
// sound asked for in each state plays at once, plays once the backend is
// ready, or is dropped; neither asking nor starting waits for the backend.
TEST(Sounds, ASoundAskedForInEachStateOfTheSoundSystem) {
  struct Latch {
    std::mutex mutex;
    std::condition_variable opened;
    // The flag is what the waiting side tests. If the latch is opened before the backend begins to
    // wait, the notification finds nobody, but the flag still lets it through.
    bool open = false;
  };
  enum class Then { played_at_once, played_when_ready, dropped };
  const struct {
    const char* state;
    bool starts;  // what the backend's start answers
    bool asked_while_starting;
    Then then;
  } cases[] = {
      {"not started", true, false, Then::played_when_ready},
      {"starting", true, true, Then::played_when_ready},
      {"ready", true, false, Then::played_at_once},
      {"failed", false, false, Then::dropped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // The start function keeps its own reference, so the latch exists for as long as that function
    // may use it.
    auto latch = std::make_shared<Latch>();
    // Declared outside the inner block, so it outlives the sound system, whose play function
    // writes to it by reference.
    std::vector<std::string> played;
    {
      platform::SoundSystem system({[latch, starts = c.starts] {
                                      std::unique_lock lock(latch->mutex);
                                      // The limit of ten seconds keeps a latch that is never
                                      // opened from blocking the start forever.
                                      latch->opened.wait_for(lock, std::chrono::seconds(10),
                                                             [&] { return latch->open; });
                                      return starts;
                                    },
                                    [&](const std::string& path) { played.push_back(path); }});
      // Called twice in the "ready" and "failed" cases; opening a latch that is already open
      // changes nothing.
      const auto let_start = [&] {
        {
          const std::lock_guard lock(latch->mutex);
          latch->open = true;
        }
        latch->opened.notify_all();
      };
      const auto settled = [&] { return system.state() != platform::SoundSystem::State::starting; };
      // c.state is a C string, so == on it directly would compare addresses instead of text.
      if (std::string(c.state) == "not started") {
        system.play("whistle.wav");
        // The latch is still closed, so play() has returned without waiting for the start to
        // finish.
        EXPECT_EQ(system.state(), platform::SoundSystem::State::starting) << "a sound starts the system";
      } else {
        system.start();
        if (c.asked_while_starting) {
          system.play("whistle.wav");
          // A second sound shows that those waiting are all played, and in the order they were
          // asked for.
          system.play("crowd.wav");
        } else {
          let_start();
          ASSERT_TRUE(wait_until(settled));
          system.play("whistle.wav");
        }
      }
      // A copy taken before the latch is opened for the waiting cases. It separates what played at
      // once from what played only after the start.
      const std::vector<std::string> at_once = played;
      let_start();
      ASSERT_TRUE(wait_until(settled));
      switch (c.then) {
        case Then::played_at_once:
          EXPECT_EQ(at_once, std::vector<std::string>{"whistle.wav"});
          break;
        case Then::played_when_ready:
          EXPECT_TRUE(at_once.empty()) << "nothing waited for the backend";
          EXPECT_EQ(played, (c.asked_while_starting ? std::vector<std::string>{"whistle.wav", "crowd.wav"}
                                                    : std::vector<std::string>{"whistle.wav"}));
          // The queue must be emptied by playing it, or the same sounds could be played again.
          EXPECT_EQ(system.waiting(), 0u);
          break;
        case Then::dropped:
          EXPECT_EQ(system.state(), platform::SoundSystem::State::failed);
          EXPECT_TRUE(played.empty());
          break;
      }
    }
  }
}

// The real player: it returns at once, and each playback lets itself go at
// its end or on an error; a file that cannot be played is reported once.
TEST(Sounds, PlaybackEndsByItselfAndAMissingFileIsReportedOnce) {
  testing::internal::CaptureStderr();
  platform::play_sound_file(app::SOUNDS_DIR + "/kickoff.wav");
  const std::string missing = app::SOUNDS_DIR + "/no such sound.wav";
  platform::play_sound_file(missing);
  platform::play_sound_file(missing);
  // Checked right after the calls: a playback is under way, so play_sound_file has not waited for
  // its end.
  EXPECT_GE(platform::sounds_playing(), 1);
  // The result is kept and checked only after the capture has been closed; an ASSERT here would
  // leave the test with stderr still captured. Waiting for 0 also gives late error messages time
  // to arrive.
  const bool ended = wait_until([] { return platform::sounds_playing() == 0; }, 20000);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ended);
  const auto first = errors.find(missing);
  ASSERT_NE(first, std::string::npos) << errors;
  // Searches on from just behind the start of the first report, so a second mention of the missing
  // file would be found.
  EXPECT_EQ(errors.find(missing, first + 1), std::string::npos) << errors;
  EXPECT_EQ(errors.find("kickoff.wav"), std::string::npos) << errors;
}

}  // namespace
}  // namespace kicklex::test
