// The teacher's own hand in a match, through the real main window: the
// answer shown, the countdown held or skipped, absent pupils left out of the
// draw, and a match kept for the next lesson.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "core/match_record.h"
#include "core/pitch.h"
#include "core/text.h"
#include "game/game.h"
#include "game/options.h"
#include "game/resume.h"
#include "game/team.h"
#include "lesson.h"
#include "list/vocabulary.h"
#include "platform/sound.h"
#include "platform/sound_system.h"
#include "settings/settings_window.h"
#include "support.h"

namespace kicklex::test {
namespace {

namespace fs = std::filesystem;
using app::_;
using game::Game;

// The answer label that shows and the one that does not, for the vocable's
// position.
struct AnswerLabels {
  // Both pointers are borrowed from the running window and must not be kept beyond it.
  Gtk::Label* shown;
  Gtk::Label* hidden;
};
// The preference is read at each call, so the pair has to be fetched again once the position
// changes. Any value other than "top" counts as the bottom.
AnswerLabels answer_labels(Game& app) {
  const bool top = app::preferences.values().vocabulary_position == "top";
  return top ? AnswerLabels{&kit::widget<Gtk::Label>(app, "lblAnswerTop"),
                            &kit::widget<Gtk::Label>(app, "lblAnswerBottom")}
             : AnswerLabels{&kit::widget<Gtk::Label>(app, "lblAnswerBottom"),
                            &kit::widget<Gtk::Label>(app, "lblAnswerTop")};
}

TEST_F(Lesson, TheAnswerIsTheOtherSideBesideTheVocable) {
  with_game([](Game& app) {
    // The tags and the ampersand are there on purpose: a label that took the text for markup would
    // not give it back unchanged. With a single pair in the match, each draw asks one of these two
    // sides.
    const core::VocablePair pair{"<b>the</b> ball & co", "der Ball"};
    start_match(app, {pair});
    for (const auto position : {core::VocablePosition::top, core::VocablePosition::bottom}) {
      app::preferences.set_vocable_position(position);
      for (const auto selection : {core::Selection::source, core::Selection::target, core::Selection::both}) {
        app::preferences.set_selection(selection);
        // With one fixed side a single turn is enough. With both, either side may be asked, so
        // eight turns give each a chance to come; the test does not demand that both do.
        for (int turn = 0; turn < (selection == core::Selection::both ? 8 : 1); ++turn) {
          draw_and_skip(app);
          const std::string asked = kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text();
          // Fetched anew in each turn because the outer loop moves the vocable, which swaps the
          // two labels.
          const AnswerLabels labels = answer_labels(app);
          // The answer is hidden by its opacity and not by the widget's visibility, so the label
          // keeps its place in the layout. The checks therefore read 0 and 1.
          EXPECT_EQ(labels.shown->get_opacity(), 0);
          ASSERT_TRUE(kit::widget<Gtk::ToggleButton>(app, "tglAnswer").get_sensitive());
          type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_a);
          // The expectation follows from what was asked: "der Ball" on the board calls for
          // "<b>the</b> ball & co", and the other way round.
          const std::string expected = asked == pair.vocable ? pair.translation : pair.vocable;
          EXPECT_NE(asked, expected) << core::vocable_position_word(position) << " " << core::selection_word(selection);
          // Shown as it stands, never taken for markup.
          EXPECT_EQ(labels.shown->get_text(), expected)
              << core::vocable_position_word(position) << " " << core::selection_word(selection);
          EXPECT_EQ(labels.shown->get_opacity(), 1) << core::vocable_position_word(position);
          EXPECT_EQ(labels.hidden->get_opacity(), 0) << core::vocable_position_word(position);
          EXPECT_TRUE(kit::widget<Gtk::ToggleButton>(app, "tglAnswer").get_active());
          // Hiding and showing again is tried once for each setting. The block ends with the
          // answer shown, so in every turn the next draw starts with an answer it has to hide.
          if (turn == 0) {
            type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_a);  // A again hides it
            EXPECT_EQ(labels.shown->get_opacity(), 0);
            kit::widget<Gtk::ToggleButton>(app, "tglAnswer").clicked();  // the button shows it as A does
            EXPECT_EQ(labels.shown->get_opacity(), 1);
            EXPECT_EQ(labels.shown->get_text(), expected);
          }
          // The next draw hides it.
          kit::widget<Gtk::Button>(app, "btnGame").clicked();
          EXPECT_EQ(labels.shown->get_opacity(), 0);
          EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglAnswer").get_active());
          EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglAnswer").get_sensitive());
          type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_a);
          EXPECT_EQ(labels.shown->get_opacity(), 0) << "A does nothing during the countdown";
          // Ends the countdown begun by the click above, so that the next round, perhaps with
          // another position or selection, does not start in the middle of it.
          type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s);
        }
      }
    }
  });
}

TEST_F(Lesson, AGoalAResetAndTheKickOffPhaseHideTheAnswer) {
  with_game([](Game& app) {
    start_match(app);
    EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglAnswer").get_sensitive()) << "before the kick-off";
    kick_off_and_wait(app);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_a);
    ASSERT_EQ(kit::widget<Gtk::Label>(app, "lblAnswerTop").get_opacity(), 1);
    // From the middle, three steps right bring the ball to 3 and the fourth is the goal for team
    // B.
    for (int i = 0; i < 4; ++i)
      kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    ASSERT_EQ(app.match().teamB().score, 1);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblAnswerTop").get_opacity(), 0) << "a goal";
    EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglAnswer").get_sensitive());
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_a);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblAnswerTop").get_opacity(), 0) << "A does nothing after a goal";

    // The goal ended the answer phase, so a new kick-off is needed before there is an answer for
    // the reset to hide.
    kick_off_and_wait(app);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_a);
    ASSERT_EQ(kit::widget<Gtk::Label>(app, "lblAnswerTop").get_opacity(), 1);
    // The reset is called on the match itself, without a menu or a question, so the window has to
    // follow the match's own change.
    app.match().reset();
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblAnswerTop").get_opacity(), 0) << "a reset";
    EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglAnswer").get_active());
  });
}

TEST_F(Lesson, TheShownAnswerFollowsTheVocableWhenTheSettingsMoveIt) {
  with_game([](Game& app) {
    start_match(app);
    draw_and_skip(app);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_a);
    kit::widget<Gtk::ModelButton>(app, "menuSettings").clicked();
    // The window is used right after the click, which therefore has to have created it by the time
    // it returns.
    settings::Settings& window = *app.settings_window();
    // The answer is showing at this point. Moving the vocable has to hide one label and show the
    // other without a new draw or another key press.
    kit::widget<Gtk::RadioButton>(window, "btnVocabularyPositionBottom").set_active(true);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblAnswerTop").get_opacity(), 0);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblAnswerBottom").get_opacity(), 1);
    kit::widget<Gtk::RadioButton>(window, "btnVocabularyPositionTop").set_active(true);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblAnswerTop").get_opacity(), 1);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblAnswerBottom").get_opacity(), 0);
    // A hides the answer while the vocable is at the top, so the move that follows has nothing to
    // carry over.
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_a);
    kit::widget<Gtk::RadioButton>(window, "btnVocabularyPositionBottom").set_active(true);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblAnswerBottom").get_opacity(), 0) << "a hidden answer stays hidden";
    kit::widget<Gtk::Window>(window, "winSettings").hide();
  });
}

// The labels the countdown shows, each once, in order.
class CountWatch {
 public:
  // Looks once at the start, so `seen` is never empty and wait_for may call back() freely. Create
  // the watch after the click that starts the countdown, or the first entry is the text from
  // before it.
  explicit CountWatch(Gtk::Label& label) : label_(label) { look(); }
  void look() {
    const std::string text = label_.get_text();
    if (seen.empty() || seen.back() != text) seen.push_back(text);
  }
  // Records while it waits, so `seen` keeps all that was noticed on the way, even when the wait
  // runs out and the result is false. It succeeds at once if the text is already showing.
  bool wait_for(const std::string& text, int timeout_ms) {
    return wait_until(
        [&] {
          look();
          return seen.back() == text;
        },
        timeout_ms);
  }
  std::vector<std::string> seen;

 private:
  // A reference, so the watch has to live inside with_game, no longer than the label.
  Gtk::Label& label_;
};

// The first Kick-off! while the sound system still starts (here for two
// seconds): the countdown keeps its seconds, and the whistle comes once the
// system is ready.
TEST_F(Lesson, TheFirstKickOffKeepsTheCountdownOnTimeWhileTheSoundSystemStarts) {
  // The backend below writes into this local, so it must outlive every sound played through that
  // backend.
  std::vector<std::string> played;
  platform::replace_sound_backend(
      {[] {
         // The delay is what is under test: if the kick-off waited for it, the countdown would
         // take about five seconds.
         std::this_thread::sleep_for(std::chrono::seconds(2));
         return true;
       },
       [&](const std::string& path) { played.push_back(std::filesystem::path(path).filename().string()); }});
  // Sends sounds down the real playing path, which ends in the backend set above, so the slow
  // start is part of the run.
  platform::sound_player = platform::play_sound_file;
  app::preferences.set_sound(true);
  with_game([&](Game& app) {
    app::preferences.set_timer_length(3);
    start_match(app, {{"the ball", "der Ball"}});
    // Fixes the side that is asked, since the watch waits for "the ball" and the German side would
    // never match.
    app::preferences.set_selection(core::Selection::source);
    // Taken before the click, so that time spent blocked inside the click counts as well.
    const auto start = std::chrono::steady_clock::now();
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    CountWatch watch(kit::widget<Gtk::Label>(app, "lblVocabularyTop"));
    // Eight seconds is well above the limit checked below. A countdown that is merely late still
    // gets here and fails with its measured time, not with a bare timeout.
    ASSERT_TRUE(watch.wait_for("the ball", 8000));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(watch.seen, (std::vector<std::string>{"3", "2", "1", "the ball"}));
    // Three seconds of counting leave 1.5 to spare on a slow machine. With the two seconds of the
    // sound system added it would be 5, which is over the limit.
    EXPECT_LT(took.count(), 4.5) << "three seconds of countdown, not two more for the sound system";
    // The whistle is awaited separately because it may come after the vocable.
    EXPECT_TRUE(wait_until([&] { return !played.empty(); }, 5000));
    // Comparing the whole list also rules out a second whistle.
    EXPECT_EQ(played, std::vector<std::string>{"kickoff.wav"});
  });
  // The replaced backend refers to `played`, so it has to go before this function returns. A
  // failed ASSERT inside the lambda leaves only the lambda, so this line still runs.
  platform::replace_sound_backend({});
}

TEST_F(Lesson, AHeldCountdownWaitsAndThenGoesOnWithTheRightCounts) {
  with_game([](Game& app) {
    app::preferences.set_timer_length(3);
    start_match(app, {{"the ball", "der Ball"}});
    app::preferences.set_selection(core::Selection::source);
    // Before the kick-off there is no countdown to hold.
    EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglHold").get_sensitive());
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    // Created before P is pressed, so the plain "3" is the first entry.
    CountWatch watch(kit::widget<Gtk::Label>(app, "lblVocabularyTop"));
    ASSERT_TRUE(kit::widget<Gtk::ToggleButton>(app, "tglHold").get_sensitive());
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_p);
    EXPECT_TRUE(kit::widget<Gtk::ToggleButton>(app, "tglHold").get_active());
    // Held for longer than the whole countdown.
    EXPECT_FALSE(watch.wait_for("2", 4000));
    // The held count stays on the board with a mark behind it. The wait of four seconds above
    // outlasts the full three, so a countdown still running unseen would have shown itself by now.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "3 \u2016");
    EXPECT_FALSE(in_answer_phase(app));
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_p);
    EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglHold").get_active());
    ASSERT_TRUE(watch.wait_for("the ball", 5000));
    // The wait that ran out had already recorded the marked "3". After the release the bare "3"
    // returns and the count goes on from there, neither skipping a number nor starting afresh.
    EXPECT_EQ(watch.seen, (std::vector<std::string>{"3", "3 \u2016", "3", "2", "1", "the ball"}));
    EXPECT_TRUE(in_answer_phase(app));
    EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglHold").get_sensitive());
    // P and S do nothing in the answer phase.
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_p);
    // The button's state and the vocable are checked after both keys, so neither may start a hold
    // or a new draw.
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s);
    EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglHold").get_active());
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "the ball");
  });
}

TEST_F(Lesson, SShowsTheVocableAtOnceHeldOrNot) {
  with_game([](Game& app) {
    // Thirty seconds cannot run out during the test, so only S can bring up the vocable.
    app::preferences.set_timer_length(30);
    app::preferences.set_selection(core::Selection::target);
    start_match(app, {{"the ball", "der Ball"}});
    // The second round starts from the answer phase the first one ended in. It checks that
    // skipping a held countdown also releases the hold button.
    for (bool held : {false, true}) {
      kit::widget<Gtk::Button>(app, "btnGame").clicked();
      EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "30");
      if (held) kit::widget<Gtk::ToggleButton>(app, "tglHold").clicked();  // the button holds it as P does
      type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s);
      EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "der Ball") << held;
      EXPECT_TRUE(in_answer_phase(app)) << held;
      EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglHold").get_active());
      EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglHold").get_sensitive());
      // The stopped countdown never comes back.
      flush_events();
      // The countdown moves once a second, so 1.3 seconds would catch at least one step of a timer
      // left running, which would overwrite the vocable.
      EXPECT_FALSE(
          wait_until([&] { return kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text() != "der Ball"; }, 1300))
          << held;
    }
  });
}

TEST_F(Lesson, KeysLeaveEntriesAndModifiersAlone) {
  with_game([](Game& app) {
    // Long enough that the countdown does not reach the answer phase by itself while the keys are
    // tried.
    app::preferences.set_timer_length(30);
    start_match(app);
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    // A modifier combination is not the key.
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s, GDK_CONTROL_MASK);
    // Shift counts as a modifier too: a capital P does not hold the countdown.
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_P, GDK_SHIFT_MASK);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s, GDK_MOD1_MASK);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_w, GDK_CONTROL_MASK);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_m, GDK_MOD1_MASK);
    // The board still reads 30 only because the keys above are sent within the first second. A
    // slow step added before this line would let it fall to 29.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "30");
    EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglHold").get_active());
    // W would end the match and M would mute the sounds, so each ignored key has its own trace to
    // look for.
    EXPECT_FALSE(app.match().ending());
    EXPECT_FALSE(platform::sounds_muted());
    // The plain key now works, which shows that the window was receiving keys all along and had
    // ignored the combinations for their modifiers.
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s);
    ASSERT_TRUE(in_answer_phase(app));

    // A team name typed in the options popover keeps its letters.
    kit::widget<Gtk::ModelButton>(app, "menuGameOptions").clicked();
    // The popover may take a moment to open, so the entry is given the focus only once it is
    // there.
    ASSERT_TRUE(wait_until([&] { return kit::widget<Gtk::Popover>(app, "popOptions").get_visible(); }));
    // Emptied first, so that the text afterwards is exactly what the keys typed.
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("");
    kit::widget<Gtk::Entry>(app, "entTeamA").grab_focus();
    for (guint key : {GDK_KEY_a, GDK_KEY_p, GDK_KEY_s, GDK_KEY_w, GDK_KEY_m})
      type_key(kit::widget<Gtk::Window>(app, "winGame"), key);
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_W, GDK_SHIFT_MASK);
    // Five small letters from the loop and the shifted W make "apswmW". A letter taken as a
    // shortcut would be missing here, or would show in the checks below.
    EXPECT_EQ(kit::widget<Gtk::Entry>(app, "entTeamA").get_text(), "apswmW");
    EXPECT_FALSE(kit::widget<Gtk::ToggleButton>(app, "tglAnswer").get_active());
    EXPECT_FALSE(app.match().ending());
    EXPECT_FALSE(platform::sounds_muted());
    kit::widget<Gtk::Popover>(app, "popOptions").popdown();
    // The last key has to reach the window and not the entry, so the popover must be gone first.
    ASSERT_TRUE(wait_until([&] { return !kit::widget<Gtk::Popover>(app, "popOptions").get_visible(); }));
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_a);
    EXPECT_TRUE(kit::widget<Gtk::ToggleButton>(app, "tglAnswer").get_active())
        << "with the popover gone, A shows the answer";
  });
}

// The shirt number on team A's shirt.
int shirt_number(Game& app) {
  // A label that holds no whole number gives -1, which is no shirt number, so the comparison in
  // the test fails instead of the parsing.
  return core::parse_whole_number(kit::widget<Gtk::Label>(app, "lblShirtA").get_text().raw()).value_or(-1);
}

// The helper is static so that lambdas without captures can call it. It works on the widgets of
// whichever game it is given and keeps nothing between calls.
class Absent : public Lesson {
 protected:
  // Applies the popover with `absent` and the list of one unit; the warning
  // seen, if any.
  static std::string apply(Game& app, int players, const std::string& absent) {
    // The unit is put in place directly, without loading a list file. Its key "1" has to match the
    // third column of the row below.
    app.main_window().options().voc_units() = {{"1", {{"the ball", "der Ball"}}}};
    // A test may apply twice in one game. Without this the second call would leave two rows for
    // the same unit.
    kit::widget<Gtk::ListStore>(app, "listUnits").clear();
    auto row = *kit::widget<Gtk::ListStore>(app, "listUnits").append();
    row.set_value(0, true);
    row.set_value(1, Glib::ustring("Unit 1"));
    row.set_value(2, Glib::ustring("1"));
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lions");
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Tigers");
    // The first row stands for five players, so 7 selects row 2. Fewer than five would give a
    // negative row, which selects nothing.
    kit::widget<Gtk::ComboBox>(app, "cmbPlayerNr").set_active(players - 5);
    kit::widget<Gtk::Entry>(app, "entAbsent").set_text(absent);
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_OK));
    kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
    // The empty string means that no dialog came up, which is how the tests recognise an accepted
    // entry.
    return answerer.seen().seen ? answerer.seen().text : "";
  }
};

TEST_F(Absent, TheDrawNeverYieldsAnAbsentNumber) {
  with_game([](Game& app) {
    // Commas and blanks both separate the numbers, and their order does not matter: the match
    // holds them sorted. Seven players give the numbers 1 to 6, of which 3, 4 and 6 remain.
    ASSERT_EQ(apply(app, 7, "2, 5 1"), "");
    EXPECT_EQ(app.match().absent_numbers(), (std::vector<int>{1, 2, 5}));
    // Three rounds of draws over the numbers 3, 4 and 6.
    std::vector<int> drawn;
    // Nine draws are three rounds of three numbers. One round alone would not show that the absent
    // ones stay out when the numbers are refilled.
    for (int draw = 0; draw < 9; ++draw) {
      draw_and_skip(app);
      drawn.push_back(shirt_number(app));
    }
    // Each slice of three must hold all three numbers, so a repeat within a round fails as well.
    // Round 1, for example, covers draws 3 to 5.
    for (int round = 0; round < 3; ++round)
      EXPECT_EQ(std::set<int>(drawn.begin() + round * 3, drawn.begin() + round * 3 + 3), (std::set<int>{3, 4, 6}))
          << round;
    // The entry stays for the next match; empty, the draw is from all again.
    EXPECT_EQ(kit::widget<Gtk::Entry>(app, "entAbsent").get_text(), "2, 5 1");
    // Applied in the same game, so the earlier absences have to be cleared and not merely added
    // to.
    ASSERT_EQ(apply(app, 5, ""), "");
    std::set<int> all;
    // Four draws giving four different numbers show that a full round starts at once, with nothing
    // left over from the old one.
    for (int draw = 0; draw < 4; ++draw) {
      draw_and_skip(app);
      all.insert(shirt_number(app));
    }
    EXPECT_EQ(all, (std::set<int>{1, 2, 3, 4}));
  });
}

TEST_F(Absent, ApplyWarnsAndChangesNothing) {
  // The upper limit in the message is one less than the players: 7 gives "6". In "3, 0" and "3
  // Anna" the 3 is valid, so the warning has to name the part that is wrong. The last case has
  // only valid numbers, but with five players they are all there are.
  const struct {
    int players;
    const char* absent;
    std::string warning;
  } cases[] = {
      {7, "7", core::fill(_("\u201c{}\u201d is not a shirt number. Shirt numbers go from 1 to {}."), {"7", "6"})},
      {7, "3, 0", core::fill(_("\u201c{}\u201d is not a shirt number. Shirt numbers go from 1 to {}."), {"0", "6"})},
      {7, "3 Anna",
       core::fill(_("\u201c{}\u201d is not a shirt number. Shirt numbers go from 1 to {}."), {"Anna", "6"})},
      {5, "4 3 2 1", _("With these absent shirt numbers no number is left to draw.")},
  };
  for (const auto& c : cases) {
    // Each case gets a game of its own, so nothing applied by one can hide a change made by the
    // next.
    with_game([&](Game& app) {
      EXPECT_EQ(apply(app, c.players, c.absent), c.warning) << c.absent;
      EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblGame").get_visible()) << "no match started";
      EXPECT_FALSE(app.match().running()) << "no teams made";
      EXPECT_TRUE(app.match().absent_numbers().empty());
      // Nothing may be left for the next start to offer.
      EXPECT_FALSE(fs::exists(app::MATCH_FILE));
    });
  }
}

}  // namespace
}  // namespace kicklex::test

namespace kicklex::test {
namespace {

TEST_F(Resume, EveryChangeIsKeptAndTheNextStartGoesOnFromThere) {
  with_game([&](Game& app) {
    apply(app);
    // Read from what is kept for the next start and not from the running match, so the checks
    // cover the saving too.
    core::MatchRecord record = kept();
    EXPECT_EQ(record.team_a, "Lions");
    EXPECT_EQ(record.score_a, 3);
    EXPECT_EQ(record.players, 5);
    EXPECT_EQ(record.absent, (std::vector<int>{2}));
    EXPECT_TRUE(record.pool.empty());
    EXPECT_EQ(record.list, list);
    EXPECT_EQ(record.units, (std::vector<std::string>{"1", "3"}));

    draw_and_skip(app);
    const int first = shirt_number(app);
    record = kept();
    // Five players give 1 to 4. Without the absent 2 there are three numbers, and the first draw
    // leaves two in the pool.
    EXPECT_EQ(record.pool.size(), 2u);
    EXPECT_EQ(std::count(record.pool.begin(), record.pool.end(), first), 0);
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    // Steps to the right count up from 0 in the middle, steps to the left count down.
    EXPECT_EQ(kept().ball, 2);
    for (int i = 0; i < 2; ++i)
      kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    record = kept();
    EXPECT_EQ(record.score_b, 1) << "a goal";
    // The fourth step scored, and the ball is back in the middle, ready for the next turn.
    EXPECT_EQ(record.ball, 0);
    draw_and_skip(app);
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowLeft"));
    ASSERT_EQ(kept().ball, -1);
    // The goal did not refill the pool: the second draw took one of the two numbers left. The next
    // start relies on exactly one remaining.
    ASSERT_EQ(kept().pool.size(), 1u);
  });
  // Quitting kept it for the next lesson.
  const core::MatchRecord before = kept();

  start_again(Answer::click(GTK_RESPONSE_YES), [&](Game& app, const SeenDialog& question) {
    ASSERT_TRUE(question.seen);
    EXPECT_EQ(question.text, core::fill(_("Resume the match {} {} : {} {}?"), {"Lions", "3", "1", "Tigers"}));
    ASSERT_EQ(question.buttons.size(), 2u);
    EXPECT_EQ(question.buttons[0].label, _("New Match"));
    EXPECT_EQ(question.buttons[1].label, _("Resume"));
    EXPECT_EQ(question.transient_for, kit::widget<Gtk::Window>(app, "winGame").gobj());
    // The match may appear a moment after the answer, so the checks wait for the start label to
    // go.
    ASSERT_TRUE(wait_until([&] { return !kit::widget<Gtk::Label>(app, "lblGame").get_visible(); }));
    EXPECT_EQ(app.match().teamA().name, "Lions");
    EXPECT_EQ(app.match().teamB().name, "Tigers");
    EXPECT_EQ(app.match().teamA().color, before.color_a);
    EXPECT_EQ(app.match().teamA().score, 3);
    EXPECT_EQ(app.match().teamB().score, 1);
    EXPECT_EQ(app.match().player_number(), 5);
    EXPECT_EQ(app.match().ballpos(), -1);
    // The ball is drawn where it was.
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowLeft").get_name().raw(), core::ball_layout(-1).left_arrow);
    // Guards the check above: if both layouts used the same arrow, a ball put back in the middle
    // would pass unnoticed.
    EXPECT_NE(kit::widget<Gtk::Image>(app, "imgArrowLeft").get_name().raw(), core::ball_layout(0).left_arrow);
    // The numbers must come back in the same order too, since two lists are compared and not two
    // sets.
    EXPECT_EQ(app.match().players(), before.pool);
    EXPECT_EQ(app.match().absent_numbers(), (std::vector<int>{2}));
    EXPECT_EQ(kit::widget<Gtk::Entry>(app, "entAbsent").get_text(), "2");
    EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnGame").get_label(), _("Kick-off!"));
    EXPECT_EQ(app.match().voc_active().size(), 2u) << "the pairs of units 1 and 3";
    EXPECT_EQ(app.main_window().options().voc_list_current().path, list);
    // The turns before the break are the report's: the second one ended
    // with the break, answered.
    ASSERT_EQ(app.match().turns().size(), 2u);
    // The goal belongs to the first turn. The step to the left, made after the second draw,
    // belongs to the second.
    EXPECT_EQ(app.match().turns()[0].score_b, 1);
    EXPECT_EQ(app.match().turns()[1].moves, std::vector<core::Direction>{core::Direction::left});
    EXPECT_TRUE(app.match().turns()[1].ended);
    EXPECT_TRUE(kit::widget<Gtk::ModelButton>(app, "menuReport").get_sensitive());
    // The round of draws goes on with the number left, then starts again
    // without the absent one.
    draw_and_skip(app);
    // Only one number was left in the pool, so this draw has a certain result.
    EXPECT_EQ(shirt_number(app), before.pool.front());
    std::set<int> next_round;
    // Now the pool is empty and refills. Three draws must give the three present numbers, which
    // also shows that the absence was restored along with the match.
    for (int draw = 0; draw < 3; ++draw) {
      draw_and_skip(app);
      next_round.insert(shirt_number(app));
    }
    EXPECT_EQ(next_round, (std::set<int>{1, 3, 4}));
  });
}

// A match of a length resumes with what is left of it, its half-time and
// the ends the teams play, and the options show its course.
TEST_F(Resume, AMatchOfALengthResumesWithWhatIsLeftAndItsEnds) {
  with_game([&](Game& app) {
    // The length, the half-time and the word rule are set before Apply, which takes them over into
    // the match.
    kit::widget<Gtk::ComboBoxText>(app, "cmbLength").set_active(3);  // turns
    kit::widget<Gtk::SpinButton>(app, "spnLength").set_value(4);
    kit::widget<Gtk::CheckButton>(app, "chkHalfTime").set_active(true);
    kit::widget<Gtk::CheckButton>(app, "chkEachWordOnce").set_active(true);
    apply(app);
    draw_and_skip(app);
    draw_and_skip(app);
    // Half of four turns is two, so the break falls here. The click ends the second turn and does
    // not draw a new one.
    kit::widget<Gtk::Button>(app, "btnGame").clicked();  // Next after the second turn: half-time
    ASSERT_EQ(app.match().phase(), core::Phase::half_time);
    kit::widget<Gtk::Button>(app, "btnBreakNext").clicked();
    // The third turn is begun after the break, so that what is kept has both a half-time taken and
    // a turn under way.
    draw_and_skip(app);
    const core::MatchRecord record = kept();
    EXPECT_EQ(record.length, (core::MatchLength{core::LengthKind::turns, 4, true}));
    EXPECT_TRUE(record.ends_changed);
    EXPECT_TRUE(record.half_time_taken);
    EXPECT_TRUE(record.each_word_once);
  });
  start_again(Answer::click(GTK_RESPONSE_YES), [&](Game& app, const SeenDialog& question) {
    ASSERT_TRUE(question.seen);
    ASSERT_TRUE(wait_until([&] { return !kit::widget<Gtk::Label>(app, "lblGame").get_visible(); }));
    EXPECT_EQ(app.match().length(), (core::MatchLength{core::LengthKind::turns, 4, true}));
    EXPECT_TRUE(app.match().ends_changed());
    EXPECT_TRUE(app.match().each_word_once());
    // Three of the four turns have been begun before the restart, the third included, so one is
    // left.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblLeft").get_text(), core::fill(_("Turns left: {}"), {"1"}));
    EXPECT_NE(kit::widget<Gtk::Label>(app, "lblScoreA").get_text().raw().find("Tigers"), std::string::npos)
        << "the teams play on the ends they changed to";
    kit::widget<Gtk::ModelButton>(app, "menuGameOptions").clicked();
    EXPECT_EQ(kit::widget<Gtk::ComboBoxText>(app, "cmbLength").get_active_row_number(), 3);
    EXPECT_EQ(kit::widget<Gtk::SpinButton>(app, "spnLength").get_value_as_int(), 4);
    EXPECT_TRUE(kit::widget<Gtk::CheckButton>(app, "chkEachWordOnce").get_active());
    // No second half-time: the last turn, then the final whistle.
    kit::widget<Gtk::Popover>(app, "popOptions").popdown();
    ASSERT_TRUE(wait_until([&] { return !kit::widget<Gtk::Popover>(app, "popOptions").get_visible(); }));
    // The fourth and last turn. A half-time that had been forgotten over the restart could come up
    // again here.
    draw_and_skip(app);
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_EQ(app.match().phase(), core::Phase::full_time);
    EXPECT_FALSE(is_kept()) << "a match that has ended is not resumed";
  });
}

TEST_F(Resume, ACorrectionKeepsTheTurnsAndOnlyANewMatchStartsAfresh) {
  with_game([&](Game& app) {
    apply(app);
    draw_and_skip(app);
    draw_and_skip(app);
    // Only the second turn gets a move, so the two turns can be told apart after the correction:
    // the first counts as missed, the second has its step to the right.
    kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
    ASSERT_EQ(kept().turns.size(), 2u);

    // A typo in a name mended during the second turn.
    kit::widget<Gtk::ModelButton>(app, "menuGameOptions").clicked();
    // Apply is used while the match runs, so it corrects this match and does not begin another.
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lionesses");
    kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
    ASSERT_EQ(app.match().teamA().name, "Lionesses");
    ASSERT_EQ(app.match().turns().size(), 2u);
    EXPECT_TRUE(app.match().turns()[0].missed());
    EXPECT_EQ(app.match().turns()[1].moves, std::vector<core::Direction>{core::Direction::right});
    // The correction closes the turn that was open. Its moves stay with it, and the next draw
    // begins a third turn.
    EXPECT_TRUE(app.match().turns()[1].ended);
    ASSERT_TRUE(wait_until([&] { return !kit::widget<Gtk::Popover>(app, "popOptions").get_visible(); }));
    draw_and_skip(app);
    const core::MatchRecord record = kept();
    EXPECT_EQ(record.team_a, "Lionesses");
    EXPECT_EQ(record.turns.size(), 3u) << "match.ini carries the turns on";
    EXPECT_TRUE(kit::widget<Gtk::ModelButton>(app, "menuReport").get_sensitive());

    // New Game → Apply is a new match with a record of its own.
    DialogAnswerer abort(Answer::click(GTK_RESPONSE_YES));
    kit::widget<Gtk::ModelButton>(app, "menuNew").clicked();
    ASSERT_TRUE(abort.seen().seen);
    apply(app);
    EXPECT_TRUE(app.match().turns().empty());
  });
}

TEST_F(Resume, QuittingThroughTheQuestionKeepsTheMatch) {
  with_game([&](Game& app) {
    apply(app);
    draw_and_skip(app);
    // The whole text is compared afterwards, so quitting may neither remove the kept match nor
    // change any part of it.
    const std::string before = kept_text();
    DialogAnswerer quit(Answer::click(GTK_RESPONSE_YES));
    kit::widget<Gtk::ModelButton>(app, "menuQuit").clicked();
    EXPECT_TRUE(quit.seen().seen) << "the quit question";
    EXPECT_EQ(kept_text(), before);
  });
}

TEST_F(Resume, NewMatchAResetAndAnAbortEndTheKeptMatch) {
  // This run only leaves a match behind for the next start to ask about.
  with_game([&](Game& app) { apply(app); });
  ASSERT_TRUE(is_kept());
  // GTK_RESPONSE_NO is the "New Match" button here, a real decision against the old match. Closing
  // the question without an answer is another matter and keeps it.
  start_again(Answer::click(GTK_RESPONSE_NO), [&](Game& app, const SeenDialog& question) {
    ASSERT_TRUE(question.seen);
    EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblGame").get_visible());
    EXPECT_FALSE(is_kept());
    // Declining must also leave the options untouched: no units of the old match's list may have
    // been loaded.
    EXPECT_EQ(kit::widget<Gtk::ListStore>(app, "listUnits").children().size(), 0u);
    // An abort of the next match removes its file too.
    apply(app);
    ASSERT_TRUE(is_kept());
    DialogAnswerer abort(Answer::click(GTK_RESPONSE_YES));
    kit::widget<Gtk::ModelButton>(app, "menuNew").clicked();
    EXPECT_TRUE(abort.seen().seen);
    EXPECT_FALSE(is_kept());
    kit::widget<Gtk::Popover>(app, "popOptions").popdown();
  });
}

// A match.ini that the tests below change.
std::string good_match(const std::string& list) {
  // A match with every value in range, so that each test below can spoil exactly one thing. The
  // path of the list goes between the quotes as it is.
  return "[Match]\nteam_a = \"Lions\"\nteam_b = \"Tigers\"\ncolour_a = #e01b24\n"
         "colour_b = #1c71d8\nscore_a = 1\nscore_b = 2\nplayers = 11\nabsent = \npool = 3\n"
         "ball = 1\nlist = \"" +
         list + "\"\n\n[Units]\nunit1 = \"1\"\n";
}

TEST_F(Resume, AMatchThatCannotGoOnIsRemovedUnasked) {
  const std::string good = good_match(list);
  // Works on a fresh copy each time, so the changes do not add up. It replaces the first place
  // where `from` occurs, and `from` has to occur: otherwise find returns npos and replace throws
  // std::out_of_range.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    return text.replace(text.find(from), from.size(), to);
  };
  // The first three cases spoil the file itself. The others can be read but point to something
  // that no longer fits: a missing list, a folder in place of a list, and a unit "7" that the list
  // does not have.
  const struct {
    const char* why;
    std::string text;
  } cases[] = {
      {"broken", "[Match\n"},
      {"not UTF-8", replaced("Lions", "L\xff")},
      {"out of range", replaced("ball = 1", "ball = 5")},
      {"the list is gone", replaced(list, folder + "/gone.csv")},
      {"the list is no list", replaced(list, folder)},
      {"its units are gone", replaced("unit1 = \"1\"", "unit1 = \"7\"")},
  };
  for (const auto& c : cases) {
    // Written anew for each case, since the start before it has removed the file.
    write_file(app::MATCH_FILE, c.text);
    // "Yes" is ready although no question should come. If one did, the match would be resumed, and
    // the start label would be gone as well.
    start_again(Answer::click(GTK_RESPONSE_YES), [&](Game& app, const SeenDialog& question) {
      EXPECT_FALSE(question.seen) << c.why;
      EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblGame").get_visible()) << c.why;
    });
    // Looked at only after the run, so a file written again on quitting would be noticed too.
    EXPECT_FALSE(fs::exists(app::MATCH_FILE)) << c.why;
  }
}

// The same file, whole, is offered; a question closed unanswered keeps it.
TEST_F(Resume, AWholeMatchIsOfferedAndAnUnansweredQuestionKeepsIt) {
  const std::string good = good_match(list);
  // Written once for both rounds: the second can ask its question only if the first left the file
  // in place.
  write_file(app::MATCH_FILE, good);
  for (const Answer& unanswered : {Answer::escape(), Answer::close()}) {
    start_again(unanswered, [&](Game& app, const SeenDialog& question) {
      EXPECT_TRUE(question.seen) << "a whole match is offered";
      EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblGame").get_visible());
    });
    // The text must be the same to the last byte, so the file may not even be rewritten in another
    // form.
    EXPECT_EQ(read_file(app::MATCH_FILE), good);
  }
}

}  // namespace
}  // namespace kicklex::test
