// Where the program looks for its data, its catalogue and the user's files.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../files.h"
#include "app/locations.h"
#include "core/locations.h"
#include "platform/folders.h"

namespace fs = std::filesystem;

namespace kicklex::core {
namespace {

// Each test lays out its own folder tree under `root` and then asks resolve_locations about it.
// What exists on disk decides the answer, so folders have to be created before the call.
class Locate : public testing::Test {
 protected:
  // The expected paths are compared as strings, and the program's path is resolved through links.
  // Without canonical, a temporary folder that is itself reached through a link would make equal
  // places compare unequal.
  void SetUp() override { root = fs::canonical(test::make_temporary_folder("kicklex-locations")); }
  void TearDown() override { fs::remove_all(root); }

  // A program file in `folder` below the temporary root.
  std::string program_in(const fs::path& folder) {
    // Folders that already exist are no error here, so a test may create "app/data" first and then
    // put the program in "app".
    fs::create_directories(root / folder);
    const fs::path program = root / folder / "kicklex";
    // The temporary stream closes at the end of the statement, leaving an empty file for a link to
    // point at.
    std::ofstream(program) << "";
    return program.string();
  }
  fs::path root;
};

TEST_F(Locate, ConfiguredFoldersThatExistMeanInstalled) {
  fs::create_directories(root / "share/kicklex");
  fs::create_directories(root / "share/locale");
  const auto where = resolve_locations((root / "share/kicklex").string(), (root / "share/locale").string(),
                                       program_in("bin"), "/home/pupil");
  EXPECT_TRUE(where.installed);
  EXPECT_EQ(where.data_dir, (root / "share/kicklex").string());
  EXPECT_EQ(where.locale_dir, (root / "share/locale").string());
  EXPECT_EQ(where.ui_dir, (root / "share/kicklex/ui").string());
  EXPECT_EQ(where.pixmaps_dir, (root / "share/kicklex/pixmaps").string());
  EXPECT_EQ(where.sounds_dir, (root / "share/kicklex/sounds").string());
  EXPECT_EQ(where.lists_dir, (root / "share/kicklex/lists").string());
}

TEST_F(Locate, UnconfiguredPlaceholdersFallBackToTheDataBesideTheProgram) {
  fs::create_directories(root / "data");
  // The two placeholders name no existing folder, so the search starts from the program:
  // `root`/src/kicklex has no data in src, but the folder above holds it, which makes `root` the
  // root_dir.
  const auto where = resolve_locations("@PKGDATADIR@", "@LOCALEDIR@", program_in("src"), "/home/pupil");
  EXPECT_FALSE(where.installed);
  EXPECT_EQ(where.root_dir, root.string());
  EXPECT_EQ(where.data_dir, (root / "data").string());
  // No locale folder was created: the path follows from root_dir alone, whether or not it exists.
  EXPECT_EQ(where.locale_dir, (root / "locale").string());
  EXPECT_EQ(where.ui_dir, (root / "data/ui").string());
}

TEST_F(Locate, OnlyOneConfiguredFolderIsNotAnInstallation) {
  fs::create_directories(root / "share/kicklex");
  fs::create_directories(root / "data");
  // The second folder is deliberately never created. One missing folder discards both configured
  // ones, so data_dir is the copy's data even though share/kicklex exists.
  const auto where = resolve_locations((root / "share/kicklex").string(), (root / "share/missing-locale").string(),
                                       program_in("src"), "/home/pupil");
  EXPECT_FALSE(where.installed);
  EXPECT_EQ(where.data_dir, (root / "data").string());
}

TEST_F(Locate, DataInTheProgramsOwnFolder) {
  fs::create_directories(root / "app/data");
  // Here the data lies in the same folder as the program, so root_dir is "app" itself and not its
  // parent, as it was for a program in src.
  const auto where = resolve_locations("@PKGDATADIR@", "@LOCALEDIR@", program_in("app"), "/home/pupil");
  EXPECT_EQ(where.root_dir, (root / "app").string());
  EXPECT_EQ(where.data_dir, (root / "app/data").string());
  EXPECT_EQ(where.locale_dir, (root / "app/locale").string());
}

TEST_F(Locate, ALinkToTheProgramFindsTheDataOfTheRealProgram) {
  fs::create_directories(root / "copy/data");
  const std::string program = program_in("copy/bin");
  fs::create_directories(root / "elsewhere/bin");
  // Nothing near the link holds any data, so only following it to copy/bin/kicklex can lead to
  // copy/data.
  fs::create_symlink(program, root / "elsewhere/bin/kicklex");
  const auto where =
      resolve_locations("@PKGDATADIR@", "@LOCALEDIR@", (root / "elsewhere/bin/kicklex").string(), "/home/pupil");
  EXPECT_EQ(where.data_dir, (root / "copy/data").string());
}

TEST_F(Locate, UserFilesAreInTheHomeFoldersConfigFolder) {
  const auto where = resolve_locations("@PKGDATADIR@", "@LOCALEDIR@", program_in("bin"), "/home/pupil");
  EXPECT_EQ(where.home_dir, "/home/pupil");
  EXPECT_EQ(where.config_dir, "/home/pupil/.config/kicklex");
  EXPECT_EQ(where.config_file, "/home/pupil/.config/kicklex/config.ini");
  EXPECT_EQ(where.teams_file, "/home/pupil/.config/kicklex/teams.txt");
  EXPECT_EQ(where.voc_lists_file, "/home/pupil/.config/kicklex/voc_lists.txt");
  EXPECT_EQ(where.match_file, "/home/pupil/.config/kicklex/match.ini");
}

TEST_F(Locate, OnWindowsTheUserFilesAreUnderAppdata) {
  // The platform is an argument, so the Windows rules are checked on whichever system runs the
  // test. The expected paths are joined with backslashes even there, and the "ö" has to come
  // through unchanged.
  const auto where = resolve_locations("@PKGDATADIR@", "@LOCALEDIR@", program_in("bin"), "C:\\Users\\Jörg",
                                       Platform::windows, "C:\\Users\\Jörg\\AppData\\Roaming");
  EXPECT_EQ(where.config_dir, "C:\\Users\\Jörg\\AppData\\Roaming\\kicklex");
  EXPECT_EQ(where.config_file, "C:\\Users\\Jörg\\AppData\\Roaming\\kicklex\\config.ini");
  EXPECT_EQ(where.teams_file, "C:\\Users\\Jörg\\AppData\\Roaming\\kicklex\\teams.txt");
  EXPECT_EQ(where.voc_lists_file, "C:\\Users\\Jörg\\AppData\\Roaming\\kicklex\\voc_lists.txt");
}

// On Windows an unconfigured copy with the Latin catalogue counts as
// installed; on POSIX it never does.
TEST_F(Locate, OnWindowsACopyWithTheLatinCatalogueIsInstalled) {
  fs::create_directories(root / "data");
  const std::string program = program_in("bin");
  // The three calls differ in one condition each: no Latin folder, then the folder present, then
  // the same tree on POSIX. Only `installed` is looked at, so the home and appdata arguments can
  // be short.
  EXPECT_FALSE(resolve_locations("@PKGDATADIR@", "@LOCALEDIR@", program, "h", Platform::windows, "a").installed);
  fs::create_directories(root / "locale/va");
  EXPECT_TRUE(resolve_locations("@PKGDATADIR@", "@LOCALEDIR@", program, "h", Platform::windows, "a").installed);
  EXPECT_FALSE(resolve_locations("@PKGDATADIR@", "@LOCALEDIR@", program, "h", Platform::posix).installed);
}

TEST(HomeFolder, ComesFromHomeOrElseFromThePasswordDatabase) {
  // The value is copied into a string because a later setenv or unsetenv may invalidate the
  // pointer getenv returned.
  const std::string saved = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  setenv("HOME", "/home/teacher", 1);
  EXPECT_EQ(platform::home_folder(), "/home/teacher");
  unsetenv("HOME");
  const passwd* entry = getpwuid(getuid());
  // An assertion, not an expectation, since the next line dereferences the entry.
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(platform::home_folder(), entry->pw_dir);
  setenv("HOME", saved.c_str(), 1);
}

TEST(ProgramLocations, ConfigFolderIgnoresXdgConfigHomeAndTheRecordFollowsXdgDataHome) {
  setenv("HOME", "/home/pupil", 1);
  // This folder differs from the one expected below, so a config path taken from the variable
  // would show up.
  setenv("XDG_CONFIG_HOME", "/somewhere/else", 1);
  setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  // The locations are worked out from the environment at this call, so the variables have to be
  // set before it.
  app::fix_locations();
  EXPECT_EQ(app::HOME_DIR, "/home/pupil");
  EXPECT_EQ(app::CONFIG_DIR, "/home/pupil/.config/kicklex");
  // The classes' record is data, not configuration.
  EXPECT_EQ(app::CLASSES_FILE, "/somewhere/data/kicklex/classes.sqlite");
  // The test program lives in the build tree, beside the copied data.
  EXPECT_FALSE(app::installed);
  // Looks for a real file, which a merely well-formed but wrong UI_DIR would not contain.
  EXPECT_TRUE(fs::exists(fs::path(app::UI_DIR) / "game.ui")) << app::UI_DIR;
}

// The languages of the manual are the folders of its translated pages.
TEST(ManualPage, EachLanguageOfTheManualHasItsPagesAndAnyOtherTheEnglishOnes) {
  const fs::path data = fs::path(testing::TempDir()) / "kicklex-manual-data";
  // The folder's name is the same on every run, so leftovers of an interrupted run could otherwise
  // add pages and change the answers.
  fs::remove_all(data);
  for (const char* language : {"de", "fr"}) {
    fs::create_directories(data / "help" / language);
    std::ofstream(data / "help" / language / "index.html") << "<html></html>";
  }
  fs::create_directories(data / "help" / "it");  // pictures only, no pages
  const struct {
    const char* language;
    const char* page;
  } cases[] = {{"de", "help/de/index.html"},     {"fr", "help/fr/index.html"}, {"it", "help/index.html"},
               {"la", "help/index.html"},        {"en", "help/index.html"},    {"", "help/index.html"},
               {"../help/de", "help/index.html"}};
  // The answer is relative to the data folder. "../help/de" would lead to the existing
  // help/de/index.html, so checking for the file alone would accept it; the English page is
  // expected because it is no language folder's name. That page is never created here, so it is
  // the answer even when absent.
  for (const auto& c : cases) EXPECT_EQ(manual_page(data.string(), c.language), c.page) << c.language;
  fs::remove_all(data);
}

}  // namespace
}  // namespace kicklex::core
