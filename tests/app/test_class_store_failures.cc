// The classes' record on a disk that refuses it: the failure is told once,
// the lesson's turns stay in memory, and they land once the disk takes them
// again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "../files.h"
#include "core/class_store.h"

namespace fs = std::filesystem;

namespace kicklex::core {
namespace {

using namespace std::chrono_literals;

// Times start at number * 1000, so batches of up to 1000 turns sort by their number: batch(2, 3)
// is at 2000, 2001 and 2002. The long translation gives a batch of many turns some weight on a
// small disk.
std::vector<ClassTurn> batch(int number, int size) {
  std::vector<ClassTurn> turns;
  for (int i = 0; i < size; ++i)
    turns.push_back({.time = number * 1000 + i,
                     .day = "2026-02-02",
                     .list = "/lists/latin.csv",
                     .unit = std::to_string(number),
                     .pair = {"vocable " + std::to_string(i), std::string(100, 't')}});
  return turns;
}

// The pairs have to come in rising numbers, as turns_of gives the turns by time.
std::vector<ClassTurn> batches(std::initializer_list<std::pair<int, int>> numbers_and_sizes) {
  std::vector<ClassTurn> all;
  for (const auto& [number, size] : numbers_and_sizes) {
    const auto next = batch(number, size);
    all.insert(all.end(), next.begin(), next.end());
  }
  return all;
}

class Refused : public testing::Test {
 protected:
  void SetUp() override {
    folder = test::make_temporary_folder("kicklex-refused");
    path = folder + "/classes.sqlite";
  }
  void TearDown() override {
    // Unmounted first, as a folder with a disk mounted in it cannot be removed.
    if (!mounted.empty()) std::system(("umount " + mounted + " >/dev/null 2>&1").c_str());
    std::error_code ignored;
    // A folder without write permission could not be emptied, so the owner gets all rights back
    // before the removal.
    fs::permissions(folder, fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
  }
  ClassStore::Failed count_told() {
    return [this](const std::string& reason) {
      ++told;
      last_reason = reason;
    };
  }

  std::string folder, path, mounted;
  // Atomic, so that the count does not depend on the thread the store tells a failure on.
  std::atomic<int> told = 0;
  std::string last_reason;
};

// Root may write anywhere; these run as an unprivileged user.
class UnprivilegedClassStore : public Refused {
 protected:
  void SetUp() override {
    // Skipping returns from here, before a folder is made; the test body does not run then, but
    // TearDown does.
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file modes; the test suite runs these as another user";
    Refused::SetUp();
  }
};

TEST_F(UnprivilegedClassStore, ARecordInAFolderWithoutWritePermissionLastsTheLesson) {
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  {
    ClassStore store(path, count_told());
    EXPECT_EQ(store.moved_aside(), "") << "nothing was there to move";
    store.add_turns("7a", batch(1, 3));
    store.add_turns("7a", batch(2, 2));
    ASSERT_TRUE(store.wait_until_idle(60s));
    // Two batches were refused, yet the failure is told once.
    EXPECT_EQ(told, 1);
    EXPECT_NE(last_reason, "");
    EXPECT_EQ(store.turns_of("7a"), batches({{1, 3}, {2, 2}}));
  }
  EXPECT_EQ(told, 1) << "closing tells it no more";
  // Nothing reached the disk, so a new store starts empty.
  EXPECT_EQ(ClassStore(path).class_names(), std::vector<std::string>{});
}

TEST_F(UnprivilegedClassStore, AFolderThatTurnsReadOnlyKeepsTheTurnsUntilItIsWritableAgain) {
  { ClassStore(path).add_turns("7a", batch(1, 2)); }
  // The file itself stays writable, but SQLite has to create its journal beside it, which the
  // folder now refuses.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  {
    ClassStore store(path, count_told());
    EXPECT_EQ(store.turns_of("7a"), batch(1, 2)) << "the file can still be read";
    store.add_turns("7a", batch(2, 3));
    store.add_turns("7b", batch(3, 1));
    ASSERT_TRUE(store.wait_until_idle(60s));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(store.turns_of("7a"), batches({{1, 2}, {2, 3}}));
    fs::permissions(folder, fs::perms::owner_all);
    // This add is what brings the earlier turns along: batches 2 and 3, refused before, land
    // together with batch 4.
    store.add_turns("7b", batch(4, 2));
    ASSERT_TRUE(store.wait_until_idle(60s));
  }
  EXPECT_EQ(told, 1);
  const ClassStore reopened(path);
  EXPECT_EQ(reopened.turns_of("7a"), batches({{1, 2}, {2, 3}}));
  EXPECT_EQ(reopened.turns_of("7b"), batches({{3, 1}, {4, 2}}));
}

TEST_F(Refused, AFullDiskKeepsTheTurnsUntilThereIsRoomAgain) {
  const std::string disk = folder + "/small-disk";
  fs::create_directories(disk);
  // Mounting takes privileges that a plain user lacks, so there the test is skipped.
  if (std::system(("mount -t tmpfs -o size=256k tmpfs " + disk + " >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  // Set only once the mount has succeeded, so TearDown unmounts nothing else.
  mounted = disk;
  path = disk + "/classes.sqlite";
  // Closed at the end of the test body, before TearDown, since an open file would keep the disk
  // busy.
  ClassStore store(path, count_told());
  store.add_turns("7a", batch(1, 2));
  ASSERT_TRUE(store.wait_until_idle(60s));
  // The rest of the disk taken.
  {
    std::ofstream filler(disk + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    // Goes on until a write fails, which is when the disk is full.
    while (filler.write(block.data(), block.size())) {
    }
  }
  // The translations alone are 200 * 100 = 20000 bytes, too much for gaps left in the file's
  // present pages.
  store.add_turns("7a", batch(2, 200));
  ASSERT_TRUE(store.wait_until_idle(60s));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(store.turns_of("7a"), batches({{1, 2}, {2, 200}}));
  fs::remove(disk + "/filler");
  store.add_turns("7a", batch(3, 1));
  ASSERT_TRUE(store.wait_until_idle(60s));
  EXPECT_EQ(told, 1);
  // 2 + 200 + 1 turns, read by a second store while the first is still open.
  EXPECT_EQ(ClassStore(path).turns_of("7a"), batches({{1, 2}, {2, 200}, {3, 1}}));
}

}  // namespace
}  // namespace kicklex::core
