#include "settings/preferences.h"

#include "settings/locations.h"

namespace kicklex::settings {

Preferences preferences;

void default_settings() {
  preferences = Preferences{};
  preferences.default_folder = HOME_DIR;
}

void get_settings() { default_settings(); }

}  // namespace kicklex::settings
