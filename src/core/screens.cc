#include "core/screens.h"

#include <cstdint>

namespace kicklex::core {

namespace {

std::int64_t area(const Screen& screen) { return std::int64_t{screen.width} * screen.height; }

bool overlap(const Screen& a, const Screen& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether `a` is the better projector of the two: larger, or as large and
// not primary.
bool better_projector(const Screen& a, const Screen& b) {
  if (area(a) != area(b)) return area(a) > area(b);
  return !a.primary && b.primary;
}

// Whether `a` is the better screen for the teacher: the primary one (a
// laptop's own panel), else the larger.
bool better_for_teacher(const Screen& a, const Screen& b) {
  if (a.primary != b.primary) return a.primary;
  return area(a) > area(b);
}

}  // namespace

std::optional<ScreenChoice> choose_screens(const std::vector<Screen>& screens, std::size_t board) {
  // Screens that overlap show one picture (mirrored): they count once, as
  // the first of them, which stands for the board's screen too.
  std::vector<std::size_t> distinct;
  std::optional<std::size_t> board_screen;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    std::optional<std::size_t> same;
    for (const std::size_t kept : distinct)
      if (overlap(screens[i], screens[kept])) same = kept;
    if (!same) distinct.push_back(i);
    if (i == board) board_screen = same ? *same : i;
  }
  if (distinct.size() < 2) return std::nullopt;
  std::size_t projector = board_screen.value_or(distinct.front());
  if (screens[projector].primary)
    for (const std::size_t i : distinct)
      if (better_projector(screens[i], screens[projector])) projector = i;
  std::optional<std::size_t> teacher;
  for (const std::size_t i : distinct)
    if (i != projector && (!teacher || better_for_teacher(screens[i], screens[*teacher]))) teacher = i;
  return ScreenChoice{projector, *teacher};
}

}  // namespace kicklex::core
