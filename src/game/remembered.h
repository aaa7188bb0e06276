#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kicklex::game {

class Game;

// Team names applied in the options, offered again as completions.
extern std::vector<std::string> team_names;
// Recently used vocabulary lists, newest first.
extern std::vector<std::string> voc_lists;

// The non-empty lines of a remembered list's text; a line ends at LF, CR LF
// or a lone CR.
std::vector<std::string> remembered_lines(std::string_view text);

// Read at start-up: the names as the file has them (lines that are not UTF-8
// text left out), and the recent lists that still exist. A file that is
// missing or cannot be read gives an empty list.
void get_team_names();
void get_voc_lists();

// Offer the names as completions of both team entries.
void show_team_names(Game& app);
// Bring the recent-lists menu up to date: lists that have gone are dropped,
// and of more than four the oldest one.
void show_voc_lists(Game& app);

// Write the whole list, one entry a line; the names sorted by code point.
// True when the file holds the new list; otherwise it is as it was. Quitting
// goes on either way.
bool save_team_names();
bool save_voc_lists();

}  // namespace kicklex::game
