#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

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
  void set_dark_theme(bool dark) { set(&core::Preferences::dark_theme, dark, Preference::dark_theme); }
  bool keyboard() const { return values_.keyboard; }
  void set_keyboard(bool keyboard) { set(&core::Preferences::keyboard, keyboard, Preference::keyboard); }
  core::Language language() const { return core::language_of(values_); }
  void set_language(core::Language language) {
    set(&core::Preferences::language, std::string(core::language_word(language)), Preference::language);
  }
  bool larger_font() const { return values_.larger_font; }
  void set_larger_font(bool larger) { set(&core::Preferences::larger_font, larger, Preference::larger_font); }
  bool sound() const { return values_.sound; }
  void set_sound(bool sound) { set(&core::Preferences::sound, sound, Preference::sound); }
  int timer_length() const { return values_.timer_length; }
  void set_timer_length(int seconds) { set(&core::Preferences::timer_length, seconds, Preference::timer_length); }
  core::VocablePosition vocable_position() const { return core::vocable_position_of(values_); }
  void set_vocable_position(core::VocablePosition position) {
    set(&core::Preferences::vocabulary_position, std::string(core::vocable_position_word(position)),
        Preference::vocabulary_position);
  }
  // Which side a turn asks; a text of the file that names none of the
  // three asks both by chance.
  core::Selection selection() const { return core::selection_of(values_); }
  // The side the file names, if it names one of the three.
  std::optional<core::Selection> named_selection() const;
  void set_selection(core::Selection selection) {
    set(&core::Preferences::selection, std::string(core::selection_word(selection)), Preference::selection);
  }
  const std::string& default_folder() const { return values_.default_folder; }
  void set_default_folder(const std::string& folder) {
    set(&core::Preferences::default_folder, folder, Preference::default_folder);
  }
  const std::string& default_file() const { return values_.default_file; }
  void set_default_file(const std::string& file) {
    set(&core::Preferences::default_file, file, Preference::default_file);
  }
  core::BoardText board_text() const { return values_.board_text; }
  void set_board_text(core::BoardText text) { set(&core::Preferences::board_text, text, Preference::board_text); }

  // Told after a preference has changed.
  sigc::signal<void(Preference)>& signal_changed() { return changed_; }

 private:
  // Every preference once: the field that holds it and how its change is
  // told. assign() goes through them all.
  static constexpr auto fields() {
    using P = core::Preferences;
    return std::tuple{std::pair{&P::dark_theme, Preference::dark_theme},
                      std::pair{&P::keyboard, Preference::keyboard},
                      std::pair{&P::language, Preference::language},
                      std::pair{&P::larger_font, Preference::larger_font},
                      std::pair{&P::sound, Preference::sound},
                      std::pair{&P::timer_length, Preference::timer_length},
                      std::pair{&P::vocabulary_position, Preference::vocabulary_position},
                      std::pair{&P::selection, Preference::selection},
                      std::pair{&P::default_folder, Preference::default_folder},
                      std::pair{&P::default_file, Preference::default_file},
                      std::pair{&P::board_text, Preference::board_text}};
  }

  template <class T>
  void set(T core::Preferences::*field, T value, Preference preference) {
    if (values_.*field == value) return;
    values_.*field = std::move(value);
    changed_.emit(preference);
  }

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
