/*
 * Keeps two lists in memory and mirrors each in a text file. The get functions replace the lists
 * from disk and filter them, the remember functions change only memory, and nothing reaches the
 * disk until a save function is called. Saving builds the whole text at once, so changes made
 * afterwards need another save.
 */
#include "app/remembered.h"

#include <algorithm>

#include "app/locations.h"
#include "app/writer.h"
#include "core/ini.h"
#include "core/platform.h"
#include "core/regular_file.h"
#include "core/text.h"

namespace kicklex::app {

std::vector<std::string> team_names;
std::vector<std::string> voc_lists;

namespace {

std::vector<std::string> read_lines(const std::string& file) {
  const std::optional<std::string> contents = core::read_regular_file(file);
  return contents ? remembered_lines(*contents) : std::vector<std::string>{};
}

void save_lines(const std::string& file, const std::vector<std::string>& lines, std::function<void(bool)> told) {
  std::string text;
  for (const auto& line : lines) text.append(line).append(core::line_end(core::THIS_PLATFORM));
  // Quitting goes on whatever happens here; the old file stays intact.
  write_in_background({.path = file, .content = std::move(text), .make_folder = true},
                      [told = std::move(told)](const core::WriteFailure& failure) {
                        if (told) told(!failure);
                      });
}

bool gone(const std::string& path) { return !core::path_exists(path); }

}  // namespace

std::vector<std::string> remembered_lines(std::string_view text) {
  std::vector<std::string> lines;
  core::for_each_line(text, [&](std::string_view line) {
    if (!line.empty()) lines.emplace_back(line);
  });
  return lines;
}

void get_team_names() {
  team_names = read_lines(TEAMS_FILE);
  std::erase_if(team_names, [](const std::string& name) { return !core::is_utf8(name); });
}

void get_voc_lists() {
  voc_lists = read_lines(VOC_LISTS_FILE);
  std::erase_if(voc_lists, gone);
}

void remember_team_name(const std::string& name) {
  if (std::find(team_names.begin(), team_names.end(), name) == team_names.end()) team_names.push_back(name);
}

void remember_voc_list(const std::string& path) {
  // Removing the path first moves a list used again to the front instead of listing it twice: a,
  // b, c becomes c, a, b when c is used.
  std::erase(voc_lists, path);
  voc_lists.insert(voc_lists.begin(), path);
}

void drop_gone_voc_lists() {
  std::erase_if(voc_lists, gone);
  // Counted after the gone lists have left, so five entries with one gone keep the other four. One
  // call drops a single surplus entry at most.
  if (voc_lists.size() > 4) voc_lists.pop_back();
}

void save_team_names(std::function<void(bool)> told) {
  // Sorts the shared list itself, not a copy; "Zebra" comes before "ants".
  std::sort(team_names.begin(), team_names.end());
  save_lines(TEAMS_FILE, team_names, std::move(told));
}

void save_voc_lists(std::function<void(bool)> told) { save_lines(VOC_LISTS_FILE, voc_lists, std::move(told)); }

}  // namespace kicklex::app
