// A team's colour, and how its name, shirt number and goal show it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/team_colors.h"

namespace kicklex::core {
namespace {

// Colours travel as #rrggbb text: team_color makes it from channels between 0 and 1,
// color_channels reads it back, and the other functions turn it into markup, style rules or a
// contrast ratio. Most tests compare exact text from small tables. The shirt number is instead
// checked by its properties over a large set of colours, which relies on contrast_ratio and
// team_color being right, so when several tests fail, look at those two first.
TEST(TeamColour, ChannelsRoundHalvesToEvenAsLowercaseHex) {
  struct Case {
    double red, green, blue;
    const char* color;
  } cases[] = {
      {1.0, 0.5, 0.0, "#ff8000"},  // 127.5 goes to the even 128
      {0.0, 0.0, 0.0, "#000000"},
      {1.0, 1.0, 1.0, "#ffffff"},
      {0.5 / 255, 1.5 / 255, 2.5 / 255, "#000202"},
      {10.0 / 255, 171.0 / 255, 205.0 / 255, "#0aabcd"},
  };
  for (const Case& c : cases) EXPECT_EQ(team_color(c.red, c.green, c.blue), c.color) << c.color;
}

// Both letter cases are accepted. A missing #, a digit that is not hex or a wrong length makes the
// whole colour black, so #ff80zz does not keep its valid red.
TEST(TeamColour, ChannelsAreReadFromHexAndBlackOtherwise) {
  struct Case {
    const char* color;
    Rgb rgb;
  } cases[] = {
      {"#ff8000", {1.0, 128 / 255.0, 0.0}},
      {"#0AABCD", {10 / 255.0, 171 / 255.0, 205 / 255.0}},
      {"ff8000", {}},
      {"#ff80zz", {}},
      {"#ff800", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const Rgb found = color_channels(c.color);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(found[i], c.rgb[i]) << c.color << " " << i;
  }
}

// The name stands on the team's colour and turns black or white to suit it, while the shirt number
// is itself drawn in that colour. The grey #707070 gets white text although its channels add up to
// more than those of #b00000, which gets black, so their sum does not decide.
TEST(TeamColour, NameAndShirtNumberStayReadableOnTheColour) {
  struct Case {
    const char* color;
    const char* name_foreground;
    const char* shirt;
  } cases[] = {
      {"#707070", "#ffffff", "<span foreground='#707070'>7</span>"},
      {"#b00000", "#000000", "<span foreground='#b00000'>7</span>"},
      {"#008000", "#ffffff", "<span foreground='#008000'>7</span>"},
      {"#0000f0", "#000000", "<span foreground='#0000f0'>7</span>"},
      {"#e0f0ff", "#000000", "<span foreground='#000000'>7</span>"},  // all channels 224 or more
      {"#1a2a3a", "#ffffff", "<span foreground='#1a2a3a'>7</span>"},  // low digits do not count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(score_label_markup(c.color, "Lions"),
              std::string("<span background='") + c.color + "' foreground='" + c.name_foreground + "'>Lions</span>")
        << c.color;
    EXPECT_EQ(shirt_markup(c.color, 7), c.shirt) << c.color;
  }
}

// The ratio is the lighter luminance plus 0.05 over the darker plus 0.05, so the order of the
// colours does not matter. White on black gives 1.05 / 0.05 = 21, the largest possible, and a
// colour against itself gives 1.
TEST(TeamColour, ContrastIsTheRatioOfTheLuminances) {
  struct Case {
    const char *color, *other;
    double ratio;
  } cases[] = {
      {"#000000", "#ffffff", 21.0},
      {"#ffffff", "#000000", 21.0},
      {"#777777", "#777777", 1.0},
      {"#767676", "#ffffff", 4.54},  // the lightest grey that reads as small text on white
      {"#ff0000", "#ffffff", 4.00},
      {"#0000ff", "#ffffff", 8.59},
      {"#f5c211", "#f4f4f4", 1.51},  // yellow on the shirt
      {"#deddda", "#f4f4f4", 1.23},  // light grey on the shirt
  };
  // The expected ratios are written to two decimals, hence the tolerance.
  for (const Case& c : cases) EXPECT_NEAR(contrast_ratio(c.color, c.other), c.ratio, 0.01) << c.color;
}

// Every colour of the colour button's palette, and a grid through all the
// others a teacher can mix.
std::vector<std::string> colours_a_teacher_can_choose() {
  std::vector<std::string> colors = {
      "#99c1f1", "#62a0ea", "#3584e4", "#1c71d8", "#1a5fb4", "#8ff0a4", "#57e389", "#33d17a", "#2ec27e",
      "#26a269", "#f9f06b", "#f8e45c", "#f6d32d", "#f5c211", "#e5a50a", "#ffbe6f", "#ffa348", "#ff7800",
      "#e66100", "#c64600", "#f66151", "#ed333b", "#e01b24", "#c01c28", "#a51d2d", "#dc8add", "#c061cb",
      "#9141ac", "#813d9c", "#613583", "#cdab8f", "#b5835a", "#986a44", "#865e3c", "#63452c", "#ffffff",
      "#f6f5f4", "#deddda", "#c0bfbc", "#9a9996", "#77767b", "#5e5c64", "#3d3846", "#241f31", "#000000"};
  // Steps of 17 reach both 0 and 255 and give 16 values a channel, so the grid adds 4096 colours,
  // black and white included.
  for (int r = 0; r <= 255; r += 17)
    for (int g = 0; g <= 255; g += 17)
      for (int b = 0; b <= 255; b += 17) colors.push_back(team_color(r / 255.0, g / 255.0, b / 255.0));
  return colors;
}

TEST(TeamColour, EveryShirtNumberStandsOutFromTheShirtInAShadeOfItsTeam) {
  for (const std::string& color : colours_a_teacher_can_choose()) {
    SCOPED_TRACE(color);
    const std::string number = shirt_number_color(color);
    // This must hold for every colour, whichever branch below applies, black numbers included.
    EXPECT_GE(contrast_ratio(number, SHIRT_COLOR), READABLE_CONTRAST);
    // The branches follow the three outcomes: the colour kept, a darker shade, or black, for which
    // the checks on the shade are skipped.
    if (contrast_ratio(color, SHIRT_COLOR) >= READABLE_CONTRAST) {
      EXPECT_EQ(number, color) << "a colour that reads is kept";
    } else if (number != "#000000") {
      // A darker shade of the same colour: every channel shrinks by one
      // factor (to rounding), and no further than it must.
      const auto channel = [](const std::string& c, int i) { return std::stoi(c.substr(1 + 2 * i, 2), nullptr, 16); };
      const int brightest = std::max({channel(color, 0), channel(color, 1), channel(color, 2)});
      // The factor is taken from the brightest channel, where rounding to a whole number distorts
      // it least. If 200 became 150 the factor is 0.75, and a channel of 100 should then be 75,
      // give or take 1.
      const int index = channel(color, 0) == brightest ? 0 : channel(color, 1) == brightest ? 1 : 2;
      const double factor = double(channel(number, index)) / brightest;
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(channel(number, i), channel(color, i) * factor, 1.0) << i;
      // The upper bound catches a number darkened much further than reading it requires, which
      // would lose the team's colour for nothing.
      EXPECT_LT(contrast_ratio(number, SHIRT_COLOR), READABLE_CONTRAST + 0.2);
    }
  }
  EXPECT_EQ(shirt_number_color("#f6f5f4"), "#000000") << "a nearly white team has black numbers";
}

TEST(TeamColour, NamesAreEscapedForMarkup) {
  // The name is escaped before it goes between the tags, as a raw & or < would break the markup
  // around it.
  EXPECT_EQ(score_label_markup("#000000", "Tom & <Jerry> 'n' \"co\""),
            "<span background='#000000' foreground='#ffffff'>Tom &amp; &lt;Jerry&gt; &apos;n&apos; "
            "&quot;co&quot;</span>");
}

TEST(TeamColour, GoalRulePaintsTheTextAreaOfTheGoalsClass) {
  EXPECT_EQ(goal_rule("goalA", "#ff8000"), ".goalA text { background-color: #ff8000; }");
  // The third argument adds stripes over the plain colour: 8 px of the colour, then white up to 14
  // px, repeating. The background colour stays in the rule as well.
  EXPECT_EQ(goal_rule("goalB", "#0072b2", true),
            ".goalB text { background-color: #0072b2; background-image: repeating-linear-gradient(135deg, #0072b2 "
            "0px, #0072b2 8px, #ffffff 8px, #ffffff 14px); }");
  // A striped name uses the same gradient as a striped goal, so a change to the pattern must reach
  // both. It sets no background colour of its own.
  EXPECT_EQ(striped_name_rule("striped-name", "#0072b2"),
            "label.striped-name { background-image: repeating-linear-gradient(135deg, #0072b2 0px, #0072b2 8px, "
            "#ffffff 8px, #ffffff 14px); }");
}

}  // namespace
}  // namespace kicklex::core
