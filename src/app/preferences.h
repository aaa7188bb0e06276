#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <optional>
#include <string>

#include "core/ini.h"
#include "core/preferences.h"

namespace kicklex::app {

// Each preference, as its change is told.
enum class Preference {
  dark_theme,
  keyboard,
  language,
  larger_font,
  sound,
  timer_length,
  vocabulary_position,
  selection,
  default_folder,
  default_file,
  board_text,
};

// The program's preferences. Each is read at the moment it is used, and
// every change is told by the object itself, so that the windows that show
// a preference follow it. The three choices stored as texts are the
// program's choices here; config.ini keeps the texts it was read with.
class Preferences {
 public:
  Preferences() = default;
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // All values as config.ini holds them.
  const core::Preferences& values() const { return values_; }
  // Takes all values at once, telling each one that changed.
  void assign(const core::Preferences& values);

  bool dark_theme() const { return values_.dark_theme; }
  void set_dark_theme(bool dark);
  bool keyboard() const { return values_.keyboard; }
  void set_keyboard(bool keyboard);
  core::Language language() const { return core::language_of(values_); }
  void set_language(core::Language language);
  bool larger_font() const { return values_.larger_font; }
  void set_larger_font(bool larger);
  bool sound() const { return values_.sound; }
  void set_sound(bool sound);
  int timer_length() const { return values_.timer_length; }
  void set_timer_length(int seconds);
  core::VocablePosition vocable_position() const { return core::vocable_position_of(values_); }
  void set_vocable_position(core::VocablePosition position);
  // Which side a turn asks; a text of the file that names none of the
  // three asks both by chance.
  core::Selection selection() const { return core::selection_of(values_); }
  // The side the file names, if it names one of the three.
  std::optional<core::Selection> named_selection() const;
  void set_selection(core::Selection selection);
  const std::string& default_folder() const { return values_.default_folder; }
  void set_default_folder(const std::string& folder);
  const std::string& default_file() const { return values_.default_file; }
  void set_default_file(const std::string& file);
  core::BoardText board_text() const { return values_.board_text; }
  void set_board_text(core::BoardText text);

  // Told after a preference has changed.
  sigc::signal<void(Preference)>& signal_changed() { return changed_; }

 private:
  template <class T>
  void set(T core::Preferences::*field, T value, Preference preference);

  core::Preferences values_;
  sigc::signal<void(Preference)> changed_;
};

// The program's preferences, taken from config.ini at start and handed to
// the windows.
extern Preferences preferences;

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
