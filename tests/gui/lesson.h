#pragma once

// The fixtures of a lesson through the real main window: a quiet program
// with a one-second countdown, and a match kept in match.ini from a list of
// its own.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/locations.h"
#include "app/preferences.h"
#include "core/match_record.h"
#include "game/game.h"
#include "game/options.h"
#include "list/vocabulary.h"
#include "platform/sound.h"
#include "support.h"

namespace kicklex::test {

class Lesson : public testing::Test {
 protected:
  void SetUp() override {
    saved = app::preferences.values();
    platform::sound_player = [](const std::string&) {};
    app::preferences.set_timer_length(1);
    std::filesystem::remove(app::MATCH_FILE);
  }
  void TearDown() override {
    platform::sound_player = platform::play_sound_file;
    app::preferences.assign(saved);
    std::filesystem::remove(app::MATCH_FILE);
  }

  static bool in_answer_phase(game::Game& app) {
    return kit::widget<Gtk::EventBox>(app, "evntArrowLeft").get_opacity() == 1;
  }

  static void kick_off_and_wait(game::Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    ASSERT_TRUE(wait_until([&] { return in_answer_phase(app); }, 10000));
  }

  // A draw, and S for the vocable at once.
  static void draw_and_skip(game::Game& app) {
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s);
    ASSERT_TRUE(in_answer_phase(app));
  }

  core::Preferences saved;
};

class Resume : public Lesson {
 protected:
  void SetUp() override {
    Lesson::SetUp();
    folder = folders().home + "/resume";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    list = folder + "/animals.csv";
    write_file(list, "1,cat,Katze\n2,dog,Hund\n3,owl,Eule\n");
  }

  // The teacher's match through the popover: units 1 and 3, shirt 2 absent.
  void apply(game::Game& app) {
    app.main_window().options().load_vocabulary_list(list);
    for (auto& row : kit::widget<Gtk::ListStore>(app, "listUnits").children())
      row.set_value(0, row.get_value(list::unit_row().unit) != "2");
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lions");
    kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Tigers");
    kit::widget<Gtk::ComboBox>(app, "cmbPlayerNr").set_active(0);  // 5 players: shirts 1 to 4
    kit::widget<Gtk::ComboBox>(app, "cmbScoreA").set_active(3);
    kit::widget<Gtk::Entry>(app, "entAbsent").set_text("2");
    kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
    ASSERT_FALSE(kit::widget<Gtk::Label>(app, "lblGame").get_visible());
  }

  // match.ini once the background writer has written what it was given.
  static std::string kept_text() {
    EXPECT_TRUE(kit::wait_for_files());
    return read_file(app::MATCH_FILE);
  }
  static bool is_kept() {
    EXPECT_TRUE(kit::wait_for_files());
    return std::filesystem::exists(app::MATCH_FILE);
  }

  static core::MatchRecord kept() {
    const auto record = core::parse_match(kept_text());
    EXPECT_TRUE(record) << read_file(app::MATCH_FILE);
    return record.value_or(core::MatchRecord{});
  }

  // The next start: the launcher asks the application to offer the match,
  // whose question gets `answer`. The script runs once it is answered, or
  // once the window is up when none comes; it gets what was asked.
  static void start_again(Answer answer, const std::function<void(game::Game&, const SeenDialog&)>& script) {
    auto app = new_game();
    app->offer_resume_at_start = true;
    DialogAnswerer answerer(answer);
    run_game(app, [&] {
      wait_until([&] { return answerer.seen().seen; }, 500);
      flush_events();
      script(*app.operator->(), answerer.seen());
    });
    release_game(app);
  }

  std::string folder, list;
};

}  // namespace kicklex::test
