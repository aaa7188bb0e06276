#pragma once

#include <sigc++/signal.h>

#include <functional>

#include "core/ini.h"
#include "core/preferences.h"

namespace kicklex::app {

// Every module reads a preference here at the moment it uses it.
extern core::Preferences preferences;

// The preferences that a window may show as they change.
enum class Preference { dark_theme, larger_font, vocabulary_position, board_text };

// Told after a preference of the list above has changed in `preferences`:
// the windows that show it follow.
sigc::signal<void(Preference)>& preferences_changed();

void default_settings();

// How writing config.ini went.
enum class SaveResult { saved, no_permission, failed };

// Takes the preferences at start: from config.ini, which is created with the
// defaults at a first start and written again when it needed repairs. Says
// how that writing went (saved when nothing needed writing).
SaveResult get_settings();

// Takes the values of a read configuration file and writes the file again
// when it had to repair it.
SaveResult read_config_file(const core::IniFile& config);

// Writes all ten preferences to config.ini in one step; the old file stays
// whole whatever goes wrong.
SaveResult write_config_file();
// The same through the background writer: returns at once, and `told` hears
// on the main loop's thread how the writing went.
void save_config_file(std::function<void(SaveResult)> told = nullptr);

}  // namespace kicklex::app
