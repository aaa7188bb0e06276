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

void Preferences::assign(const core::Preferences& values) {
  const core::Preferences before = values_;
  values_ = values;
  std::apply(
      [&](const auto&... field) {
        ((before.*field.first != values.*field.first ? changed_.emit(field.second) : void()), ...);
      },
      fields());
}

std::optional<core::Selection> Preferences::named_selection() const {
  const core::Selection selected = selection();
  if (values_.selection == core::selection_word(selected)) return selected;
  return std::nullopt;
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
