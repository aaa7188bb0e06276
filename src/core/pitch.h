#pragma once

#include <string_view>

namespace kicklex::core {

// A cell of the 3 × 3 grid around the ball.
struct Cell {
  int column, row;
  bool operator==(const Cell&) const = default;
};

// The four margins of the grid, in base pixels, in the order start, end, top,
// bottom.
struct Margins {
  int start, end, top, bottom;
  bool operator==(const Margins&) const = default;
};

// Where everything around the ball stands for one ball position: the arrow
// pictures (files of the pixmaps folder without ".svg"), the corners of the
// arrows and shirts, and how far the grid is shifted across the pitch.
struct BallLayout {
  std::string_view left_arrow, right_arrow;
  Cell left, right, shirt_a, shirt_b;
  Margins margins;
};

// The ball's positions, from the left goal to the right one.
inline constexpr int BALLPOS_MIN = -3;
inline constexpr int BALLPOS_MAX = 3;

// The layout of a ball position from BALLPOS_MIN to BALLPOS_MAX.
const BallLayout& ball_layout(int ballpos);

// The playing area's size at which the pitch is drawn at its base sizes.
inline constexpr int BASE_FIELD_WIDTH = 1386;
inline constexpr int BASE_FIELD_HEIGHT = 836;

// The smallest factor the pitch is drawn at: a playing area of half the base
// size, which a 1024 × 768 screen leaves beside the header bar and the
// vocable's labels. Smaller windows show the pitch cut off.
inline constexpr double MIN_RESIZE_FACTOR = 0.5;

// How much larger or smaller than at its base size the pitch is drawn in a
// playing area of this size: the narrower direction decides, and the factor
// is never below MIN_RESIZE_FACTOR.
double pitch_resize_factor(int width, int height);

// How much the texts pupils read grow at a pitch resize factor, given the
// growth they have: the factor itself where it is above 1, and 1 where it is
// not. A factor within BOARD_GROWTH_STEP of the present growth keeps it, so
// that the room the grown texts take from the pitch, which lowers the factor
// a little, never sets the two swinging.
inline constexpr double BOARD_GROWTH_STEP = 0.05;
double board_growth(double resize_factor, double growth);

// A size in base pixels at a factor: the nearest whole number, halves to even.
int scaled(int base, double factor);

}  // namespace kicklex::core
