#pragma once

#include <gtkmm/window.h>

#include <optional>
#include <string>
#include <vector>

#include "core/match.h"

namespace kicklex::game {

class Game;

// Opens the options popover to prepare a new match: the remembered names and
// recent lists offered, and the list of the last Apply (its units ticked
// again) or else the default list loaded.
void show_game_options(Game& app);

// Loads a list into the popover; a list that cannot be used is reported in
// the load error dialog and leaves the popover without a list.
void load_vocabulary_list(Game& app, const std::string& file_path);

// The six buttons of the units list work only while a list is loaded.
void change_voc_buttons_sensitivity(Game& app, bool sensitive);

// Whether both teams can be made from the popover: false, after a warning,
// unless the two names are given and differ; the names are remembered.
bool create_teams(Game& app);

// Whether a unit is ticked; if not, warns.
bool choose_unit(Game& app);

// Gathers the pairs and names of the ticked units and the list for the match,
// and records the list as the current and most recent one.
core::MatchSetup get_vocabulary_for_game(Game& app);

// The absent shirt numbers of the popover; nothing, after a warning, when an
// entry is not one of 1 to players − 1 or no number would be left to draw.
std::optional<std::vector<int>> read_absent_numbers(Game& app);

// A modal warning with an OK button.
void show_warning_dialog(Gtk::Window& parent_window, const std::string& message_text);

}  // namespace kicklex::game
