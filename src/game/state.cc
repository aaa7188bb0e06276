/*
 * Defines the match state that the game code shares, with its starting values.
 */
#include "game/state.h"

namespace kicklex::game {

int ballpos = 0;
int player_number = 5;
std::vector<int> players;
std::vector<core::VocablePair> voc_active;
std::vector<std::string> units_in_match;
std::vector<int> absent_numbers;
std::string answer;

}  // namespace kicklex::game
