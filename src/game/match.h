#pragma once

// How the main window draws the match of its model: set-up and reset, the
// drawn shirt number, the countdown and the vocable, the ball, goals and
// their sounds.

#include <string>

#include "core/match.h"

namespace kicklex::game {

class Game;

// Draws what changed in the match.
void draw_match(Game& app, core::Change change);

// Shows the markup in the vocabulary label that the preferences choose.
void markup_vocabulary_label(Game& app, const std::string& markup);

// The answer, while it is shown, lies beside the vocable on the pitch's side
// of it: under the vocable at the top, above it at the bottom.
void place_answer(Game& app);

// Shows the vocabulary label, and the answer, where the preferences put them.
void place_vocabulary(Game& app);

// Which side of a pair the preferences ask for.
core::Selection selection_preference();

// Plays a file of the sounds folder when sounds are on.
void play_sound(const std::string& file_name);

}  // namespace kicklex::game
