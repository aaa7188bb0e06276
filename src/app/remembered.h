#pragma once

// The team names and the recent lists that the program remembers between
// runs, in teams.txt and voc_lists.txt of the configuration folder.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kicklex::app {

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

// Adds a name that is not remembered yet.
void remember_team_name(const std::string& name);
// Puts a list at the front of the recent lists.
void remember_voc_list(const std::string& path);
// Drops the lists that have gone, and of more than four the oldest one.
void drop_gone_voc_lists();

// Write the whole list, one entry a line, through the background writer; the
// names sorted by code point. `told` hears on the main loop's thread whether
// the file holds the new list; otherwise it is as it was.
void save_team_names(std::function<void(bool)> told = nullptr);
void save_voc_lists(std::function<void(bool)> told = nullptr);

}  // namespace kicklex::app
