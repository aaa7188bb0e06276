#pragma once

#include <gtkmm/colorbutton.h>
#include <gtkmm/combobox.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

#include <cstddef>
#include <optional>
#include <string>

namespace kicklex::game {

class Game;

// One side of a match: its name, colour and score, read from the options
// popover when the record is made, and the widgets that show them: the score
// digit and name in the header bar, the goal and the shirt on the pitch.
class Team {
 public:
  Team(Gtk::ComboBox& cmbScore, Gtk::ColorButton& colbtn, Gtk::Entry& entName, Gtk::TextView& goal,
       Gtk::Image& imgScore, Gtk::Label& lblScore, Gtk::Label& lblShirt);

  // Paints the goal in the team colour; the goal's widget name is its class.
  void color_goal();
  // Shows the name on the team colour in the scoreboard.
  void color_score_label();
  // Shows the shirt number at `player` in the pool of numbers not yet drawn.
  void show_number_on_shirt(std::size_t player);
  // Counts a goal when asked (after 9 comes 0), then draws the score digit
  // for the header bar's light or dark colour.
  void update_score(bool goal_scored);

  Gtk::ComboBox* cmbScore;
  Gtk::ColorButton* colbtn;
  Gtk::Entry* entName;
  Gtk::TextView* goal;
  Gtk::Image* imgScore;
  Gtk::Label* lblScore;
  Gtk::Label* lblShirt;
  std::string color;
  std::string name;
  int score;
};

// The two sides, made anew each time the game options are applied.
extern std::optional<Team> teamA;
extern std::optional<Team> teamB;

// Makes both records from the window's widgets of team A and of team B.
void make_teams(Game& app);

}  // namespace kicklex::game
