#include "settings/preferences.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/atomic_file.h"
#include "core/platform.h"
#include "core/regular_file.h"
#include "settings/language.h"
#include "settings/locations.h"
#include "ui/messages.h"

namespace kicklex::settings {

core::Preferences preferences;

namespace {

bool is_permission_error(int error) { return error == EACCES || error == EPERM; }

}  // namespace

void default_settings() { preferences = core::default_preferences(HOME_DIR); }

void get_settings() {
  const std::optional<std::string> contents = core::read_regular_file(CONFIG_FILE);
  if (!contents) {
    // A first start, or a file that cannot be read: begin with the defaults.
    std::error_code ignored;
    std::filesystem::create_directories(CONFIG_DIR, ignored);
    default_settings();
    save_config_file(nullptr);
    return;
  }
  const auto config = core::parse_ini(*contents);
  if (config) {
    read_config_file(*config);
  } else {
    // A file that is no INI file at all is repaired as a bad value is: the
    // defaults take its place.
    default_settings();
    save_config_file(nullptr);
  }
}

void read_config_file(const core::IniFile& config) {
  const core::TakenPreferences taken = core::take_preferences(config, HOME_DIR);
  preferences = taken.preferences;
  if (taken.rewrite) save_config_file(nullptr);
}

SaveResult write_config_file() {
  // A file the user may not write is not replaced, even where the folder
  // would allow it.
  if (access(CONFIG_FILE.c_str(), F_OK) == 0 && access(CONFIG_FILE.c_str(), W_OK) != 0 && is_permission_error(errno))
    return SaveResult::no_permission;
  const core::WriteFailure failure =
      core::write_file_atomically(CONFIG_FILE, core::format_config(preferences, core::line_end(core::THIS_PLATFORM)));
  if (!failure) return SaveResult::saved;
  if (failure.step == core::WriteFailure::Step::create && is_permission_error(failure.error_number))
    return SaveResult::no_permission;
  return SaveResult::failed;
}

void save_config_file(Gtk::Window* parent) {
  if (write_config_file() == SaveResult::no_permission)
    ui::show_error(parent, _("Could not save configuration file: No write permissions."));
}

}  // namespace kicklex::settings
