#pragma once

#include <optional>
#include <string>

#include "core/platform.h"

namespace kicklex::core {

// Where the program's data, catalogue and per-user files live.
struct Locations {
  std::string home_dir;
  std::string config_dir;
  std::string config_file;
  std::string teams_file;
  std::string voc_lists_file;
  std::string match_file;  // the match that the next start offers to resume
  std::string root_dir;    // empty when installed
  std::string data_dir;
  std::string locale_dir;
  std::string pixmaps_dir;
  std::string sounds_dir;
  std::string lists_dir;  // the sample lists
  std::string ui_dir;
  bool installed = false;
};

// Decides the locations once: the configured data and locale folders when
// both exist, otherwise the data folder beside the program's folder (or in
// it), with the program's path resolved through symbolic links. On Windows
// such a copy counts as installed when its locale folder has a "va" entry,
// and the user's files are kept under `appdata`.
Locations resolve_locations(const std::string& configured_data_dir, const std::string& configured_locale_dir,
                            const std::string& program_path, const std::string& home, Platform platform = THIS_PLATFORM,
                            const std::string& appdata = {});

// The manual's first page for an interface language ("de", "la", "en", …),
// relative to the data folder `data_dir`: that language's page where the
// folder holds one (help/LANGUAGE/index.html), the English page otherwise
// (Latin among them).
std::string manual_page(const std::string& data_dir, const std::string& language);

}  // namespace kicklex::core
