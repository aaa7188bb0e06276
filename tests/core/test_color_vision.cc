// How team colours look with each colour blindness, how far apart they look,
// and the safe colours offered in their place.

#include <gtest/gtest.h>

#include <string>

#include "core/color_vision.h"
#include "core/team_colors.h"

namespace kicklex::core {
namespace {

// Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula:
// Implementation Notes, Supplementary Test Data, and Mathematical
// Observations" (2005), table 1: pairs 1, 4, 7, 10, 11, 13, 15, 16, 17, 21,
// 25, 29 and 34, which turn the hue across 0 and 180 degrees, meet a grey
// with no chroma, the blue rotation term and nearly black colours.
TEST(ColorVisionDifference, CiedeTwoThousandMatchesThePublishedPairs) {
  struct Case {
    int pair;
    Lab one, other;
    double difference;
  } cases[] = {
      {1, {50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {4, {50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
      {7, {50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {10, {50.0, 2.49, -0.001}, {50.0, -2.49, 0.0010}, 7.1792},
      {11, {50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
      {13, {50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
      {15, {50.0, -0.001, 2.49}, {50.0, 0.0011, -2.49}, 4.7461},
      {16, {50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
      {17, {50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {21, {50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0000},
      {25, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {29, {22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {34, {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pair " + std::to_string(c.pair));
    EXPECT_NEAR(ciede2000(c.one, c.other), c.difference, 0.00005);
    EXPECT_NEAR(ciede2000(c.other, c.one), c.difference, 0.00005) << "the other way round";
  }
  EXPECT_EQ(ciede2000({40, 10, -20}, {40, 10, -20}), 0.0);
}

TEST(ColorVisionDifference, LabOfSrgbColours) {
  struct Case {
    const char* color;
    Lab expected;
  } cases[] = {
      {"#ffffff", {100, 0, 0}},
      {"#000000", {0, 0, 0}},
      {"#777777", {50.03, 0, 0}},         // a grey has no chroma; L* by hand from Y = 0.1845
      {"#ff0000", {53.24, 80.09, 67.20}},  // sRGB red as colour references give it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    const Lab found = lab(color_channels(c.color));
    EXPECT_NEAR(found.l, c.expected.l, 0.1);
    EXPECT_NEAR(found.a, c.expected.a, 0.1);
    EXPECT_NEAR(found.b, c.expected.b, 0.1);
  }
}

// Every row of the matrices adds up to 1, so a grey is seen as itself.
TEST(ColorVisionSimulation, GreysBlackAndWhiteStayThemselves) {
  for (const char* color : {"#000000", "#ffffff", "#777777", "#202020"}) {
    for (const ColorVision vision : COLOR_VISIONS) {
      SCOPED_TRACE(std::string(color) + " for vision " + std::to_string(static_cast<int>(vision)));
      const Rgb grey = color_channels(color), seen = simulate(vision, grey);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], grey[i], 0.00001) << i;
    }
  }
}

// In linear light pure red is the first column of a matrix and a pure green
// the second scaled by its level. Without red cones (protanopia) red is
// (0.152, 0.115, 0): the second column (1.053, 0.786, -0.048) times 0.147,
// the linear level of #6b, gives (0.155, 0.116, 0), all but the same dark
// olive. Without green cones red is (0.367, 0.280, 0) and the green of #aa
// (0.402) gives (0.346, 0.270, 0.017). Without blue cones red stays red
// (1, 0, 0.005) while that green turns teal (0, 0.374, 0.278).
TEST(ColorVisionSimulation, RedAndGreenMeetWithoutRedOrGreenCones) {
  struct Case {
    ColorVision vision;
    const char *one, *other;
    bool close;
  } cases[] = {
      {ColorVision::protanopia, "#ff0000", "#006b00", true},
      {ColorVision::deuteranopia, "#ff0000", "#00aa00", true},
      {ColorVision::tritanopia, "#ff0000", "#00aa00", false},
      {ColorVision::tritanopia, "#ff0000", "#006b00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.one) + " " + c.other + " for vision " + std::to_string(static_cast<int>(c.vision)));
    const double seen = distance_for(c.vision, color_channels(c.one), color_channels(c.other));
    if (c.close)
      EXPECT_LT(seen, 5);
    else
      EXPECT_GT(seen, 30);
    EXPECT_GT(ciede2000(lab(color_channels(c.one)), lab(color_channels(c.other))), 30) << "apart with normal vision";
  }
}

TEST(ColorVisionDifference, HardToTellApartForTheVisionThatSeesThemWorst) {
  struct Case {
    const char *one, *other;
    bool hard;
  } cases[] = {
      {"#ff0000", "#00aa00", true},   // the classic red and green: alike without green cones
      {"#e69f00", "#0072b2", false},  // Okabe and Ito's orange and blue
      {"#000000", "#ffffff", false},
      {"#1c71d8", "#1c71d8", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.one) + " " + c.other);
    const Rgb one = color_channels(c.one), other = color_channels(c.other);
    EXPECT_EQ(hard_to_tell_apart(one, other), c.hard);
    EXPECT_EQ(hard_to_tell_apart(other, one), c.hard) << "the other way round";
  }
}

TEST(ColorVisionPalette, ColoursAreTeamColourTexts) {
  for (const NamedColor& named : OKABE_ITO) {
    SCOPED_TRACE(std::string(named.name));
    const Rgb rgb = color_channels(named.color);
    EXPECT_EQ(team_color(rgb[0], rgb[1], rgb[2]), named.color);
  }
}

bool in_palette(std::string_view color) {
  for (const NamedColor& named : OKABE_ITO)
    if (named.color == color && named.name != "black") return true;
  return false;
}

TEST(ColorVisionPalette, NearestSafePairIsTwoPaletteColoursEveryoneTellsApart) {
  const std::pair<const char*, const char*> teachers_pairs[] = {
      {"#ff0000", "#00aa00"}, {"#e01b24", "#1c71d8"}, {"#1c71d8", "#1c71d8"},
      {"#000000", "#000000"}, {"#ffffff", "#f6f5f4"}, {"#e69f00", "#0072b2"},
  };
  for (const auto& [a, b] : teachers_pairs) {
    SCOPED_TRACE(std::string(a) + " " + b);
    const auto [for_a, for_b] = nearest_safe_pair(color_channels(a), color_channels(b));
    EXPECT_TRUE(in_palette(for_a)) << for_a;
    EXPECT_TRUE(in_palette(for_b)) << for_b;
    EXPECT_NE(for_a, for_b);
    EXPECT_FALSE(hard_to_tell_apart(color_channels(for_a), color_channels(for_b)));
  }
}

TEST(ColorVisionPalette, NearestSafePairKeepsEachTeamNearItsColour) {
  struct Case {
    const char *a, *b, *for_a, *for_b;
  } cases[] = {
      // A safe pair of the palette costs nothing: it is kept, in its order.
      {"#e69f00", "#0072b2", "#e69f00", "#0072b2"},
      {"#0072b2", "#e69f00", "#0072b2", "#e69f00"},
      // Vermillion is the palette's nearest to red, bluish green to green,
      // and blue to the game's blue: each term of the sum is the least it
      // can be, and the pairs are apart enough for every eye.
      {"#ff0000", "#00aa00", "#d55e00", "#009e73"},
      {"#00aa00", "#ff0000", "#009e73", "#d55e00"},
      {"#e01b24", "#1c71d8", "#d55e00", "#0072b2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    const auto [for_a, for_b] = nearest_safe_pair(color_channels(c.a), color_channels(c.b));
    EXPECT_EQ(for_a, c.for_a);
    EXPECT_EQ(for_b, c.for_b);
  }
}

}  // namespace
}  // namespace kicklex::core
