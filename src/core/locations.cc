#include "core/locations.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "core/text.h"

namespace fs = std::filesystem;

namespace kicklex::core {

std::string home_dir(const char* home_env) {
  if (home_env != nullptr) return home_env;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

Locations resolve_locations(const std::string& configured_data_dir, const std::string& configured_locale_dir,
                            const std::string& program_path, const std::string& home) {
  Locations where;
  where.home_dir = home;
  // Always under the home folder, whatever XDG_CONFIG_HOME says.
  const fs::path config_dir = fs::path(home) / ".config" / "kicklex";
  where.config_dir = config_dir.string();
  where.config_file = (config_dir / "config.ini").string();
  where.teams_file = (config_dir / "teams.txt").string();
  where.voc_lists_file = (config_dir / "voc_lists.txt").string();

  if (path_exists(configured_data_dir) && path_exists(configured_locale_dir)) {
    where.data_dir = configured_data_dir;
    where.locale_dir = configured_locale_dir;
    where.installed = true;
  } else {
    std::error_code error;
    fs::path program = fs::weakly_canonical(fs::absolute(program_path, error), error);
    const fs::path program_folder = program.parent_path();
    fs::path root = program_folder.parent_path();
    if (!path_exists((root / "data").string())) root = program_folder;
    where.root_dir = root.string();
    where.data_dir = (root / "data").string();
    where.locale_dir = (root / "locale").string();
  }
  where.pixmaps_dir = (fs::path(where.data_dir) / "pixmaps").string();
  where.sounds_dir = (fs::path(where.data_dir) / "sounds").string();
  where.lists_dir = (fs::path(where.data_dir) / "lists").string();
  where.ui_dir = (fs::path(where.data_dir) / "ui").string();
  return where;
}

}  // namespace kicklex::core
