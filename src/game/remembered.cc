#include "game/remembered.h"

#include <glib.h>
#include <glibmm/convert.h>

#include <algorithm>
#include <filesystem>

#include "core/atomic_file.h"
#include "core/ini.h"
#include "core/platform.h"
#include "core/regular_file.h"
#include "core/text.h"
#include "game/game.h"
#include "game/options.h"
#include "settings/locations.h"

namespace kicklex::game {

std::vector<std::string> team_names;
std::vector<std::string> voc_lists;

namespace {

std::vector<std::string> read_lines(const std::string& file) {
  const std::optional<std::string> contents = core::read_regular_file(file);
  return contents ? remembered_lines(*contents) : std::vector<std::string>{};
}

bool save_lines(const std::string& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text.append(line).append(core::line_end(core::THIS_PLATFORM));
  std::error_code error;
  std::filesystem::create_directories(settings::CONFIG_DIR, error);
  // Quitting goes on whatever happens here; the old file stays intact.
  return !core::write_file_atomically(file, text);
}

void append_name(GtkListStore* store, const std::string& name) {
  gtk_list_store_insert_with_values(store, nullptr, -1, 0, name.c_str(), -1);
}

}  // namespace

std::vector<std::string> remembered_lines(std::string_view text) {
  std::vector<std::string> lines;
  core::for_each_line(text, [&](std::string_view line) {
    if (!line.empty()) lines.emplace_back(line);
  });
  return lines;
}

void get_team_names() {
  team_names = read_lines(settings::TEAMS_FILE);
  std::erase_if(team_names, [](const std::string& name) { return !core::is_utf8(name); });
}

void get_voc_lists() {
  voc_list_current = {};
  voc_lists = read_lines(settings::VOC_LISTS_FILE);
  std::erase_if(voc_lists, [](const std::string& path) { return !core::path_exists(path); });
}

void show_team_names(Game& app) {
  for (const auto& store : {app.listTeamA, app.listTeamB}) {
    store->clear();
    for (const std::string& name : team_names) append_name(store->gobj(), name);
  }
}

void show_voc_lists(Game& app) {
  std::erase_if(voc_lists, [](const std::string& path) { return !core::path_exists(path); });
  if (voc_lists.size() > 4) voc_lists.pop_back();
  app.btnVocabularyRecent->set_visible(!voc_lists.empty());
  Gtk::ModelButton* entries[] = {app.menuRecent1, app.menuRecent2, app.menuRecent3, app.menuRecent4};
  // Of five lists the first three are offered; the fifth is dropped at the
  // next showing.
  const std::size_t shown = voc_lists.size() == 4 ? 4 : std::min<std::size_t>(voc_lists.size(), 3);
  for (std::size_t i = 0; i < 4; ++i) {
    if (i < shown) entries[i]->property_text() = Glib::filename_display_basename(voc_lists[i]);
    entries[i]->set_visible(i < shown);
  }
}

bool save_team_names() {
  std::sort(team_names.begin(), team_names.end());
  return save_lines(settings::TEAMS_FILE, team_names);
}

bool save_voc_lists() { return save_lines(settings::VOC_LISTS_FILE, voc_lists); }

}  // namespace kicklex::game
