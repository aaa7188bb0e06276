#pragma once

#include <vector>

#include "core/vocabulary.h"

namespace kicklex::game {

// The ball's position on the pitch, from -3 (before team A's goal) to 3
// (before team B's goal); 0 is the kick-off spot.
extern int ballpos;

// Players per team in the match.
extern int player_number;

// The shirt numbers not yet drawn in this round of draws.
extern std::vector<int> players;

// The pairs of the units chosen for the match.
extern std::vector<core::VocablePair> voc_active;

}  // namespace kicklex::game
