#pragma once

#include <gtkmm/colorbutton.h>
#include <gtkmm/combobox.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

#include "core/match.h"

namespace kicklex::game {

class Game;
enum class HeaderBar;

// The widgets that show one side of a match: the score digit and name in
// the header bar, the goal and the shirt on the pitch.
struct TeamWidgets {
  Gtk::TextView* goal;
  Gtk::Image* imgScore;
  Gtk::Label* lblScore;
  Gtk::Label* lblShirt;
};

// A side as the options popover gives it: the name, the colour and the
// starting score.
core::Team read_team(Gtk::Entry& entName, Gtk::ColorButton& colbtn, Gtk::ComboBox& cmbScore);

// A colour as a team's "#rrggbb", as a colour button gives it.
std::string team_color(const Gdk::RGBA& rgba);

// Paints the goal in the team colour; the goal's widget name is its class.
void color_goal(Gtk::TextView& goal, const core::Team& team, bool striped);
// Shows the name on the team colour in the scoreboard.
void color_score_label(Gtk::Label& lblScore, const core::Team& team, bool striped);
// Shows a shirt number on the team's shirt.
void show_number_on_shirt(Gtk::Label& lblShirt, const core::Team& team, int number);
// Draws the score digit for the header bar's light or dark colour, `growth`
// times the size its picture declares, sharp at every size.
void update_score(Gtk::Image& imgScore, const core::Team& team, HeaderBar header_bar, double growth = 1);

}  // namespace kicklex::game
