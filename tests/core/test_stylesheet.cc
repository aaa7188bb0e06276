// The rules of the look: picture rules, the stylesheet's scaled sizes, the
// header bar's layout and colour, the score pictures for a light bar, and
// the sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <regex>
#include <vector>

#include "../files.h"
#include "core/stylesheet.h"

namespace kicklex::core {
namespace {

TEST(PictureRule, IsTheFourLinesOfTheRule) {
  EXPECT_EQ(css_image_rule("football", "/usr/share/kicklex/pixmaps/football.svg"),
            ".football {\n"
            "        background-image: url('/usr/share/kicklex/pixmaps/football.svg');\n"
            "        background-repeat: no-repeat;\n"
            "        background-size: contain;}");
  EXPECT_EQ(css_image_rule("shirt", "/home/O'Neil/a\\b/shirt.svg"),
            ".shirt {\n"
            "        background-image: url('/home/O\\'Neil/a\\\\b/shirt.svg');\n"
            "        background-repeat: no-repeat;\n"
            "        background-size: contain;}");
}

TEST(HeaderBar, ControlsAtTheStartSwapTheButtons) {
  EXPECT_TRUE(controls_at_start("close,minimize,maximize:"));
  EXPECT_TRUE(controls_at_start("close:menu"));
  EXPECT_TRUE(controls_at_start("minimize,close"));  // no ":" at all
  EXPECT_FALSE(controls_at_start("menu:minimize,maximize,close"));
  EXPECT_FALSE(controls_at_start(":close"));
  EXPECT_FALSE(controls_at_start(""));
}

TEST(HeaderBar, LightOnlyAboveHalfBlue) {
  EXPECT_TRUE(header_bar_is_light(0.51));
  EXPECT_TRUE(header_bar_is_light(1.0));
  EXPECT_FALSE(header_bar_is_light(0.5));
  EXPECT_FALSE(header_bar_is_light(0.0));  // a transparent background counts as dark
}

TEST(ScorePicture, ForALightBarWhiteBecomesBlackAndBlackLightGrey) {
  EXPECT_EQ(recolor_for_light_bar("<a style=\"fill:#000000\"/><b style=\"fill:#ffffff\"/><c fill=\"#ffffff\"/>"),
            "<a style=\"fill:#c0c0c0\"/><b style=\"fill:#000000\"/><c fill=\"#ffffff\"/>");
}

TEST(Stylesheet, ScaledSizesAreTheOnlyOccurrencesOfTheirDigits) {
  const std::string css = test::read_file(std::string(KICKLEX_SOURCE_DATA_DIR) + "/ui/kicklex.css");
  ASSERT_FALSE(css.empty());
  auto count = [&](const std::string& pattern) {
    const std::regex expression(pattern);
    return std::distance(std::sregex_iterator(css.begin(), css.end(), expression), std::sregex_iterator());
  };
  for (const std::string digits : {"200", "150", "125"}) {
    const auto all = count(digits);
    const auto sizes = count("\\b" + digits + "%");
    EXPECT_GT(sizes, 0) << digits;
    EXPECT_EQ(all, sizes) << digits << " must stand only as a scaled size";
  }
  EXPECT_NE(css.find("url('../pixmaps/football_field.svg')"), std::string::npos);
}

// The board's texts grow on top of the stylesheet's sizes for the display:
// the game area from its rescaled size, the scoreboard and the header bar
// from theirs; at growth 1 nothing is added.
TEST(Stylesheet, AGrownBoardGrowsItsTextsFromTheirSizesForTheDisplay) {
  EXPECT_EQ(grown_board_rules(1, 1), "");
  EXPECT_EQ(grown_board_rules(1, 2), "");
  struct Case {
    double growth, scale;
    const char* game_area;
    const char* scoreboard;
    const char* bar;
  } cases[] = {
      {2, 1, "font-size: 300%", "font-size: 200%", "min-height: 112px"},
      {2.5, 1, "font-size: 375%", "font-size: 250%", "min-height: 140px"},
      {2, 2, "font-size: 200%", "font-size: 200%", "min-height: 112px"},      // 150 % at scale 2 is 100 %
      {1.5, 0.85, "font-size: 264%", "font-size: 150%", "min-height: 84px"},  // the larger font: 176 %
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "growth " << c.growth << " at scale " << c.scale);
    const std::string rules = grown_board_rules(c.growth, c.scale);
    EXPECT_NE(rules.find(std::string("box.game-area { ") + c.game_area), std::string::npos) << rules;
    EXPECT_NE(rules.find(std::string("box.scoreboard { ") + c.scoreboard), std::string::npos) << rules;
    EXPECT_NE(rules.find(std::string("headerbar.scoreboard-bar { ") + c.bar), std::string::npos) << rules;
    EXPECT_NE(rules.find("image.arrowLeft"), std::string::npos) << "the board paints its pictures itself";
  }
}

// A board text larger than designed enlarges what pupils read beyond the
// stylesheet's sizes for the display, with or without growth; very large is
// half as much again as large; the pictures stay the stylesheet's until the
// board grows.
TEST(Stylesheet, TheBoardTextEnlargesWhatPupilsReadFromItsDesignedSize) {
  for (const BoardText text : {BoardText::large, BoardText::very_large}) {
    const BoardTextSizes sizes = board_text_sizes(text);
    for (const double size : {sizes.vocable, sizes.answer, sizes.names, sizes.shirt_number}) EXPECT_GT(size, 1);
  }
  const BoardTextSizes large = board_text_sizes(BoardText::large), very = board_text_sizes(BoardText::very_large);
  EXPECT_DOUBLE_EQ(very.vocable, 1.5 * large.vocable);
  EXPECT_DOUBLE_EQ(very.answer, 1.5 * large.answer);
  EXPECT_DOUBLE_EQ(very.names, 1.5 * large.names);
  EXPECT_DOUBLE_EQ(very.shirt_number, 1.5 * large.shirt_number);

  const auto percent = [](double designed, double by) {
    return "font-size: " + std::to_string(round_half_even(designed * by)) + "%";
  };
  const struct {
    double growth, scale;
    int game_area;          // the stylesheet's 150 % for the display, grown
    double at_200, at_150;  // the stylesheet's 200 % and 150 % for the display
  } cases[] = {{1, 1, 150, 200, 150}, {2, 1, 300, 200, 150}, {1, 0.85, 176, 235, 176}, {1, 2, 100, 100, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "growth " << c.growth << " at scale " << c.scale);
    const std::string rules = grown_board_rules(c.growth, c.scale, BoardText::large);
    EXPECT_NE(rules.find("box.game-area { font-size: " + std::to_string(c.game_area) + "%"), std::string::npos)
        << rules;
    EXPECT_NE(rules.find("label.vocabulary { " + percent(c.at_200, large.vocable)), std::string::npos) << rules;
    EXPECT_NE(rules.find("label.team-name { " + percent(c.at_150, large.names)), std::string::npos) << rules;
    EXPECT_NE(rules.find("label.answer { " + percent(c.at_150, large.answer)), std::string::npos) << rules;
    EXPECT_EQ(rules.find("image.arrowLeft") != std::string::npos, c.growth > 1) << rules;
  }
  EXPECT_EQ(grown_board_rules(2, 1, BoardText::designed), grown_board_rules(2, 1));
}

// The countdown and the vocable on their yellow plate, which the larger
// board texts give room at its sides on every line.
TEST(Stylesheet, TheTurnsPlateHasRoomInTheLargerBoardTexts) {
  EXPECT_EQ(turn_markup("Tom &amp; Jerry", BoardText::designed),
            "<span background='#ffdd00' foreground='#000000'>Tom &amp; Jerry</span>");
  for (const BoardText text : {BoardText::large, BoardText::very_large})
    EXPECT_EQ(turn_markup("3", text),
              "<span background='#ffdd00' foreground='#000000'>\u00a0\u00a03\u00a0\u00a0</span>");
}

// A WAV file's format and samples, as far as the checks need them.
struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

Wav read_wav(const std::string& path) {
  const std::string bytes = test::read_file(path);
  Wav wav;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
  auto u16 = [&](std::size_t at) {
    return static_cast<int>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  auto u32 = [&](std::size_t at) {
    return static_cast<std::size_t>(u16(at)) | static_cast<std::size_t>(u16(at + 2)) << 16;
  };
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = u32(at + 4);
    if (id == "fmt ") {
      wav.format = u16(at + 8);
      wav.channels = u16(at + 10);
      wav.rate = static_cast<int>(u32(at + 12));
      wav.bits = u16(at + 22);
    } else if (id == "data") {
      wav.samples.resize(std::min(size, bytes.size() - at - 8) / 2);
      std::memcpy(wav.samples.data(), bytes.data() + at + 8, wav.samples.size() * 2);
    }
    at += 8 + size + (size & 1);
  }
  return wav;
}

TEST(Sounds, AreShortSixteenBitPcmPeakingNearMinusOneDecibel) {
  for (const char* name : {"kickoff.wav", "whistle.wav", "crowd.wav", "lostchance.wav"}) {
    SCOPED_TRACE(name);
    const Wav wav = read_wav(std::string(KICKLEX_SOURCE_DATA_DIR) + "/sounds/" + name);
    EXPECT_EQ(wav.format, 1) << "PCM";
    EXPECT_EQ(wav.bits, 16);
    ASSERT_GT(wav.rate, 0);
    ASSERT_GT(wav.channels, 0);
    const double seconds = static_cast<double>(wav.samples.size()) / wav.channels / wav.rate;
    EXPECT_GT(seconds, 0.3);
    EXPECT_LE(seconds, 3.0);
    int peak = 0;
    for (const std::int16_t sample : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_LT(peak, 32767) << "clipped";
    const double decibels = 20 * std::log10(peak / 32768.0);
    EXPECT_NEAR(decibels, -1.0, 0.3);
  }
}

// The final whistle: blasts of 0.3, 0.3 and 0.9 seconds, each a stretch of
// 10 ms windows that reach above -40 dBFS, with quiet between them.
TEST(Sounds, FinalWhistleBlowsShortShortLong) {
  const Wav wav = read_wav(std::string(KICKLEX_SOURCE_DATA_DIR) + "/sounds/whistle.wav");
  ASSERT_EQ(wav.channels, 1);
  ASSERT_GT(wav.rate, 0);
  const std::size_t window = static_cast<std::size_t>(wav.rate) / 100;
  std::vector<double> blasts;
  bool sounding = false;
  for (std::size_t at = 0; at < wav.samples.size(); at += window) {
    int peak = 0;
    for (std::size_t i = at; i < std::min(at + window, wav.samples.size()); ++i)
      peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
    const bool loud = peak > 328;  // -40 dBFS
    if (loud && !sounding) blasts.push_back(0);
    if (loud) blasts.back() += 0.01;
    sounding = loud;
  }
  const std::vector<double> expected = {0.3, 0.3, 0.9};
  ASSERT_EQ(blasts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(blasts[i], expected[i], 0.03) << i;
}

}  // namespace
}  // namespace kicklex::core
