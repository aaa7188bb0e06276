// The decisions in which a Windows build differs, checked for both systems.

#include <gtest/gtest.h>

#include "core/platform.h"

namespace kicklex::core {
namespace {

TEST(Platform, PathsAndLineEnds) {
  EXPECT_EQ(join_path(Platform::posix, "/home/anna", "x.csv"), "/home/anna/x.csv");
  EXPECT_EQ(join_path(Platform::posix, "/", "x.csv"), "/x.csv");
  EXPECT_EQ(join_path(Platform::windows, "C:\\Users\\Anna", "x.csv"), "C:\\Users\\Anna\\x.csv");
  EXPECT_EQ(join_path(Platform::windows, "C:\\", "x.csv"), "C:\\x.csv");
  EXPECT_EQ(join_path(Platform::windows, "", "x.csv"), "x.csv");
  EXPECT_EQ(line_end(Platform::posix), "\n");
  EXPECT_EQ(line_end(Platform::windows), "\r\n");
}

TEST(Platform, ConfigurationFolder) {
  // POSIX keeps it under the home folder whatever else is set.
  EXPECT_EQ(config_dir(Platform::posix, "/home/anna", "/elsewhere"), "/home/anna/.config/kicklex");
  EXPECT_EQ(config_dir(Platform::windows, "C:\\Users\\Anna", "D:\\Profile\\Roaming"), "D:\\Profile\\Roaming\\kicklex");
  EXPECT_EQ(config_dir(Platform::windows, "C:\\Users\\Anna", ""), "C:\\Users\\Anna\\AppData\\Roaming\\kicklex");
}

TEST(Platform, DisplayScaleFromAppliedDpi) {
  const struct {
    std::optional<std::uint32_t> dpi;
    double factor;
  } cases[] = {{std::nullopt, 1.0}, {0, 1.0}, {96, 1.0}, {120, 1.25}, {128, 4.0 / 3.0}, {144, 1.5}, {192, 2.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(scale_from_dpi(c.dpi), c.factor) << c.dpi.value_or(0);
}

TEST(Platform, PicturePaths) {
  EXPECT_EQ(picture_path(Platform::posix, "/usr/share/kicklex/pixmaps", "ball.svg"),
            "/usr/share/kicklex/pixmaps/ball.svg");
  // Windows names it relative to the working folder, the one that holds data.
  EXPECT_EQ(picture_path(Platform::windows, "C:\\Kicklex\\data\\pixmaps", "ball.svg"), "data/pixmaps/ball.svg");
}

TEST(Platform, LanguageEnvironment) {
  using Variables = std::vector<std::pair<std::string, std::string>>;
  EXPECT_TRUE(latin_possible(Platform::posix, "C\nC.UTF-8\nPOSIX\n"));
  EXPECT_FALSE(latin_possible(Platform::posix, "C\nPOSIX\n"));
  EXPECT_TRUE(latin_possible(Platform::windows, ""));
  EXPECT_EQ(language_environment(Platform::posix, true, "de_DE"), (Variables{{"LANG", "C.UTF-8"}, {"LANGUAGE", "va"}}));
  EXPECT_EQ(language_environment(Platform::posix, false, "de_DE"), Variables{});
  EXPECT_EQ(language_environment(Platform::windows, true, "de_DE"), (Variables{{"LANG", "va"}}));
  EXPECT_EQ(language_environment(Platform::windows, false, "de_DE"), (Variables{{"LANG", "de_DE"}}));
  // A system that names no default locale leaves LANG alone.
  EXPECT_EQ(language_environment(Platform::windows, false, ""), Variables{});
}

TEST(Platform, WindowsLocaleNames) {
  const struct {
    const char* windows;
    const char* posix;
  } cases[] = {{"de-DE", "de_DE"},
               {"fr-fr", "fr_FR"},
               {"sr-Latn-RS", "sr_RS"},
               {"es-419", "es_419"},
               {"de-DE_phoneb", "de_DE"},
               {"it", "it"},
               {"haw-US", "haw_US"},
               {"zh-Hans", "zh"},
               {"", ""},
               {"x", ""},
               {"1a-DE", ""},
               {"de DE", ""}};
  for (const auto& c : cases) EXPECT_EQ(locale_from_windows_name(c.windows), c.posix) << c.windows;
}

TEST(Platform, Utf16ForWindowsCalls) {
  // A sound folder "Übungen/Tor ä.wav", and a character beyond the first plane.
  EXPECT_EQ(utf16_from_utf8("\xC3\x9C"
                            "bungen/Tor \xC3\xA4.wav"),
            u"Übungen/Tor ä.wav");
  EXPECT_EQ(utf16_from_utf8("\xF0\x9D\x84\x9E"), std::u16string({0xD834, 0xDD1E}));
  EXPECT_EQ(utf16_from_utf8("\xE2\x82\xAC"), u"€");
  EXPECT_EQ(utf8_from_utf16(u"Übungen/Tor ä.wav"),
            "\xC3\x9C"
            "bungen/Tor \xC3\xA4.wav");
  EXPECT_EQ(utf8_from_utf16(std::u16string({0xD834, 0xDD1E, u'x'})),
            "\xF0\x9D\x84\x9E"
            "x");
  // Not UTF-8: a Windows-1252 "ä", a cut sequence, an overlong "/", a
  // surrogate, a code point past Unicode.
  for (const char* bad : {"\xE4", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(utf16_from_utf8(bad)) << bad;
  // Not UTF-16: lone surrogates.
  EXPECT_FALSE(utf8_from_utf16(std::u16string({0xD834})));
  EXPECT_FALSE(utf8_from_utf16(std::u16string({0xDD1E, u'x'})));
  EXPECT_FALSE(utf8_from_utf16(std::u16string({0xD834, u'x'})));
}

}  // namespace
}  // namespace kicklex::core
