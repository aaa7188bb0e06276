#include "game/state.h"

namespace kicklex::game {

int ballpos = 0;
std::vector<int> players;

}  // namespace kicklex::game
