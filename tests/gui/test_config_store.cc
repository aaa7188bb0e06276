// config.ini at start: created, read, repaired and written as a whole, never
// left half-written, and a refused write said in an error dialog.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/locations.h"
#include "app/preferences.h"
#include "core/preferences.h"
#include "game/game.h"
#include "settings/settings_window.h"
#include "support.h"
#include "ui/messages.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

// A home folder of its own for each test, with no configuration yet.
class ConfigStore : public testing::Test {
 protected:
  void SetUp() override {
    // HOME has to name the temporary folder before fix_locations runs, because the tests expect
    // CONFIG_DIR and CONFIG_FILE to lie inside it.
    home = make_temporary_folder("kicklex-config-store");
    setenv("HOME", home.c_str(), 1);
    app::fix_locations();
  }
  void TearDown() override {
    // The modes are opened up first: a folder left at 0555 by a test would not let remove_all
    // delete its entries. GoogleTest also calls TearDown after a skipped SetUp, when home is still
    // empty; the error_code overloads then report the failure in `ignored` instead of throwing.
    std::error_code ignored;
    fs::permissions(home, fs::perms::owner_all, ignored);
    if (fs::exists(app::CONFIG_DIR)) fs::permissions(app::CONFIG_DIR, fs::perms::owner_all, ignored);
    fs::remove_all(home, ignored);
  }
  void write_config(const std::string& text) {
    // A fresh home has no configuration folder, so it is made before the file is written into it.
    fs::create_directories(app::CONFIG_DIR);
    write_file(app::CONFIG_FILE, text);
  }
  // The defaults name home as the default folder, so this text differs from test to test and has
  // to be built when it is asked for.
  std::string defaults() const { return core::format_config(core::default_preferences(home)); }
  std::string home;
};

// The file's text is spelled out here, while the other tests compare with format_config and would
// follow any change of it. A different order of keys, another spelling of True and False or a
// missing blank line therefore fails here.
TEST_F(ConfigStore, FirstStartCreatesTheFolderAndWritesTheDefaults) {
  ASSERT_FALSE(fs::exists(home + "/.config"));
  app::get_settings();
  EXPECT_EQ(read_file(app::CONFIG_FILE),
            "[General]\ndark_theme = False\nkeyboard = True\nlanguage = system\nlarger_font = False\nsound = True\n"
            "timer_length = 5\nvocabulary_position = top\n\n[Vocabulary]\nselection = source\ndefault_folder = " +
                home + "\ndefault_file = \n\n");
  EXPECT_EQ(app::preferences.values(), core::default_preferences(home));
  // A finished write leaves nothing beside config.ini under its name with a tilde.
  EXPECT_FALSE(fs::exists(app::CONFIG_FILE + "~"));
}

// One text for config.ini and whether get_settings has to write the file anew. The text is a
// std::string because BinaryJunk holds NUL bytes: its 10 bytes are counted out, as a C string
// would end at the first NUL.
struct StartCase {
  const char* name;
  std::string text;  // "@HOME@" stands for the home folder
  bool rewritten;
};
// GoogleTest finds this function by its argument type and prints the case's name in failures
// instead of the bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class Start : public ConfigStore, public testing::WithParamInterface<StartCase> {};

// A repaired file must equal the values now in memory, so that both agree. A file that needs no
// repair must stay byte for byte as it was, with its comments, unknown keys and odd values.
TEST_P(Start, RewritesTheFileExactlyWhenItNeedsRepair) {
  std::string text = GetParam().text;
  // The home folder is not known when the table of cases is built, so it is put in here. "@HOME@"
  // is 6 characters long: "@HOME@/gone" becomes the home folder followed by "/gone".
  for (std::size_t at; (at = text.find("@HOME@")) != std::string::npos;) text.replace(at, 6, home);
  write_config(text);
  app::get_settings();
  const std::string after = read_file(app::CONFIG_FILE);
  if (GetParam().rewritten)
    EXPECT_EQ(after, core::format_config(app::preferences.values()));
  else
    EXPECT_EQ(after, text);
}

// This text and the next must stand above start_cases: objects of one file are initialized in the
// order they are written, and the table joins them.
const std::string general = "[General]\n";
// The folder named here exists, so a case that adds this section is judged by its own oddity. Keys
// that are absent, such as selection, are no reason to rewrite the file.
const std::string vocabulary = "[Vocabulary]\ndefault_folder = @HOME@\n";
// The cases separate what cannot be used from what is merely unusual. "maybe" is no boolean and
// "five" no number, so both are repaired; -3 reads as a number and Klingon as a text, so both
// stay. An empty default_file is a valid choice, whereas one that names a missing file is not.
const StartCase start_cases[] = {
    {"EmptyFile", "", true},
    {"OnlyGeneral", general + "sound = False\n", true},
    {"NoSoundKey", general + "keyboard = off\n" + vocabulary, false},
    {"BadBoolean", general + "dark_theme = maybe\n" + vocabulary, true},
    {"BadNumber", general + "timer_length = five\n" + vocabulary, true},
    {"NumbersOutOfRangeKept", general + "timer_length = -3\n" + vocabulary, false},
    {"OtherLanguageKept", general + "language = Klingon\n" + vocabulary, false},
    {"SmallGSection", "[general]\nsound = False\n" + vocabulary, true},
    {"FolderGone", general + "[Vocabulary]\ndefault_folder = @HOME@/gone\n", true},
    {"EmptyDefaultFile", general + vocabulary + "default_file = \n", false},
    {"DefaultFileGone", general + vocabulary + "default_file = @HOME@/gone.csv\n", true},
    {"CommentsAndOtherKeys", "; mine\n" + general + "# note\nextra = 1\n" + vocabulary, false},
    {"BinaryJunk",
     std::string("\x7f"
                 "ELF\x02\x01\x01\0\0\0",
                 10),
     true},
    {"NotUtf8", general + "language = Lat\xedn\n" + vocabulary, true},
    {"SectionTwice", general + general + vocabulary, true},
    {"LineOfNoKind", general + "sound\n" + vocabulary, true},
    {"ValueBeforeHeader", "sound = True\n" + general + vocabulary, true},
};
// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, Start, testing::ValuesIn(start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigStore, ValuesTakenAtStart) {
  // Good and bad values are mixed to show that one bad value does not spoil the rest. The default
  // of keyboard is True, so False shows that "off" was read, while "maybe" and the missing folder
  // give way to their defaults.
  write_config(general + "keyboard = off\nsound = YES\ndark_theme = maybe\n" +
               "[Vocabulary]\ndefault_folder = " + home + "/gone\n");
  app::get_settings();
  EXPECT_FALSE(app::preferences.keyboard());
  EXPECT_TRUE(app::preferences.sound());
  EXPECT_FALSE(app::preferences.dark_theme());
  EXPECT_EQ(app::preferences.default_folder(), home);
  EXPECT_NE(read_file(app::CONFIG_FILE).find("dark_theme = False\n"), std::string::npos);
}

TEST_F(ConfigStore, AConfigThatIsNoFileGivesTheDefaultsAndTheProgramGoesOn) {
  fs::create_directories(app::CONFIG_FILE);
  // The preferences are shared and may hold the defaults already. A value that differs is set
  // first, so the comparison below proves that get_settings puts the defaults in.
  app::preferences.set_sound(false);
  app::get_settings();
  EXPECT_EQ(app::preferences.values(), core::default_preferences(home));
  EXPECT_TRUE(fs::is_directory(app::CONFIG_FILE));
}

// A named pipe in the file's place has no writer: it is not waited for, but
// counts as a file that cannot be read, which the defaults replace.
TEST_F(ConfigStore, AConfigThatIsAPipeGivesTheDefaultsAndIsReplaced) {
  fs::create_directories(app::CONFIG_DIR);
  // Opening a pipe to read normally blocks until somebody writes to it, so code that opened it
  // plainly would hang this test rather than fail it.
  ASSERT_EQ(mkfifo(app::CONFIG_FILE.c_str(), 0600), 0);
  app::preferences.set_sound(false);
  app::get_settings();
  EXPECT_EQ(app::preferences.values(), core::default_preferences(home));
  // A regular file shows that the pipe itself was replaced and not written into.
  EXPECT_TRUE(fs::is_regular_file(app::CONFIG_FILE));
  EXPECT_EQ(read_file(app::CONFIG_FILE), defaults());
}

TEST_F(ConfigStore, AVanishedFolderFailsTheWriteQuietlyAndKeepsTheValues) {
  app::get_settings();
  // With the folder gone the new file has no place to go. The result is `failed` and not
  // `no_permission`, and the 9 stays in memory although no file holds it.
  fs::remove_all(app::CONFIG_DIR);
  app::preferences.set_timer_length(9);
  EXPECT_EQ(app::write_config_file(), app::SaveResult::failed);
  EXPECT_EQ(app::preferences.timer_length(), 9);
}

// Root may write any file, so these run as an unprivileged user.
class Permission : public ConfigStore {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from this function, so it stands before the fixture's SetUp and a skipped
    // test makes no temporary folder.
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file modes; the test suite runs these as another user";
    ConfigStore::SetUp();
  }
};

TEST_F(Permission, AReadOnlyConfigIsNotReplacedAndTheRefusalIsShown) {
  // "maybe" forces a repair, and the repair is what runs into the read-only mode. A file without a
  // fault would not be written at all.
  const std::string text = general + "dark_theme = maybe\n" + "[Vocabulary]\ndefault_folder = " + home + "\n";
  write_config(text);
  chmod(app::CONFIG_FILE.c_str(), 0444);
  DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CLOSE));
  // The result of get_settings goes straight into the report. There is no window yet at this
  // point, hence the nullptr, and the dialog stands over none.
  ui::report_config_refusal(app::get_settings(), nullptr);
  ASSERT_TRUE(answerer.seen().seen);
  EXPECT_EQ(answerer.seen().text, "Could not save configuration file: No write permissions.");
  EXPECT_EQ(answerer.seen().message_type, GTK_MESSAGE_ERROR);
  EXPECT_EQ(answerer.seen().transient_for, nullptr);
  EXPECT_EQ(read_file(app::CONFIG_FILE), text);
  EXPECT_FALSE(fs::exists(app::CONFIG_FILE + "~"));
  EXPECT_FALSE(app::preferences.dark_theme()) << "the repaired value stays in effect";
}

// Closing the settings window writes config.ini in the background; a refusal
// is said with the same message once the writing is done, over the main
// window, as the settings window has gone.
TEST_F(Permission, ARefusalAfterTheSettingsWindowClosedIsShownOverTheMainWindow) {
  app::get_settings();
  // The mode changes after the start has written its file, so the refusal can come only from the
  // settings window.
  chmod(app::CONFIG_FILE.c_str(), 0444);
  const std::string before = read_file(app::CONFIG_FILE);
  with_game([](game::Game& app) {
    kit::widget<Gtk::ModelButton>(app, "menuSettings").clicked();
    settings::Settings* window = app.settings_window();
    ASSERT_NE(window, nullptr);
    // The switch is turned to the opposite of the stored value, so that closing the window has a
    // change to write.
    kit::widget<Gtk::Switch>(*window, "swtSound").set_active(!app::preferences.sound());
    DialogAnswerer answerer(Answer::click(GTK_RESPONSE_CLOSE));
    kit::widget<Gtk::Window>(*window, "winSettings").close();
    // The dialog comes from the main loop some time after close returns, so the loop has to run
    // until it has been seen.
    ASSERT_TRUE(wait_until([&] { return answerer.seen().seen; }));
    EXPECT_EQ(answerer.seen().text, "Could not save configuration file: No write permissions.");
    EXPECT_EQ(answerer.seen().transient_for, kit::widget<Gtk::Window>(app, "winGame").gobj());
  });
  EXPECT_EQ(read_file(app::CONFIG_FILE), before);
}

TEST_F(Permission, AFolderThatRefusesTheNewFileIsAlsoARefusal) {
  app::get_settings();
  // config.ini itself stays writable. Mode 0555 forbids new entries in the folder, which is enough
  // to refuse a write that first makes a new file there.
  chmod(app::CONFIG_DIR.c_str(), 0555);
  EXPECT_EQ(app::write_config_file(), app::SaveResult::no_permission);
  EXPECT_EQ(read_file(app::CONFIG_FILE), defaults());
}

TEST_F(Permission, AnUnreadableButWritableConfigIsReplacedByTheDefaults) {
  write_config(general + "sound = False\n" + "[Vocabulary]\ndefault_folder = " + home + "\n");
  // Mode 0200 lets the owner write but not read, so "sound = False" cannot be seen and sound is
  // True again, its default. The later change to 0600 lets the test itself read the file.
  chmod(app::CONFIG_FILE.c_str(), 0200);
  app::get_settings();
  EXPECT_TRUE(app::preferences.sound());
  chmod(app::CONFIG_FILE.c_str(), 0600);
  EXPECT_EQ(read_file(app::CONFIG_FILE), defaults());
}

// Every preference tells its own change, once, and nothing when it is set
// to what it holds; the choices stored as texts are written as config.ini
// names them, and a text that names none is kept until it is changed.
TEST(Preferences, EveryChangeIsToldByThePreferencesThemselves) {
  app::Preferences preferences;
  std::vector<app::Preference> told;
  preferences.signal_changed().connect([&](app::Preference changed) { told.push_back(changed); });
  // Makes the same change twice: the first time exactly one signal must come, the second time
  // none. This works only with a value that differs from the one the object holds before the call.
  const auto each = [&](app::Preference expected, const std::function<void()>& change) {
    told.clear();
    change();
    EXPECT_EQ(told, std::vector<app::Preference>{expected}) << static_cast<int>(expected);
    told.clear();
    change();
    EXPECT_TRUE(told.empty()) << "set again: " << static_cast<int>(expected);
  };
  each(app::Preference::dark_theme, [&] { preferences.set_dark_theme(true); });
  each(app::Preference::keyboard, [&] { preferences.set_keyboard(false); });
  each(app::Preference::language, [&] { preferences.set_language(core::Language::latin); });
  each(app::Preference::larger_font, [&] { preferences.set_larger_font(true); });
  each(app::Preference::sound, [&] { preferences.set_sound(false); });
  each(app::Preference::timer_length, [&] { preferences.set_timer_length(9); });
  each(app::Preference::vocabulary_position, [&] { preferences.set_vocable_position(core::VocablePosition::bottom); });
  each(app::Preference::selection, [&] { preferences.set_selection(core::Selection::both); });
  each(app::Preference::default_folder, [&] { preferences.set_default_folder("/lists"); });
  each(app::Preference::default_file, [&] { preferences.set_default_file("/lists/a.csv"); });
  each(app::Preference::board_text, [&] { preferences.set_board_text(core::BoardText::large); });
  const core::Preferences& values = preferences.values();
  EXPECT_EQ(values.language, "Latin");
  EXPECT_EQ(values.vocabulary_position, "bottom");
  EXPECT_EQ(values.selection, "both");

  // The copy differs from the stored values in three fields. assign must tell those three and no
  // others, in the order language, sound, selection, although selection is set first here.
  core::Preferences from_file = values;
  from_file.selection = "Source";
  from_file.language = "Klingon";
  from_file.sound = true;
  told.clear();
  preferences.assign(from_file);
  EXPECT_EQ(told, (std::vector<app::Preference>{app::Preference::language, app::Preference::sound,
                                                app::Preference::selection}));
  EXPECT_EQ(preferences.values(), from_file) << "the file's texts are kept";
  // "Klingon" reads as the other language, and "Source" with a capital S matches no selection.
  // selection() still has to answer and says both, while named_selection() stays empty. Setting
  // source then replaces the kept text by "source".
  EXPECT_EQ(preferences.language(), core::Language::other);
  EXPECT_EQ(preferences.selection(), core::Selection::both) << "a text that names no side asks both";
  EXPECT_EQ(preferences.named_selection(), std::nullopt);
  preferences.set_selection(core::Selection::source);
  EXPECT_EQ(preferences.values().selection, "source");
  EXPECT_EQ(preferences.named_selection(), core::Selection::source);
}

}  // namespace
}  // namespace kicklex::test
