#pragma once

// The course of a match: set-up and reset, the draw of a shirt number, the
// countdown and the vocable, goals and sounds. Whether a match runs and in
// which phase it is, the widgets themselves tell: a match runs while lblGame
// is hidden; the phase button reads "Kick-off!" before a kick-off and "Next"
// afterwards; the arrows take presses only while they are not transparent;
// the countdown keeps its value in the vocabulary label.

#include <string>

namespace kicklex::game {

class Game;

// Puts a match on the pitch once the teams and pairs are chosen.
void setup_game(Game& app);

// Ends the match: back to the window as it starts, both scores at 0.
void reset_game(Game& app);

// Draws a shirt number for both teams and starts the countdown.
void play_game(Game& app);

// One second of the countdown; at 0 it shows a vocable and returns false,
// which stops the timer.
bool select_vocable(Game& app);

// Shows the markup in the vocabulary label that the preferences choose.
void markup_vocabulary_label(Game& app, const std::string& markup);

// The answer, while it is shown, lies beside the vocable on the pitch's side
// of it: under the vocable at the top, above it at the bottom.
void place_answer(Game& app);

// Shows the vocabulary label, and the answer, where the preferences put them.
void place_vocabulary(Game& app);

// A goal for team A ("A") or team B (any other letter).
void celebrate_goal(Game& app, const std::string& team_letter);

// Plays a file of the sounds folder when sounds are on.
void play_sound(const std::string& file_name);

}  // namespace kicklex::game
