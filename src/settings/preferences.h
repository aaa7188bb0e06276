#pragma once

#include <gtkmm/window.h>

#include "core/ini.h"
#include "core/preferences.h"

namespace kicklex::settings {

// Every module reads a preference here at the moment it uses it.
extern core::Preferences preferences;

void default_settings();

// Takes the preferences at start: from config.ini, which is created with the
// defaults at a first start and written again when it needed repairs.
void get_settings();

// Takes the values of a read configuration file and writes the file again
// when it had to repair it.
void read_config_file(const core::IniFile& config);

// How writing config.ini went.
enum class SaveResult { saved, no_permission, failed };

// Writes all ten preferences to config.ini in one step; the old file stays
// whole whatever goes wrong.
SaveResult write_config_file();

// Writes config.ini; when that is refused for lack of permission, says so in
// an error dialog over `parent` (or on its own). The preferences in memory
// keep their values in any case.
void save_config_file(Gtk::Window* parent);

}  // namespace kicklex::settings
