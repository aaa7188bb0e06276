#pragma once

// Which screen shows the board to the class and which one shows the teacher
// their own view, when a second screen (a projector) is plugged in.

#include <cstddef>
#include <optional>
#include <vector>

namespace kicklex::core {

// A monitor's place on the desktop, in its pixels.
struct Screen {
  int x = 0, y = 0, width = 0, height = 0;
  bool primary = false;
  bool operator==(const Screen&) const = default;
};

struct ScreenChoice {
  std::size_t projector;  // the board, full screen, for the class
  std::size_t teacher;    // the teacher's own view
  bool operator==(const ScreenChoice&) const = default;
};

// The projector is the screen the teacher has put the board on when that is
// not the primary one; otherwise the larger screen, and of two as large the
// one that is not primary (a laptop's own panel is its primary screen). The
// teacher's view goes on the primary one of the others, or the largest.
// Screens that overlap are mirrored: they count as one. Nothing with one
// screen.
std::optional<ScreenChoice> choose_screens(const std::vector<Screen>& screens, std::size_t board);

}  // namespace kicklex::core
