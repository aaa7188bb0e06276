#pragma once

// What the benchmarks that drive the real windows share: the program's
// services started as the launcher starts them, in a home folder of their
// own, and the process's peak memory.

#include <gtkmm/main.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <string>

#include "settings/language.h"
#include "settings/locations.h"
#include "settings/preferences.h"

namespace kicklex::bench {

// Starts GTK and the settings in a new temporary home folder, whose path it
// returns; empty when no folder could be made.
inline std::string start_in_temporary_home(int& argc, char**& argv) {
  char home[] = "/tmp/kicklex-bench-XXXXXX";
  if (mkdtemp(home) == nullptr) return {};
  setenv("HOME", home, 1);
  gtk_init(&argc, &argv);
  Gtk::Main::init_gtkmm_internals();
  settings::fix_locations();
  settings::get_settings();
  settings::setup_language();
  return home;
}

// The process's peak memory so far, in MiB.
inline double peak_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

}  // namespace kicklex::bench
