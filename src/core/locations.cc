/*
 * Works out the folders and files the program uses, and which manual page to open. The per-user
 * paths depend only on platform, home and appdata; the data and locale folders come as a pair,
 * either both configured or both under one root found from the program's path. The remaining
 * folders hang off whichever data folder was chosen.
 */
#include "core/locations.h"

#include <algorithm>
#include <filesystem>

#include "core/text.h"

namespace fs = std::filesystem;

namespace kicklex::core {

Locations resolve_locations(const std::string& configured_data_dir, const std::string& configured_locale_dir,
                            const std::string& program_path, const std::string& home, Platform platform,
                            const std::string& appdata) {
  Locations where;
  where.home_dir = home;
  where.config_dir = config_dir(platform, home, appdata);
  where.config_file = join_path(platform, where.config_dir, "config.ini");
  where.teams_file = join_path(platform, where.config_dir, "teams.txt");
  where.voc_lists_file = join_path(platform, where.config_dir, "voc_lists.txt");
  where.match_file = join_path(platform, where.config_dir, "match.ini");

  // If just one of the two exists, neither is used, so data and locale don't come from different
  // copies.
  if (path_exists(configured_data_dir) && path_exists(configured_locale_dir)) {
    where.data_dir = configured_data_dir;
    where.locale_dir = configured_locale_dir;
    where.installed = true;
  } else {
    std::error_code error;
    // Links are resolved before the parent is taken, so a link elsewhere still leads to the real
    // program's folder.
    fs::path program = fs::weakly_canonical(fs::absolute(program_path, error), error);
    const fs::path program_folder = program.parent_path();
    fs::path root = program_folder.parent_path();
    // For /opt/game/bin/program the root is /opt/game if that holds "data", else /opt/game/bin,
    // which isn't checked in turn.
    if (!path_exists((root / "data").string())) root = program_folder;
    where.root_dir = root.string();
    where.data_dir = (root / "data").string();
    where.locale_dir = (root / "locale").string();
    where.installed = platform == Platform::windows && path_exists((root / "locale" / "va").string());
  }
  where.pixmaps_dir = (fs::path(where.data_dir) / "pixmaps").string();
  where.sounds_dir = (fs::path(where.data_dir) / "sounds").string();
  where.lists_dir = (fs::path(where.data_dir) / "lists").string();
  where.ui_dir = (fs::path(where.data_dir) / "ui").string();
  return where;
}

std::string manual_page(const std::string& data_dir, const std::string& language) {
  // A language's name is letters only; anything else names no folder.
  const bool letters = !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
    // Plain ranges keep this independent of the C locale; "de_AT" fails at its underscore and gets
    // the English page.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  if (letters) {
    const std::string page = "help/" + language + "/index.html";
    // Looked up under `data_dir` but returned relative to it.
    if (path_exists((fs::path(data_dir) / page).string())) return page;
  }
  return "help/index.html";
}

}  // namespace kicklex::core
