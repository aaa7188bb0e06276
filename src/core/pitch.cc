#include "core/pitch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/stylesheet.h"

namespace kicklex::core {

namespace {

// Each arrow points to the position that a press on it leads to: an arrow
// named "_up" sits in the top row, one named "_down" in the bottom row, and
// each shirt takes the free corner of its column. The grid moves 175 base
// pixels sideways per position and zig-zags up and down.
constexpr std::array<BallLayout, 7> layouts{{
    {"arrow_left_up", "arrow_right_up", {0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1050, 350, 0}},
    {"arrow_left_down", "arrow_right_up", {0, 2}, {2, 0}, {2, 2}, {0, 0}, {0, 700, 0, 0}},
    {"arrow_left_down", "arrow_right_down", {0, 2}, {2, 2}, {2, 0}, {0, 0}, {0, 350, 0, 350}},
    {"arrow_left_up", "arrow_right_down", {0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0, 0, 0}},
    {"arrow_left_up", "arrow_right_up", {0, 0}, {2, 0}, {2, 2}, {0, 2}, {350, 0, 350, 0}},
    {"arrow_left_down", "arrow_right_up", {0, 2}, {2, 0}, {2, 2}, {0, 0}, {700, 0, 0, 0}},
    {"arrow_left_down", "arrow_right_down", {0, 2}, {2, 2}, {2, 0}, {0, 0}, {1050, 0, 0, 350}},
}};

}  // namespace

const BallLayout& ball_layout(int ballpos) {
  if (ballpos < BALLPOS_MIN || ballpos > BALLPOS_MAX)
    throw std::out_of_range("no ball position " + std::to_string(ballpos));
  return layouts[ballpos - BALLPOS_MIN];
}

double pitch_resize_factor(int width, int height) {
  const double factor =
      std::min(static_cast<double>(width) / BASE_FIELD_WIDTH, static_cast<double>(height) / BASE_FIELD_HEIGHT);
  return std::max(factor, MIN_RESIZE_FACTOR);
}

double board_growth(double resize_factor, double growth) {
  if (resize_factor <= 1.0) return 1.0;
  if (std::abs(resize_factor - growth) < BOARD_GROWTH_STEP) return growth;
  return resize_factor;
}

int scaled(int base, double factor) { return static_cast<int>(round_half_even(base * factor)); }

}  // namespace kicklex::core
