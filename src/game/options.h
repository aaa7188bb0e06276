#pragma once

namespace kicklex::game {

class Game;

// Opens the options popover to prepare a new match.
void show_game_options(Game& app);

}  // namespace kicklex::game
