#pragma once

#include <string>
#include <vector>

namespace kicklex::game {

// Team names applied in the options, offered again as completions.
extern std::vector<std::string> team_names;
// Recently used vocabulary lists, newest first.
extern std::vector<std::string> voc_lists;

// The two lists are not read back from their files yet: every run starts
// with both empty.
void get_team_names();
void get_voc_lists();

// Write the whole list, one entry a line; the names sorted by code point.
void save_team_names();
void save_voc_lists();

}  // namespace kicklex::game
