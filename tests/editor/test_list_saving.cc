// Saving a list never loses or corrupts the file: on success the new list
// replaces it whole, on any failure it stays byte for byte as it was and the
// unsaved changes stay unsaved.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "../files.h"
#include "editor/list_document.h"

namespace fs = std::filesystem;

namespace kicklex::editor {
namespace {

// Saves a list over files, links and folders in various states and checks both the disk and the
// document afterwards. A save writes a temporary file, named like the target with a ~ added, and
// then puts it in the target's place, so most tests obstruct one of these steps. The fixture gives
// each test its own folder and a list with unsaved changes; failures must give a message, keep the
// old file and leave the document's saved state untouched.
std::string read_file(const fs::path& path) { return test::read_file(path.string()); }
void write_file(const fs::path& path, const std::string& text) { test::write_file(path.string(), text); }

bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

class Writer : public testing::Test {
 protected:
  void SetUp() override {
    folder = test::make_temporary_folder("kicklex-writer");
    target = folder / "latin.csv";
    // A list with unsaved changes.
    document.voc_units = {
        {"Unit 10", {{"x", "y"}}}, {"unit 9", {{"domus", "house"}, {"", "half"}}}, {"Unit 2", {{"a", "b"}}}};
    document.unit_names = {"Unit 10", "unit 9", "Unit 2"};
    // A saved state unlike the present units. The unit "old" serves as a marker: it is still there
    // after a failed save, which is how the tests see that the changes remain unsaved.
    document.voc_units_orig = {{"old", {{"o", "p"}}}};
  }
  void TearDown() override {
    // Mounts go first, because `remove_all` would otherwise descend into them and could not remove
    // the mount points. The permissions come next, since a test may have made the folder read-only
    // and its entries could then not be deleted.
    for (const auto& mount : mounts) run("umount " + mount.string());
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
  }
  // Mounts at `at`, or skips the test where this machine allows no mount.
  bool mount(const std::string& how, const fs::path& at) {
    fs::create_directories(at);
    if (!run("mount " + how + " " + at.string())) return false;
    // Put in front so that `TearDown` unmounts the newest first. Only mounts that succeeded are
    // recorded.
    mounts.insert(mounts.begin(), at);
    return true;
  }
  void expect_unchanged(const std::string& message, const std::string& expected_message, const fs::path& file,
                        const std::string& before) {
    EXPECT_EQ(message, expected_message);
    EXPECT_EQ(read_file(file), before) << "the list file must stay as it was";
    // `symlink_status` does not follow links, so a leftover link that points nowhere is noticed
    // too.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + "~"))) << "no temporary file may be left";
    EXPECT_EQ(document.voc_units_orig.units().count("old"), 1u) << "unsaved changes must stay unsaved";
  }

  ListDocument document;
  fs::path folder, target;
  std::vector<fs::path> mounts;
  // Natural order, and without the pair that has only "half".
  static constexpr const char* expected_text = "Unit 2,a,b\nunit 9,domus,house\nUnit 10,x,y\n";
};

TEST_F(Writer, KeepsTheFilesPermissionBits) {
  write_file(target, "old\n");
  // 0600 differs from the 0644 a new file gets under the common umask 022, so the bits must be
  // carried over from the old file.
  chmod(target.c_str(), 0600);
  ASSERT_EQ(document.write_vocabulary(target), "");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Writer, ALinkedListHasTheFileItPointsToReplaced) {
  fs::create_directories(folder / "real");
  write_file(folder / "real" / "latin.csv", "old\n");
  fs::create_symlink(folder / "real" / "latin.csv", target);
  ASSERT_EQ(document.write_vocabulary(target), "");
  // A rename onto the link's own path would turn it into a plain file and leave the list in "real"
  // old.
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(read_file(folder / "real" / "latin.csv"), expected_text);
  EXPECT_FALSE(fs::exists(fs::symlink_status(target.string() + "~")));
}

TEST_F(Writer, AStaleTemporaryFileIsReplaced) {
  write_file(target.string() + "~", "stale");
  ASSERT_EQ(document.write_vocabulary(target), "");
  EXPECT_EQ(read_file(target), expected_text);
  EXPECT_FALSE(fs::exists(target.string() + "~"));
}

TEST_F(Writer, AStaleTemporaryLinkNeverRedirectsTheWrite) {
  write_file(folder / "elsewhere.txt", "precious");
  // Opening the temporary name for writing with the link still in place would follow it and
  // overwrite elsewhere.txt.
  fs::create_symlink(folder / "elsewhere.txt", target.string() + "~");
  ASSERT_EQ(document.write_vocabulary(target), "");
  EXPECT_EQ(read_file(folder / "elsewhere.txt"), "precious");
  EXPECT_EQ(read_file(target), expected_text);
}

TEST_F(Writer, AnEmptyListLeavesTheFileAlone) {
  write_file(target, "old\n");
  // Three ways to have nothing to write: half a pair, a unit without pairs, and a name that is not
  // in the map. The save is refused, as it would replace the file with an empty one.
  document.voc_units = {{"1", {{"", "x"}}}, {"2", {}}};
  document.unit_names = {"1", "2", "3"};
  expect_unchanged(document.write_vocabulary(target), "Could not save vocabulary list: List is empty.", target,
                   "old\n");
}

TEST_F(Writer, AVanishedFolderIsReportedAndNothingChanges) {
  const fs::path gone = folder / "gone" / "latin.csv";
  EXPECT_EQ(document.write_vocabulary(gone), "Could not save vocabulary list: No write permissions.");
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_EQ(document.voc_units_orig.units().count("old"), 1u);
}

TEST_F(Writer, AFolderInTheWayOfTheTemporaryFileIsReported) {
  write_file(target, "old\n");
  // The folder inside keeps this one from being empty, so it cannot be removed like a stale file.
  fs::create_directories(target.string() + "~/inside");
  EXPECT_EQ(document.write_vocabulary(target), "Could not save vocabulary list: No write permissions.");
  EXPECT_EQ(read_file(target), "old\n");
  EXPECT_EQ(document.voc_units_orig.units().count("old"), 1u);
}

TEST_F(Writer, AFolderAsTheTargetIsReportedAndLeftAlone) {
  fs::create_directories(target / "inside");
  const std::string message = document.write_vocabulary(target);
  EXPECT_NE(message, "");
  // `rfind` with position 0 tests for a prefix. The reason after it is left open here, unlike in
  // the other tests.
  EXPECT_EQ(message.rfind("Could not save vocabulary list: ", 0), 0u) << message;
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_FALSE(fs::exists(target.string() + "~"));
  EXPECT_EQ(document.voc_units_orig.units().count("old"), 1u);
}

TEST_F(Writer, AFullDiskIsReportedAndTheOldFileStays) {
  const fs::path disk = folder / "small-disk";
  if (!mount("-t tmpfs -o size=64k tmpfs", disk)) GTEST_SKIP() << "no tmpfs can be mounted here";
  const fs::path file = disk / "latin.csv";
  write_file(file, "old\n");
  // Each line "big,vocabulum longum,a long translation" takes 40 bytes with its line end, so the
  // list needs 800000 bytes on a disk of 64 KiB. Writing the temporary file fails while the old
  // list is still in place.
  document.voc_units["big"].assign(20000, {"vocabulum longum", "a long translation"});
  document.unit_names.push_back("big");
  expect_unchanged(document.write_vocabulary(file), "Could not save vocabulary list: No space left on device", file,
                   "old\n");
}

TEST_F(Writer, AReadOnlyFileSystemIsReportedAndTheOldFileStays) {
  const fs::path source = folder / "source", read_only = folder / "read-only";
  fs::create_directories(source);
  write_file(source / "latin.csv", "old\n");
  // The bind mount is made first and then remounted read-only. If the second step fails, the first
  // is already recorded and `TearDown` undoes it.
  if (!mount("--bind " + source.string(), read_only) || !run("mount -o remount,ro,bind " + read_only.string()))
    GTEST_SKIP() << "no read-only bind mount can be made here";
  expect_unchanged(document.write_vocabulary(read_only / "latin.csv"),
                   "Could not save vocabulary list: No write permissions.", read_only / "latin.csv", "old\n");
}

// Root may write anywhere; these run as an unprivileged user.
class Unprivileged : public Writer {
 protected:
  void SetUp() override {
    // The skip returns before the folder is made. `TearDown` still runs, with an empty path, and
    // the errors from that go into `ignored`.
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file modes; the test suite runs these as another user";
    Writer::SetUp();
  }
};

TEST_F(Unprivileged, AFolderWithoutWritePermissionIsReported) {
  write_file(target, "old\n");
  // The list file itself stays writable; what fails is creating the temporary file beside it,
  // which needs write permission on the folder.
  chmod(folder.c_str(), 0555);
  expect_unchanged(document.write_vocabulary(target), "Could not save vocabulary list: No write permissions.", target,
                   "old\n");
}

}  // namespace
}  // namespace kicklex::editor
