#pragma once

#include <vector>

namespace kicklex::game {

// The ball's position on the pitch, from -3 (before team A's goal) to 3
// (before team B's goal); 0 is the kick-off spot.
extern int ballpos;

// The shirt numbers not yet drawn in this round of draws.
extern std::vector<int> players;

}  // namespace kicklex::game
