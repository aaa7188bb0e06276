#pragma once

// The texts of a match that the board and the teacher's own view both show,
// worded once.

#include <string>
#include <vector>

#include "core/match.h"

namespace kicklex::ui {

// What is left of a match with a length ("12:05", "Turns left: 3", …);
// empty without a length and once the final whistle has blown.
std::string left_text(const core::Match& match);

// What the phase button reads in the match's phase: New Game, Kick-off! or
// Next.
std::string phase_button_label(core::Phase phase);

// "No. 7", on one line.
std::string shirt_text(int player);

// The vocables of the pairs, in their order, separated by commas.
std::string vocables_of(const std::vector<core::VocablePair>& pairs);

}  // namespace kicklex::ui
