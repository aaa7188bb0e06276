// A team's colour, and how its name, shirt number and goal show it.

#include <gtest/gtest.h>

#include "core/team_colours.h"

namespace kicklex::core {
namespace {

// Checks the colour helpers by their exact output. Channel fractions from 0 to 1 become a #rrggbb
// string, and that string is what the markup and stylesheet helpers take as their team colour, so
// its form of lowercase hex with two digits for each channel is shared by all the tests here.
TEST(TeamColour, ChannelsRoundHalvesToEvenAsLowercaseHex) {
  struct Case {
    double red, green, blue;
    const char* colour;
  } cases[] = {
      {1.0, 0.5, 0.0, "#ff8000"},  // 127.5 goes to the even 128
      {0.0, 0.0, 0.0, "#000000"},
      {1.0, 1.0, 1.0, "#ffffff"},
      {0.5 / 255, 1.5 / 255, 2.5 / 255, "#000202"},
      {10.0 / 255, 171.0 / 255, 205.0 / 255, "#0aabcd"},
  };
  for (const Case& c : cases) EXPECT_EQ(team_colour(c.red, c.green, c.blue), c.colour) << c.colour;
}

// The name on the coloured background is white until one channel's first hex digit reaches b:
// #a0a0a0 gets white, #b00000 black. The shirt number is drawn in the colour itself and turns
// black only when the first digits of all three channels are e or f, so the single d in #ffffdf
// keeps that colour.
TEST(TeamColour, NameAndShirtNumberStayReadableOnTheColour) {
  struct Case {
    const char* colour;
    const char* name_foreground;
    const char* shirt;
  } cases[] = {
      {"#a0a0a0", "#ffffff", "<span foreground='#a0a0a0'>7</span>"},
      {"#b00000", "#000000", "<span foreground='#b00000'>7</span>"},
      {"#00b000", "#000000", "<span foreground='#00b000'>7</span>"},
      {"#0000f0", "#000000", "<span foreground='#0000f0'>7</span>"},
      {"#e0f0ff", "#000000", "<span foreground='#000000'>7</span>"},  // all channels 224 or more
      {"#ffffdf", "#000000", "<span foreground='#ffffdf'>7</span>"},  // d is not e or f
      {"#1a2a3a", "#ffffff", "<span foreground='#1a2a3a'>7</span>"},  // low digits do not count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(score_label_markup(c.colour, "Lions"),
              std::string("<span background='") + c.colour + "' foreground='" + c.name_foreground + "'>Lions</span>")
        << c.colour;
    EXPECT_EQ(shirt_markup(c.colour, 7), c.shirt) << c.colour;
  }
}

TEST(TeamColour, NamesAreEscapedForMarkup) {
  EXPECT_EQ(score_label_markup("#000000", "Tom & <Jerry> 'n' \"co\""),
            "<span background='#000000' foreground='#ffffff'>Tom &amp; &lt;Jerry&gt; &apos;n&apos; "
            "&quot;co&quot;</span>");
}

TEST(TeamColour, GoalRulePaintsTheTextAreaOfTheGoalsClass) {
  EXPECT_EQ(goal_rule("goalA", "#ff8000"), ".goalA text { background-color: #ff8000; }");
}

}  // namespace
}  // namespace kicklex::core
