// Every writer under random I/O faults: open, write (also short writes),
// fsync, close and rename fail at random, through libfiu's POSIX wrappers
// (this program runs with fiu_posix_preload.so preloaded; faults are enabled
// only around the writer). Afterwards the target is the old file or the
// complete new one, byte for byte; a failure is reported exactly when the new
// content did not land; no "~" file is left; and what the caller keeps agrees
// with what is on disk. The program's own files are written as the program
// writes them, by the background writer. The classes' record, which SQLite
// writes, keeps whole batches in the order they came, and loses none once
// the faults stop.

#include <fcntl.h>
#include <fiu-control.h>
#include <fiu.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <span>

#include "../files.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "app/remembered.h"
#include "app/writer.h"
#include "core/class_store.h"
#include "core/preferences.h"
#include "editor/list_document.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

constexpr int ROUNDS = 300;
const char* const FAULT_POINTS[] = {"posix/io/oc/open",    "posix/io/rw/write", "posix/io/rw/write/reduce",
                                    "posix/io/sync/fsync", "posix/io/oc/close", "posix/io/dir/rename"};

std::mt19937 random_source;
double fault_chance = 0;
int faults = 0;

int decide(const char*, int*, void**, unsigned int*) {
  const bool fail = std::uniform_real_distribution<double>(0, 1)(random_source) < fault_chance;
  faults += fail;
  return fail;
}

// Runs `write` with faults enabled, and only then.
bool with_faults(const std::function<bool()>& write, std::span<const char* const> points = FAULT_POINTS) {
  for (const char* point : points) fiu_enable_external(point, 1, nullptr, 0, decide);
  const bool reported_success = write();
  for (const char* point : points) fiu_disable(point);
  return reported_success;
}

std::optional<std::string> content_of(const std::string& path) {
  if (!fs::exists(path)) return std::nullopt;
  return read_file(path);
}

// One writer: `change` makes the caller's state new for a round, `write`
// writes it and says whether it reports success, `check_state` looks at the
// caller's state after the write.
struct Writer {
  std::string name, target;
  std::function<void(int round)> change;
  std::function<bool()> write;
  std::function<void(bool landed)> check_state = [](bool) {};
};

struct Counts {
  int rounds = 0, faults = 0, reported_failures = 0, targets_checked = 0;
};

Counts run(const Writer& writer) {
  Counts counts;
  random_source.seed(20261216);
  faults = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    SCOPED_TRACE(writer.name + ", round " + std::to_string(round));
    const std::optional<std::string> old = content_of(writer.target);
    writer.change(round);
    // Some rounds fail nearly always, some hardly ever.
    fault_chance = std::uniform_real_distribution<double>(0, 0.4)(random_source);
    const bool reported_success = with_faults(writer.write);
    const std::optional<std::string> after = content_of(writer.target);
    EXPECT_FALSE(fs::exists(writer.target + "~")) << "no ~ file, whatever happened";
    writer.check_state(reported_success);
    // What the complete new file is: the same state written without faults.
    const std::string landed = after.value_or("");
    const bool written = writer.write();
    EXPECT_TRUE(written) << "without faults the write succeeds";
    const std::string complete = read_file(writer.target);
    EXPECT_NE(old, complete) << "each round writes something new";
    if (!written || old == complete) break;
    if (reported_success) {
      EXPECT_EQ(after, complete);
    } else {
      EXPECT_EQ(after, old) << "a reported failure leaves the old file";
      ++counts.reported_failures;
      // Back to the old file for the next round's "old".
      if (old)
        write_file(writer.target, *old);
      else
        fs::remove(writer.target);
    }
    EXPECT_TRUE(after == old || after == complete) << "neither old nor new: " << landed.size() << " bytes";
    ++counts.targets_checked;
    ++counts.rounds;
  }
  counts.faults = faults;
  std::printf("%s: %d rounds, %d faults, %d reported failures, %d targets checked\n", writer.name.c_str(),
              counts.rounds, counts.faults, counts.reported_failures, counts.targets_checked);
  return counts;
}

// Hands a save to the background writer and waits for it as the program does
// at its end; what the writer tells on the main loop's thread is the result.
template <class Result>
Result through_writer(const std::function<void(std::function<void(Result)>)>& save) {
  std::optional<Result> told;
  save([&](Result result) { told = result; });
  EXPECT_TRUE(app::finish_writing(std::chrono::seconds(60)));
  while (!told) g_main_context_iteration(nullptr, TRUE);
  return *told;
}

class Faults : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(fiu_init(0), 0);
    home = make_temporary_folder("kicklex-faults");
    setenv("HOME", home.c_str(), 1);
    app::fix_locations();
    fs::create_directories(app::CONFIG_DIR);
  }
  static void TearDownTestSuite() { fs::remove_all(home); }

  static void expect_enough(const Counts& counts) {
    EXPECT_EQ(counts.rounds, ROUNDS);
    EXPECT_GT(counts.faults, ROUNDS / 2) << "faults were injected";
    EXPECT_GT(counts.reported_failures, ROUNDS / 10);
    EXPECT_LT(counts.reported_failures, ROUNDS) << "and some writes got through";
  }

  static std::string home;
};
std::string Faults::home;

// Without the preload library, no fault would ever reach the writers.
TEST_F(Faults, TheWrappersAreInPlace) {
  fiu_enable("posix/io/oc/open", 1, reinterpret_cast<void*>(static_cast<long>(EACCES)), 0);
  const int fd = ::open((home + "/x").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const int error = errno;
  fiu_disable("posix/io/oc/open");
  if (fd >= 0) ::close(fd);
  EXPECT_EQ(fd, -1) << "LD_PRELOAD must name fiu_posix_preload.so";
  EXPECT_EQ(error, EACCES);
}

TEST_F(Faults, ConfigFile) {
  expect_enough(run({"config.ini", app::CONFIG_FILE,
                     [](int round) {
                       app::preferences.assign(core::default_preferences(home));
                       app::preferences.set_timer_length(round + 1);
                       app::preferences.set_default_folder(home + "/" + std::string(round % 50, 'x'));
                     },
                     [] {
                       return through_writer<app::SaveResult>([](auto told) { app::save_config_file(told); }) ==
                              app::SaveResult::saved;
                     }}));
}

TEST_F(Faults, RememberedTeamNames) {
  std::vector<std::string> names;
  expect_enough(run({"teams.txt", app::TEAMS_FILE,
                     [&](int round) {
                       app::team_names.push_back("Team " + std::to_string(round));
                       names = app::team_names;
                     },
                     [] { return through_writer<bool>([](auto told) { app::save_team_names(told); }); },
                     [&](bool) {
                       // The names stay remembered whatever the file holds.
                       std::sort(names.begin(), names.end());
                       EXPECT_EQ(app::team_names, names);
                     }}));
}

TEST_F(Faults, RememberedLists) {
  expect_enough(run({"voc_lists.txt", app::VOC_LISTS_FILE,
                     [](int round) {
                       app::voc_lists = {home + "/list" + std::to_string(round) + ".csv", home + "/other.csv"};
                     },
                     [] { return through_writer<bool>([](auto told) { app::save_voc_lists(told); }); }}));
}

TEST_F(Faults, VocabularyList) {
  const std::string path = home + "/list.csv";
  core::VocUnits before;
  editor::ListDocument document;
  expect_enough(run({"vocabulary list", path,
                     [&](int round) {
                       // Lists up to about 600 KB, which the writer hands on in several writes.
                       const int pairs = (round * 997) % 20000 + 1;
                       document.voc_units.clear();
                       document.unit_names = {"1", "2"};
                       for (int i = 0; i < pairs; ++i)
                         document.voc_units[i % 2 ? "1" : "2"].push_back(
                             {"vocable " + std::to_string(i), "translation " + std::to_string(round)});
                       before = document.voc_units_orig.units();
                     },
                     [&] { return document.write_vocabulary(path).empty(); },
                     [&](bool landed) {
                       // Saved exactly when it landed: the unsaved-changes check follows the disk.
                       EXPECT_EQ(document.voc_units_orig.units(), landed ? document.voc_units : before);
                       EXPECT_EQ(document.check_vocabulary_list_changed(), !landed);
                     }}));
}

// What SQLite calls to change the database and its journal.
const char* const DATABASE_FAULT_POINTS[] = {
    "posix/io/oc/open",        "posix/io/rw/pwrite",  "posix/io/rw/pwrite/reduce", "posix/io/rw/write",
    "posix/io/rw/ftruncate",   "posix/io/sync/fsync", "posix/io/sync/fdatasync",   "posix/io/oc/close",
    "posix/io/dir/unlink"};

// A batch of turns told apart by its unit, of one to five turns.
std::vector<core::ClassTurn> batch_of(int round) {
  std::vector<core::ClassTurn> turns;
  for (int i = 0; i <= round % 5; ++i)
    turns.push_back({.time = round * 10 + i,
                     .day = "2026-01-05",
                     .list = "/lists/latin.csv",
                     .unit = std::to_string(round),
                     .pair = {"vocable " + std::to_string(i), std::string(round % 300, 't')},
                     .answered = i % 2 == 0});
  return turns;
}

// After each round, with the faults off, a second connection reads the file:
// it holds the batches handed over up to one, each whole and once. Once the
// faults stop, the next batch brings everything in.
TEST_F(Faults, ClassStore) {
  const std::string path = home + "/data/kicklex/classes.sqlite";
  const auto expected = [&](std::size_t class_number, std::size_t batches) {
    std::vector<core::ClassTurn> turns;
    for (std::size_t round = 0; round < batches; ++round)
      if (round % 3 == class_number) {
        const auto next = batch_of(static_cast<int>(round));
        turns.insert(turns.end(), next.begin(), next.end());
      }
    return turns;
  };
  random_source.seed(20261216);
  faults = 0;
  std::atomic<int> told = 0;
  int behind = 0;
  {
    core::ClassStore store(path, [&](const std::string&) { ++told; });
    ASSERT_EQ(store.moved_aside(), "");
    for (int round = 0; round < ROUNDS; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      // A transaction makes some twenty calls: fewer of them fail than of a file's.
      fault_chance = std::uniform_real_distribution<double>(0, 0.1)(random_source);
      EXPECT_TRUE(with_faults(
          [&] {
            store.add_turns("class " + std::to_string(round % 3), batch_of(round));
            return store.wait_until_idle(std::chrono::seconds(60));
          },
          DATABASE_FAULT_POINTS));
      const core::ClassStore reader(path);
      EXPECT_EQ(reader.moved_aside(), "");
      // Batches land in the order they were handed over: as many as the file
      // has turns.
      std::size_t found = 0, landed = 0;
      for (std::size_t c = 0; c < 3; ++c) found += reader.turns_of("class " + std::to_string(c)).size();
      for (std::size_t turns = 0; turns < found; turns += batch_of(static_cast<int>(landed++)).size()) {
      }
      for (std::size_t c = 0; c < 3; ++c)
        EXPECT_EQ(reader.turns_of("class " + std::to_string(c)), expected(c, landed))
            << "class " << c << ": whole batches, in the order handed over, each once";
      behind += landed < static_cast<std::size_t>(round) + 1;
    }
    store.add_turns("class 0", batch_of(ROUNDS));
    ASSERT_TRUE(store.wait_until_idle(std::chrono::seconds(60)));
  }
  std::printf("classes.sqlite: %d rounds, %d faults, %d rounds left behind, told %d times\n", ROUNDS, faults, behind,
              told.load());
  EXPECT_GT(faults, ROUNDS / 2) << "faults were injected";
  EXPECT_GT(behind, ROUNDS / 10) << "some writes failed";
  EXPECT_LT(behind, ROUNDS) << "and some got through";
  EXPECT_EQ(told, 1) << "a failure is told once";
  const core::ClassStore reopened(path);
  EXPECT_EQ(reopened.moved_aside(), "");
  for (std::size_t c = 0; c < 3; ++c)
    EXPECT_EQ(reopened.turns_of("class " + std::to_string(c)), expected(c, ROUNDS + 1)) << "class " << c << ": none lost";
}

}  // namespace
}  // namespace kicklex::test
