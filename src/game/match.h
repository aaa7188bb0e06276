#pragma once

// How the main window draws the match of its model: set-up and reset, the
// drawn shirt number, the countdown and the vocable, the ball, goals and
// their sounds.

#include <string>

#include "core/match.h"

namespace kicklex::game {

class Game;

// Which side of a pair the preferences ask for.
core::Selection selection_preference();

// Plays a file of the sounds folder when sounds are on.
void play_sound(const std::string& file_name);

}  // namespace kicklex::game
