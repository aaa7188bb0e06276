#pragma once

#include "core/pitch.h"

namespace kicklex::game {

class Game;

// Lays the grid around the ball out for the current ball position. With
// `move_only_game_control` only the arrow pictures' names and the grid's
// margins change; otherwise the arrows and shirts move to their corners and
// the arrows get their pictures.
void move_ball(Game& app, bool move_only_game_control);

// Shifts the grid across the pitch by its margins, in pixels.
void move_game_control(Game& app, const core::Margins& margins);

// Attaches the arrows and the shirts to their corners of the grid.
void reorder_widgets(Game& app, core::Cell left, core::Cell right, core::Cell shirt_a, core::Cell shirt_b);

// Puts the pictures that the arrow images' names call for on the arrows.
void change_arrows(Game& app);

// Sets the resize factor for a playing area of this size.
void get_resize_factor(Game& app, int field_width, int field_height);

// Sizes the arrows, shirts, pitch box and football for the resize factor.
void resize_game_control_widgets(Game& app);

// Sizes both goals for the resize factor.
void resize_goals(Game& app);

}  // namespace kicklex::game
