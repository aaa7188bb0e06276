/*
 * Takes the home folder from the environment or the password database, and names the program by
 * Linux's /proc link.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/folders.h"

namespace kicklex::platform {

std::string home_folder() {
  // A HOME that is set but empty still wins.
  if (const char* home = std::getenv("HOME"); home != nullptr) return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

std::string appdata_folder() { return {}; }

std::string program_path() { return "/proc/self/exe"; }

}  // namespace kicklex::platform
