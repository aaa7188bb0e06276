#include "core/screens.h"

#include <cstdint>

namespace kicklex::core {

namespace {

std::int64_t area(const Screen& screen) { return std::int64_t{screen.width} * screen.height; }

// Whether `a` is the better projector of the two: larger, or as large and
// not primary.
bool better(const Screen& a, const Screen& b) {
  if (area(a) != area(b)) return area(a) > area(b);
  return !a.primary && b.primary;
}

}  // namespace

std::optional<ScreenChoice> choose_screens(const std::vector<Screen>& screens, std::size_t board) {
  if (screens.size() < 2) return std::nullopt;
  if (board >= screens.size()) board = 0;
  std::size_t projector = board;
  if (screens[board].primary)
    for (std::size_t i = 0; i < screens.size(); ++i)
      if (better(screens[i], screens[projector])) projector = i;
  std::optional<std::size_t> teacher;
  for (std::size_t i = 0; i < screens.size(); ++i)
    if (i != projector && (!teacher || area(screens[i]) > area(screens[*teacher]))) teacher = i;
  return ScreenChoice{projector, *teacher};
}

}  // namespace kicklex::core
