#pragma once

namespace kicklex::game {

class Game;

// Offer the remembered names as completions of both team entries.
void show_team_names(Game& app);
// Bring the recent-lists menu up to date: lists that have gone are dropped,
// and of more than four the oldest one.
void show_voc_lists(Game& app);

}  // namespace kicklex::game
