// The configuration file: its read rules, its repairs and its written form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../files.h"
#include "core/ini.h"
#include "core/preferences.h"

namespace fs = std::filesystem;

namespace kicklex::core {
namespace {

using namespace std::literals;

// Follows the configuration from text to the program's choices. parse_ini either refuses a text as
// a whole or gives its sections and keys, take_preferences converts the values, puts defaults in
// place of unusable ones and reports whether the file needs rewriting, and format_config writes
// the result. The parser is driven by a table of cases. The fixture tests run in a temporary home
// folder holding a real list, because the repairs depend on which paths exist.
struct IniCase {
  const char* name;
  std::string_view text;
  bool whole;
  const char* section = "";
  const char* key = "";
  const char* value = nullptr;  // nullptr: the key is missing
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IniCase. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const IniCase& c, std::ostream* out) { *out << c.name; }

class ReadIni : public testing::TestWithParam<IniCase> {};

TEST_P(ReadIni, FollowsTheRules) {
  const IniCase& c = GetParam();
  const auto file = parse_ini(c.text);
  ASSERT_EQ(file.has_value(), c.whole);
  // A refused text has no values to look up, and a case without a key, such as EmptyFile, only
  // asks whether the text is accepted.
  if (!file || c.key[0] == '\0') return;
  const auto value = file->value(c.section, c.key);
  // A missing key and an empty value are different results: EmptyValue expects "" while
  // SectionsExactly expects nothing. The message reads *value only when the check fails, and then
  // there is a value.
  if (c.value == nullptr)
    EXPECT_FALSE(value.has_value()) << *value;
  else
    EXPECT_EQ(value, std::optional<std::string>(c.value));
}

// The names become test names, so they must be unique and hold only letters and digits. NulByte
// needs the sv suffix: as a plain literal its text would end at the NUL and read as a valid empty
// value.
const IniCase ini_cases[] = {
    {"Plain", "[General]\nsound = True\n", true, "General", "sound", "True"},
    {"ColonSeparates", "[General]\nsound: off\n", true, "General", "sound", "off"},
    {"BlanksAroundKeyAndValueAreIgnored", "[General]\n \t sound \t=\t  yes  \n", true, "General", "sound", "yes"},
    {"KeysInAnyCase", "[General]\nSound = 1\n", true, "General", "sound", "1"},
    {"SectionsExactly", "[general]\nsound = 1\n", true, "General", "sound", nullptr},
    {"FirstSeparatorSplits", "[V]\ndefault_file = /a=b:c\n", true, "V", "default_file", "/a=b:c"},
    {"ValueKeepsCommentSigns", "[V]\nf = /x;y#z %20 'q' \"r\"\n", true, "V", "f", "/x;y#z %20 'q' \"r\""},
    {"EmptyValue", "[V]\ndefault_file = \n", true, "V", "default_file", ""},
    {"NonAsciiValue", "[V]\nf = /home/Jürgen/Übungen\n", true, "V", "f", "/home/Jürgen/Übungen"},
    {"CommentsAndEmptyLines", "# hello\n\n  ; also\n[G]\n  # x = 1\nx = 2\n", true, "G", "x", "2"},
    {"CrLfAndCrLineEnds", "[G]\r\na = 1\rb = 2\r\n", true, "G", "b", "2"},
    {"LastLineWithoutLineEnd", "[G]\na = 1", true, "G", "a", "1"},
    {"EmptyFile", "", true},
    {"ValueBeforeAnySection", "a = 1\n[G]\n", false},
    {"LineOfNoKnownKind", "[G]\njust words\n", false},
    {"EmptyKey", "[G]\n= 1\n", false},
    {"SectionTwice", "[G]\na = 1\n[G]\nb = 2\n", false},
    {"KeyTwiceInAnyCase", "[G]\nsound = 1\nSOUND = 0\n", false},
    {"BrokenHeader", "[G\na = 1\n", false},
    {"NotUtf8", "[G]\na = \xff\xfe\n", false},
    {"NulByte", "[G]\na = \0\n"sv, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ReadIni, testing::ValuesIn(ini_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadIni, LinesLongerThanAnyBufferAreReadWhole) {
  // The value is 100001 characters long and must come back uncut.
  const std::string path = "/" + std::string(100000, 'x');
  const auto file = parse_ini("[V]\ndefault_folder = " + path + "\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->value("V", "default_folder"), path);
}

TEST(Values, BooleansAndWholeNumbers) {
  for (const char* yes : {"1", "yes", "true", "on", "YES", "True", "oN"}) EXPECT_EQ(parse_boolean(yes), true) << yes;
  for (const char* no : {"0", "no", "false", "off", "NO", "False", "Off"}) EXPECT_EQ(parse_boolean(no), false) << no;
  // Unknown words give nullopt rather than false, so that the caller can tell a bad value from a
  // chosen "off" and repair it.
  for (const char* bad : {"", "maybe", "2", "y", "truee"}) EXPECT_EQ(parse_boolean(bad), std::nullopt) << bad;

  EXPECT_EQ(parse_whole_number("5"), 5);
  EXPECT_EQ(parse_whole_number("-3"), -3);
  EXPECT_EQ(parse_whole_number("+7"), 7);
  EXPECT_EQ(parse_whole_number("0"), 0);
  // At most one sign is allowed and digits must follow it. The last number does not fit a 32-bit
  // int and is refused, not clamped.
  for (const char* bad : {"", "five", "5s", "1.5", "+", "-", "+-5", "--5", "99999999999"})
    EXPECT_EQ(parse_whole_number(bad), std::nullopt) << bad;
}

class TakePreferences : public testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder, which serves both as an existing default_folder and as the
    // fallback for one that is gone.
    home = test::make_temporary_folder("kicklex-config");
    test::write_file(home + "/list.csv", "1,a,b\n");
  }
  void TearDown() override { fs::remove_all(home); }

  // The text is expected to parse; if it does not, the failure is recorded and an empty file is
  // taken, so the test goes on without reading an empty optional.
  TakenPreferences take(const std::string& text) {
    const auto file = parse_ini(text);
    EXPECT_TRUE(file) << text;
    return take_preferences(file.value_or(IniFile{}), home);
  }
  std::string home;
};

// The empty default_file among the defaults must count as a valid value, or a file just written
// would at once ask to be written again.
TEST_F(TakePreferences, WrittenDefaultsReadBackWithoutRepair) {
  const Preferences defaults = default_preferences(home);
  const auto taken = take(format_config(defaults));
  EXPECT_EQ(taken.preferences, defaults);
  EXPECT_FALSE(taken.rewrite);
}

TEST_F(TakePreferences, RepairsAsTheRulesSay) {
  // The order of the pieces decides the section: a line put after general belongs to [General],
  // one put after vocabulary to [Vocabulary].
  const std::string general = "[General]\n";
  const std::string vocabulary = "[Vocabulary]\ndefault_folder = " + home + "\n";
  struct Case {
    std::string text;
    // A missing section, a value that does not convert and a path that does not exist ask for a
    // rewrite. Missing or unknown keys and unknown language names do not. An empty path is a fault
    // for default_folder but not for default_file.
    bool rewrite;
  } cases[] = {
      {"", true},                                             // both sections missing
      {general, true},                                        // Vocabulary missing
      {general + vocabulary, false},                          // keys missing: defaults, silently
      {general + "dark_theme = maybe\n" + vocabulary, true},  // a bad value
      {general + "timer_length = five\n" + vocabulary, true},
      {general + "timer_length = 0\n" + vocabulary, false},  // no range test
      {general + "language = Klingon\n" + vocabulary, false},
      {general + "[Vocabulary]\ndefault_folder = " + home + "/gone\n", true},
      {general + "[Vocabulary]\ndefault_folder = \n", true},
      {general + vocabulary + "default_file = \n", false},
      {general + vocabulary + "default_file = " + home + "/gone.csv\n", true},
      {general + vocabulary + "default_file = " + home + "/list.csv\n", false},
      {general + "unknown = 1\n[Other]\nx = y\n" + vocabulary, false},
  };
  for (const auto& c : cases) EXPECT_EQ(take(c.text).rewrite, c.rewrite) << c.text;
}

TEST_F(TakePreferences, ValuesAsTheyConvert) {
  // Mixes values that are kept with values that are replaced: "maybe" is no boolean and the folder
  // "gone" does not exist, while -3, "Klingon", "middle" and "both" pass through as written.
  const auto taken = take(
      "[General]\nkeyboard = off\nSound = YES\ndark_theme = maybe\ntimer_length = -3\n"
      "language = Klingon\nvocabulary_position = middle\n[Vocabulary]\nselection = both\n"
      "default_folder = " +
      home + "/gone\ndefault_file = " + home + "/list.csv\n");
  const Preferences& p = taken.preferences;
  EXPECT_FALSE(p.keyboard);
  EXPECT_TRUE(p.sound);
  EXPECT_FALSE(p.dark_theme);
  EXPECT_EQ(p.timer_length, -3);
  EXPECT_EQ(p.language, "Klingon");
  EXPECT_EQ(p.vocabulary_position, "middle");
  EXPECT_EQ(p.selection, "both");
  // The missing folder is replaced by the home folder, but the existing default_file beside it is
  // kept.
  EXPECT_EQ(p.default_folder, home);
  EXPECT_EQ(p.default_file, home + "/list.csv");
  EXPECT_TRUE(taken.rewrite);
}

TEST_F(TakePreferences, AwkwardPathsReadBackExactly) {
  // The names hold separators, comment signs, quotes and a percent sign, which must come back
  // without any escaping. The blank in " lead" follows a slash inside the path, so trimming around
  // the value does not reach it.
  for (const std::string name : {"100% sure", "a;b#c", "x=y:z", "it's \"quoted\"", "Übungen für Jürgen", " lead"}) {
    const std::string folder = home + "/" + name;
    // Folder and list must exist, or the repair would replace the paths and hide whether they were
    // read exactly.
    fs::create_directories(folder);
    test::write_file(folder + "/list.csv", "1,a,b\n");
    Preferences p = default_preferences(home);
    p.default_folder = folder;
    p.default_file = folder + "/list.csv";
    const auto taken = take(format_config(p));
    EXPECT_EQ(taken.preferences, p) << name;
    EXPECT_FALSE(taken.rewrite) << name;
  }
}

// The board's text joins the file only once it is chosen larger, at the end
// of its section, and reads back as it was written.
TEST_F(TakePreferences, TheBoardTextIsWrittenOnlyWhenChosen) {
  const std::string vocabulary = "[Vocabulary]\ndefault_folder = " + home + "\n";
  // Key and word are read in any case, so "Very Large" is very_large. An unknown or empty word
  // falls back to designed and asks for a rewrite, while a spelled-out "designed" is accepted as
  // it stands.
  const struct {
    const char* line;
    BoardText text;
    bool rewrite;
  } cases[] = {
      {"", BoardText::designed, false},
      {"board_text = large\n", BoardText::large, false},
      {"Board_Text = Very Large\n", BoardText::very_large, false},
      {"board_text = designed\n", BoardText::designed, false},
      {"board_text = huge\n", BoardText::designed, true},
      {"board_text = \n", BoardText::designed, true},
  };
  for (const auto& c : cases) {
    const auto taken = take(std::string("[General]\n") + c.line + vocabulary);
    EXPECT_EQ(taken.preferences.board_text, c.text) << c.line;
    EXPECT_EQ(taken.rewrite, c.rewrite) << c.line;
  }
  // The designed size is not in this list because it writes no line, as the exact form of the
  // defaults shows below.
  for (const BoardText text : {BoardText::large, BoardText::very_large}) {
    Preferences p = default_preferences(home);
    p.board_text = text;
    const std::string written = format_config(p);
    // The searched text reaches from the line before to the next section header, which pins the
    // new line to the end of [General].
    EXPECT_NE(written.find("vocabulary_position = top\nboard_text = " + std::string(board_text_word(text)) +
                           "\n\n[Vocabulary]"),
              std::string::npos)
        << written;
    EXPECT_EQ(take(written).preferences, p);
  }
}

TEST(WrittenForm, IsExactlyTheTableOfLines) {
  // Compared to the byte, including the order of the keys, the blank after the equals sign of an
  // empty value and the empty line that closes each section.
  EXPECT_EQ(format_config(default_preferences("/home/pupil")),
            "[General]\n"
            "dark_theme = False\n"
            "keyboard = True\n"
            "language = system\n"
            "larger_font = False\n"
            "sound = True\n"
            "timer_length = 5\n"
            "vocabulary_position = top\n"
            "\n"
            "[Vocabulary]\n"
            "selection = source\n"
            "default_folder = /home/pupil\n"
            "default_file = \n"
            "\n");
  // "[General]" has 9 characters and the line end 2, which makes 11.
  EXPECT_EQ(format_config(default_preferences("/h"), "\r\n").substr(0, 11), "[General]\r\n");
}

TEST(Choices, TheProgramTakesTheFilesTextsAsItsChoices) {
  const struct {
    const char* selection;
    Selection selected;
    const char* position;
    VocablePosition placed;
  } cases[] = {
      {"source", Selection::source, "top", VocablePosition::top},
      {"target", Selection::target, "bottom", VocablePosition::bottom},
      {"both", Selection::both, "middle", VocablePosition::bottom},
      {"Source", Selection::both, "Top", VocablePosition::bottom},
  };
  // Here the words must match exactly, capitals included: "Source" is not "source" and falls to
  // both, and "Top" falls to bottom just as the unknown "middle" does.
  for (const auto& c : cases) {
    Preferences p;
    p.selection = c.selection;
    p.vocabulary_position = c.position;
    EXPECT_EQ(selection_of(p), c.selected) << c.selection;
    EXPECT_EQ(vocable_position_of(p), c.placed) << c.position;
  }
}

}  // namespace
}  // namespace kicklex::core
