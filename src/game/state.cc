#include "game/state.h"

namespace kicklex::game {

int ballpos = 0;
int player_number = 5;
std::vector<int> players;
std::vector<core::VocablePair> voc_active;

}  // namespace kicklex::game
