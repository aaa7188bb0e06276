#pragma once

// How the main window draws the match of its model: set-up and reset, the
// drawn shirt number, the countdown and the vocable, the ball, goals and
// their sounds.

#include <string>

#include "core/match.h"

namespace kicklex::game {

class Game;

}  // namespace kicklex::game
