#include "app/preferences.h"

#include <cerrno>
#include <filesystem>

#include "app/locations.h"
#include "app/writer.h"
#include "core/atomic_file.h"
#include "core/platform.h"
#include "core/regular_file.h"

namespace kicklex::app {

Preferences preferences;

template <class T>
void Preferences::set(T core::Preferences::*field, T value, Preference preference) {
  if (values_.*field == value) return;
  values_.*field = std::move(value);
  changed_.emit(preference);
}

void Preferences::assign(const core::Preferences& values) {
  const core::Preferences before = values_;
  values_ = values;
  const auto tell = [&](auto field, Preference preference) {
    if (before.*field != values.*field) changed_.emit(preference);
  };
  tell(&core::Preferences::dark_theme, Preference::dark_theme);
  tell(&core::Preferences::keyboard, Preference::keyboard);
  tell(&core::Preferences::language, Preference::language);
  tell(&core::Preferences::larger_font, Preference::larger_font);
  tell(&core::Preferences::sound, Preference::sound);
  tell(&core::Preferences::timer_length, Preference::timer_length);
  tell(&core::Preferences::vocabulary_position, Preference::vocabulary_position);
  tell(&core::Preferences::selection, Preference::selection);
  tell(&core::Preferences::default_folder, Preference::default_folder);
  tell(&core::Preferences::default_file, Preference::default_file);
  tell(&core::Preferences::board_text, Preference::board_text);
}

void Preferences::set_dark_theme(bool dark) { set(&core::Preferences::dark_theme, dark, Preference::dark_theme); }
void Preferences::set_keyboard(bool keyboard) { set(&core::Preferences::keyboard, keyboard, Preference::keyboard); }
void Preferences::set_language(core::Language language) {
  set(&core::Preferences::language, std::string(core::language_word(language)), Preference::language);
}
void Preferences::set_larger_font(bool larger) {
  set(&core::Preferences::larger_font, larger, Preference::larger_font);
}
void Preferences::set_sound(bool sound) { set(&core::Preferences::sound, sound, Preference::sound); }
void Preferences::set_timer_length(int seconds) {
  set(&core::Preferences::timer_length, seconds, Preference::timer_length);
}
void Preferences::set_vocable_position(core::VocablePosition position) {
  set(&core::Preferences::vocabulary_position, std::string(core::vocable_position_word(position)),
      Preference::vocabulary_position);
}
std::optional<core::Selection> Preferences::named_selection() const {
  const core::Selection selected = selection();
  if (values_.selection == core::selection_word(selected)) return selected;
  return std::nullopt;
}
void Preferences::set_selection(core::Selection selection) {
  set(&core::Preferences::selection, std::string(core::selection_word(selection)), Preference::selection);
}
void Preferences::set_default_folder(const std::string& folder) {
  set(&core::Preferences::default_folder, folder, Preference::default_folder);
}
void Preferences::set_default_file(const std::string& file) {
  set(&core::Preferences::default_file, file, Preference::default_file);
}
void Preferences::set_board_text(core::BoardText text) {
  set(&core::Preferences::board_text, text, Preference::board_text);
}

namespace {

bool is_permission_error(int error) { return error == EACCES || error == EPERM; }

}  // namespace

void default_settings() { preferences.assign(core::default_preferences(HOME_DIR)); }

SaveResult get_settings() {
  const std::optional<std::string> contents = core::read_regular_file(CONFIG_FILE);
  const auto config = contents ? core::parse_ini(*contents) : std::nullopt;
  if (config) return read_config_file(*config);
  // A first start, a file that cannot be read or one that is no INI file at
  // all: the defaults take its place.
  std::error_code ignored;
  std::filesystem::create_directories(CONFIG_DIR, ignored);
  default_settings();
  return write_config_file();
}

SaveResult read_config_file(const core::IniFile& config) {
  const core::TakenPreferences taken = core::take_preferences(config, HOME_DIR);
  preferences.assign(taken.preferences);
  return taken.rewrite ? write_config_file() : SaveResult::saved;
}

namespace {

// config.ini with the preferences as they are now. A file the user may not
// write is not replaced, even where the folder would allow it.
core::FileChange config_change() {
  return {.path = CONFIG_FILE,
          .content = core::format_config(preferences.values(), core::line_end(core::THIS_PLATFORM)),
          .keep_read_only = true};
}

SaveResult save_result(const core::WriteFailure& failure) {
  if (!failure) return SaveResult::saved;
  if (failure.step == core::WriteFailure::Step::create && is_permission_error(failure.error_number))
    return SaveResult::no_permission;
  return SaveResult::failed;
}

}  // namespace

SaveResult write_config_file() { return save_result(core::apply_file_change(config_change())); }

void save_config_file(std::function<void(SaveResult)> told) {
  write_in_background(config_change(), [told = std::move(told)](const core::WriteFailure& failure) {
    if (told) told(save_result(failure));
  });
}

}  // namespace kicklex::app
