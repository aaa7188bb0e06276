/*
 * Gives the process a throwaway home through environment variables, then starts the services in a
 * fixed order. The home has to be made before the services start, since GLib reads the XDG folders
 * once and keeps them for the rest of the process.
 */
#include "home.h"

#include <gtk/gtk.h>
#include <gtkmm/main.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "../files.h"
#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"

namespace kicklex::kit {

TemporaryHome::TemporaryHome(const std::string& name)
    : root_(test::make_temporary_folder(name)), home_(root_ + "/home") {
  std::filesystem::create_directories(home_);
  setenv("HOME", home_.c_str(), 1);
  setenv("XDG_DATA_HOME", (root_ + "/xdg-data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ + "/xdg-config").c_str(), 1);
  const std::string runtime = root_ + "/xdg-runtime";
  std::filesystem::create_directories(runtime);
  // The XDG rules want the runtime folder open to its owner alone; created under a umask of 022 it
  // would have mode 755, and this makes it 700.
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

TemporaryHome::~TemporaryHome() {
  // With an error code remove_all reports a failed removal instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

bool start_services(const Start& start) {
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "this needs a display: run it under tests/with_display.sh\n");
    return false;
  }
  // gtkmm's wrappers, also for widgets made before any application.
  Gtk::Main::init_gtkmm_internals();
  app::fix_locations();
  if (start.before_preferences) start.before_preferences();
  app::get_settings();
  if (start.locales)
    app::setup_language(*start.locales);
  else
    app::setup_language();
  return true;
}

}  // namespace kicklex::kit
