#include "game/remembered.h"

#include <algorithm>
#include <filesystem>

#include "core/atomic_file.h"
#include "settings/locations.h"

namespace kicklex::game {

std::vector<std::string> team_names;
std::vector<std::string> voc_lists;

namespace {

void save_lines(const std::string& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  std::error_code error;
  std::filesystem::create_directories(settings::CONFIG_DIR, error);
  // Quitting goes on whatever happens here; the old file stays intact.
  core::write_file_atomically(file, text);
}

}  // namespace

void get_team_names() { team_names.clear(); }

void get_voc_lists() { voc_lists.clear(); }

void save_team_names() {
  std::sort(team_names.begin(), team_names.end());
  save_lines(settings::TEAMS_FILE, team_names);
}

void save_voc_lists() { save_lines(settings::VOC_LISTS_FILE, voc_lists); }

}  // namespace kicklex::game
