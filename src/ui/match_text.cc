/*
 * Turns the state of a match into short texts for display, keeping nothing between calls; an empty
 * string means that there is nothing to show.
 */
#include "ui/match_text.h"

#include "app/language.h"
#include "core/stylesheet.h"
#include "core/text.h"

namespace kicklex::ui {

using app::_;

std::string left_text(const core::Match& match) {
  const std::optional<int> left =
      match.running() && match.phase() != core::Phase::full_time ? match.left() : std::nullopt;
  // Tests for a missing count, not for zero: with 0 left, a timed match still shows “0:00”.
  if (!left) return {};
  switch (match.length().kind) {
    case core::LengthKind::minutes:
      // Only the seconds are padded: 65 gives “1:05”, 600 gives “10:00”.
      return core::fill("{}:{}",
                        {std::to_string(*left / 60), (*left % 60 < 10 ? "0" : "") + std::to_string(*left % 60)});
    case core::LengthKind::goals:
      return core::fill(_("Goals to win: {}"), {std::to_string(*left)});
    case core::LengthKind::turns:
      return core::fill(_("Turns left: {}"), {std::to_string(*left)});
    case core::LengthKind::words:
      return core::fill(_("Words left: {}"), {std::to_string(*left)});
    case core::LengthKind::none:
      break;
  }
  return {};
}

std::string phase_button_label(core::Phase phase) {
  switch (phase) {
    case core::Phase::idle:
    case core::Phase::full_time:
      return _("New Game");
    // The second half begins with a kick-off.
    case core::Phase::kick_off:
    case core::Phase::goal:
    case core::Phase::half_time:
      return _("Kick-off!");
    case core::Phase::countdown:
    case core::Phase::answer:
      return _("Next");
  }
  return {};
}

std::string shirt_text(int player) {
  // No-break spaces keep the number beside its word when a line wraps; replacing after the fill
  // also covers the spaces of a translation.
  return core::replace_all(core::fill(_("No. {}"), {std::to_string(player)}), " ", "\u00a0");
}

std::string vocables_of(const std::vector<core::VocablePair>& pairs) {
  std::string list;
  // The comma goes before a vocable once the list has text, so none trails, and no pairs give an
  // empty string.
  for (const core::VocablePair& pair : pairs) list += (list.empty() ? "" : ", ") + pair.vocable;
  return list;
}

}  // namespace kicklex::ui
