// Where the ball, arrows and shirts stand for each ball position, and how the
// pitch grows with the window.

#include <gtest/gtest.h>

#include <string>

#include "core/pitch.h"

namespace kicklex::core {
namespace {

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The layouts follow one pattern: an arrow named "_up" sits in the top row
// and one named "_down" in the bottom row; each shirt takes the corner that
// the arrow of its column leaves free; the grid moves 175 base pixels
// sideways per position and zig-zags 175 down, level, 175 up, level.
TEST(BallLayout, EveryPositionFollowsThePattern) {
  const int vertical_shift[] = {175, 0, -175, 0, 175, 0, -175};
  for (int position = BALLPOS_MIN; position <= BALLPOS_MAX; ++position) {
    SCOPED_TRACE("position " + std::to_string(position));
    const BallLayout& layout = ball_layout(position);
    EXPECT_TRUE(layout.left_arrow.starts_with("arrow_left_"));
    EXPECT_TRUE(layout.right_arrow.starts_with("arrow_right_"));
    EXPECT_EQ(layout.left, (Cell{0, ends_with(layout.left_arrow, "_up") ? 0 : 2}));
    EXPECT_EQ(layout.right, (Cell{2, ends_with(layout.right_arrow, "_up") ? 0 : 2}));
    EXPECT_EQ(layout.shirt_a, (Cell{2, 2 - layout.right.row}));
    EXPECT_EQ(layout.shirt_b, (Cell{0, 2 - layout.left.row}));
    const Margins& m = layout.margins;
    EXPECT_EQ(m.start - m.end, 350 * position);
    EXPECT_EQ(m.top - m.bottom, 2 * vertical_shift[position - BALLPOS_MIN]);
    EXPECT_TRUE(m.start == 0 || m.end == 0);
    EXPECT_TRUE(m.top == 0 || m.bottom == 0);
    // Names and corners repeat every four positions.
    if (position + 4 <= BALLPOS_MAX) {
      const BallLayout& later = ball_layout(position + 4);
      EXPECT_EQ(later.left_arrow, layout.left_arrow);
      EXPECT_EQ(later.right_arrow, layout.right_arrow);
      EXPECT_EQ(later.shirt_a, layout.shirt_a);
      EXPECT_EQ(later.shirt_b, layout.shirt_b);
    }
  }
}

TEST(BallLayout, KickOffAndOneStepRight) {
  const BallLayout& kick_off = ball_layout(0);
  EXPECT_EQ(kick_off.left_arrow, "arrow_left_up");
  EXPECT_EQ(kick_off.right_arrow, "arrow_right_down");
  EXPECT_EQ(kick_off.margins, (Margins{0, 0, 0, 0}));

  const BallLayout& right = ball_layout(1);
  EXPECT_EQ(right.left_arrow, "arrow_left_up");
  EXPECT_EQ(right.right_arrow, "arrow_right_up");
  EXPECT_EQ(right.left, (Cell{0, 0}));
  EXPECT_EQ(right.right, (Cell{2, 0}));
  EXPECT_EQ(right.shirt_a, (Cell{2, 2}));
  EXPECT_EQ(right.shirt_b, (Cell{0, 2}));
  EXPECT_EQ(right.margins, (Margins{350, 0, 350, 0}));

  EXPECT_THROW(ball_layout(4), std::out_of_range);
  EXPECT_THROW(ball_layout(-4), std::out_of_range);
}

TEST(PitchSize, TheNarrowerDirectionDecidesDownToTheFloor) {
  EXPECT_EQ(pitch_resize_factor(1386, 836), 1.0);
  EXPECT_EQ(pitch_resize_factor(1733, 1045), 1.25);
  EXPECT_DOUBLE_EQ(pitch_resize_factor(1920, 1000), 1000.0 / 836);
  EXPECT_DOUBLE_EQ(pitch_resize_factor(2079, 5000), 1.5);
  // Smaller than the base in either direction: smaller than 1.
  EXPECT_DOUBLE_EQ(pitch_resize_factor(1000, 700), 1000.0 / 1386);
  EXPECT_DOUBLE_EQ(pitch_resize_factor(5000, 700), 700.0 / 836);
  EXPECT_DOUBLE_EQ(pitch_resize_factor(1024, 470), 470.0 / 836);
  // Half the base and below: the floor.
  EXPECT_EQ(pitch_resize_factor(693, 418), MIN_RESIZE_FACTOR);
  EXPECT_EQ(pitch_resize_factor(692, 5000), MIN_RESIZE_FACTOR);
  EXPECT_EQ(pitch_resize_factor(0, 0), MIN_RESIZE_FACTOR);
}

// The texts pupils read follow the factor above 1, but a change smaller
// than a step keeps them, so that the room they take cannot set the two
// swinging; at or below 1 they are what they are at the base size.
TEST(BoardGrowth, FollowsTheFactorAboveOneInStepsNotSmallerThanTheStep) {
  struct Case {
    double factor, growth_before, growth;
  } cases[] = {
      {0.5, 1, 1},       {1, 1, 1},          {1.04, 1, 1},     {1.06, 1, 1.06}, {2.5, 1, 2.5},
      {2.0, 2.03, 2.03}, {2.07, 2.03, 2.03}, {1.9, 2.03, 1.9}, {0.99, 1.02, 1}, {0.6, 2.5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "factor " << c.factor << " from " << c.growth_before);
    EXPECT_EQ(board_growth(c.factor, c.growth_before), c.growth);
  }
}

TEST(PitchSize, SizesRoundHalvesToEvenFromTheirOwnBase) {
  struct Case {
    double factor;
    int arrow, football, field, goal_width, goal_height, margin1, margin2, margin3;
  } cases[] = {
      {0.5, 38, 50, 652, 16, 44, 175, 350, 525},  // 37.5 and 15.5 go to even
      {470.0 / 836, 42, 56, 733, 17, 49, 197, 394, 590},
      {1, 75, 100, 1304, 31, 88, 350, 700, 1050},
      {1.25, 94, 125, 1630, 39, 110, 438, 875, 1312},  // 437.5 and 1312.5 go to even
      {1.5, 112, 150, 1956, 46, 132, 525, 1050, 1575},
      {2, 150, 200, 2608, 62, 176, 700, 1400, 2100},
      {1000.0 / 836, 90, 120, 1560, 37, 105, 419, 837, 1256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("factor " + std::to_string(c.factor));
    EXPECT_EQ(scaled(75, c.factor), c.arrow);
    EXPECT_EQ(scaled(100, c.factor), c.football);
    EXPECT_EQ(scaled(1304, c.factor), c.field);
    EXPECT_EQ(scaled(31, c.factor), c.goal_width);
    EXPECT_EQ(scaled(88, c.factor), c.goal_height);
    EXPECT_EQ(scaled(350, c.factor), c.margin1);
    EXPECT_EQ(scaled(700, c.factor), c.margin2);
    EXPECT_EQ(scaled(1050, c.factor), c.margin3);
    EXPECT_EQ(scaled(0, c.factor), 0);
  }
}

}  // namespace
}  // namespace kicklex::core
