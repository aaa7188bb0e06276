#pragma once

#include <string>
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

// The names of the units chosen for the match, as the list file has them.
extern std::vector<std::string> units_in_match;

// The shirt numbers that the draw leaves out (pupils who are absent),
// ascending; applied with the options and kept until the program ends.
extern std::vector<int> absent_numbers;

// The other side of the pair on show, which the teacher may show.
extern std::string answer;

}  // namespace kicklex::game
