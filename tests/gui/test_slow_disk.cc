// A lesson on a disk that does not answer at once, as a home folder on a
// stalled network share: every call that changes a file in the configuration
// folder waits, or is held until the test lets it go. The window never
// waits for it, and what the teacher did lands once the disk answers.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "app/writer.h"
#include "core/class_store.h"
#include "core/match_record.h"
#include "core/platform.h"
#include "core/preferences.h"
#include "game/game.h"
#include "kit/disk.h"
#include "lesson.h"
#include "settings/settings_window.h"
#include "support.h"

namespace kicklex::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using app::_;
using game::Game;

class SlowDisk : public Resume {
 protected:
  void press(Game& app, const char* arrow) {
    kit::click(kit::widget<Gtk::EventBox>(app, arrow));
  }

  // match.ini as the match stands now.
  static std::string newest(Game& app) {
    return core::format_match(app.match().record(), core::line_end(core::THIS_PLATFORM)).value();
  }

  // What a lesson asks of the disk: a match set up, a draw, presses to and
  // fro, a goal, and the settings window opened and closed.
  void play(Game& app) {
    apply(app);
    draw_and_skip(app);
    for (int i = 0; i < 10; ++i) press(app, i % 2 == 0 ? "evntArrowRight" : "evntArrowLeft");
    for (int i = 0; i < 4; ++i) press(app, "evntArrowRight");
    ASSERT_EQ(app.match().teamB().score, 1) << "a goal";
    draw_and_skip(app);
    kit::widget<Gtk::ModelButton>(app, "menuSettings").clicked();
    settings::Settings* window = app.settings_window();
    ASSERT_NE(window, nullptr);
    app::preferences.set_timer_length(7);
    kit::widget<Gtk::Window>(*window, "winSettings").close();
    ASSERT_TRUE(wait_until([&] { return !window->is_visible(); }));
  }

  kit::SlowDisk disk{app::CONFIG_DIR};
};

// A class's lesson with the data folder's disk held: no turn, move or key
// waits for the class's record, and its turns land once the disk answers.
TEST(SlowDataDisk, AClasssLessonNeverWaitsForItsRecord) {
  const core::Preferences saved = app::preferences.values();
  const std::string folder = folders().home + "/lists";
  fs::create_directories(folder);
  write_file(folder + "/animals.csv", "1,cat,Katze\n2,dog,Hund\n");
  app::preferences.set_default_file(folder + "/animals.csv");
  app::preferences.set_timer_length(1);
  fs::remove(app::CLASSES_FILE);
  {
    kit::SlowDisk disk(fs::path(app::CLASSES_FILE).parent_path().string());
    with_game([&](Game& app) {
      disk.hold();
      kit::widget<Gtk::Button>(app, "btnGame").clicked();
      kit::widget<Gtk::Button>(app, "btnListSelectAll").clicked();
      kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lions");
      kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Tigers");
      kit::widget<Gtk::Entry>(app, "entClass").set_text("5b");
      kit::widget<Gtk::Button>(app, "btnOptionsApply").clicked();
      ASSERT_TRUE(wait_until([&] { return !kit::widget<Gtk::Popover>(app, "popOptions").get_visible(); }));
      for (int turn = 0; turn < 4; ++turn) {
        kit::widget<Gtk::Button>(app, "btnGame").clicked();
        type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_s);
        ASSERT_EQ(app.match().phase(), core::Phase::answer);
        kit::click(kit::widget<Gtk::EventBox>(app, "evntArrowRight"));
      }
      EXPECT_TRUE(wait_until([&] { return app.main_window().class_record().is_open(); }));
      EXPECT_EQ(disk.main_thread_calls(), 0u) << "nothing on the main thread waited for the disk";
      EXPECT_FALSE(app.main_window().class_record().wait_until_written(200ms)) << "the disk holds the turns";
      disk.let_go();
      EXPECT_TRUE(app.main_window().class_record().wait_until_written(10s));
    });
  }
  core::ClassStore store(app::CLASSES_FILE);
  EXPECT_EQ(store.turns_of("5b").size(), 3u) << "the three turns that ended; the fourth goes on";
  fs::remove(app::CLASSES_FILE);
  app::preferences.assign(saved);
}

// Held or merely slow, the disk is never asked from the main thread; once it
// answers, the newest state of every file lands, and the presses in between
// were gathered into a few writes.
TEST_F(SlowDisk, TheLessonNeverWaitsAndTheNewestStateLands) {
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "0.3 s a call");
    with_game([&](Game& app) {
      if (held)
        disk.hold();
      else
        disk.delay(300ms);
      const std::size_t written_before = app::file_writer().applied();
      play(app);
      EXPECT_EQ(disk.main_thread_calls(), 0u) << "nothing on the main thread waited for the disk";
      if (held) {
        EXPECT_TRUE(disk.wait_until_held(5s));
        EXPECT_FALSE(fs::exists(app::MATCH_FILE)) << "nothing landed while the disk was held";
        disk.let_go();
      }
      ASSERT_TRUE(kit::wait_for_files());
      EXPECT_EQ(read_file(app::MATCH_FILE), newest(app));
      EXPECT_EQ(read_file(app::CONFIG_FILE),
                core::format_config(app::preferences.values(), core::line_end(core::THIS_PLATFORM)));
      EXPECT_FALSE(fs::exists(app::MATCH_FILE + "~"));
      // About twenty changes of match.ini, config.ini and teams.txt; at most
      // the one the disk held and the newest of each file were written.
      if (held) {
        EXPECT_LE(app::file_writer().applied() - written_before, 4u);
      }
      EXPECT_GE(disk.calls(), 3u) << "the disk was asked";
    });
    fs::remove(app::MATCH_FILE);
  }
}

// A program killed while the disk holds its writes leaves the last state
// that landed, whole; the next start offers that one. The kill is what the
// disk holds at that moment.
TEST_F(SlowDisk, AStartAfterAKillDuringAStallResumesTheLastLandedState) {
  std::string landed, on_disk_at_kill;
  int ball_landed = 0;
  with_game([&](Game& app) {
    apply(app);
    draw_and_skip(app);
    ASSERT_TRUE(kit::wait_for_files());
    landed = read_file(app::MATCH_FILE);
    ball_landed = app.match().ballpos();
    disk.hold();
    press(app, "evntArrowRight");
    press(app, "evntArrowRight");
    ASSERT_TRUE(disk.wait_until_held(5s));
    on_disk_at_kill = read_file(app::MATCH_FILE);
    disk.let_go();
  });
  EXPECT_EQ(on_disk_at_kill, landed);
  write_file(app::MATCH_FILE, on_disk_at_kill);
  start_again(Answer::click(GTK_RESPONSE_YES), [&](Game& app, const SeenDialog& question) {
    ASSERT_TRUE(question.seen);
    ASSERT_TRUE(wait_until([&] { return app.match().running(); }));
    EXPECT_EQ(app.match().ballpos(), ball_landed);
  });
}

// Quitting waits for the disk with the window answering and "Saving…" on
// show; a disk that answers slowly gets everything written, one that does
// not answer within ten seconds gets the program ended with one message.
TEST_F(SlowDisk, QuittingWaitsAtMostTenSeconds) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "0.2 s a call");
    std::string expected;
    std::chrono::duration<double> took{};
    int ticks = 0;
    bool busy_seen = false;
    std::vector<SeenDialog> dialogs;
    auto app = new_game();
    const bool quit_by_itself = run_game(app, [&] {
      Game& game = *app.operator->();
      apply(game);
      draw_and_skip(game);
      ASSERT_TRUE(kit::wait_for_files());
      if (held)
        disk.hold();
      else
        disk.delay(200ms);
      press(game, "evntArrowRight");
      expected = newest(game);
      const kit::BusyWindowWatch busy(_("Saving\u2026"));
      auto tick = Glib::signal_timeout().connect(
          [&] {
            ++ticks;
            return true;
          },
          100);
      // The quit question of a running match, then the message if any.
      DialogAnswerer answerer({Answer::click(GTK_RESPONSE_YES), Answer::click(GTK_RESPONSE_CLOSE)});
      const auto start = std::chrono::steady_clock::now();
      kit::widget<Gtk::ModelButton>(game, "menuQuit").clicked();
      took = std::chrono::steady_clock::now() - start;
      tick.disconnect();
      busy_seen = busy.seen();
      dialogs = answerer.seen_all();
    });
    EXPECT_TRUE(quit_by_itself);
    EXPECT_EQ(disk.main_thread_calls(), 0u);
    EXPECT_TRUE(busy_seen) << "Saving… was shown";
    EXPECT_GE(ticks, 10) << "the main loop went on while it waited";
    ASSERT_GE(dialogs.size(), 1u);
    if (held) {
      EXPECT_GE(took.count(), 10.0);
      EXPECT_LT(took.count(), 20.0) << "the wait is bounded";
      ASSERT_EQ(dialogs.size(), 2u);
      EXPECT_EQ(dialogs[1].text, _("The settings could not be saved: the disk did not answer."));
      EXPECT_EQ(dialogs[1].message_type, GTK_MESSAGE_ERROR);
      // Let go, the writer left behind still lands the newest state.
      disk.let_go();
      EXPECT_TRUE(
          wait_until([&] { return fs::exists(app::MATCH_FILE) && read_file(app::MATCH_FILE) == expected; }, 30000));
    } else {
      EXPECT_EQ(dialogs.size(), 1u) << "no message: everything landed";
      EXPECT_EQ(read_file(app::MATCH_FILE), expected);
    }
    release_game(app);
    disk.delay(0ms);
  }
}

// What the writer is told to report with (the report window's widgets, say)
// is let go on the main thread, not on the writer's, once the report has run:
// GTK's objects belong to the main thread. A held object records the thread
// on which it goes; a moved-from one holds nothing.
TEST(Writer, AReportAndWhatItHoldsAreLetGoOnTheMainThread) {
  struct Record {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
  } record;
  struct Held {
    Record* record;
    explicit Held(Record* r) : record(r) {}
    Held(const Held& other) = default;
    Held(Held&& other) noexcept : record(std::exchange(other.record, nullptr)) {}
    ~Held() {
      if (record == nullptr) return;
      const std::lock_guard lock(record->mutex);
      record->threads.push_back(std::this_thread::get_id());
    }
  };
  bool told = false;
  app::write_in_background({.path = folders().home + "/reported.txt", .content = "text"},
                           [held = Held(&record), &told](const core::WriteFailure& failure) {
                             EXPECT_FALSE(failure);
                             told = true;
                           });
  ASSERT_TRUE(kit::wait_for_files());
  ASSERT_TRUE(wait_until([&] { return told; }));
  flush_events();
  const std::lock_guard lock(record.mutex);
  ASSERT_FALSE(record.threads.empty());
  for (const std::thread::id thread : record.threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace kicklex::test
