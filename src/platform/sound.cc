/*
 * Remembers for the whole run which paths were reported as failing, and sets the replaceable
 * player to its default.
 */
#include "platform/sound.h"

#include <iostream>
#include <set>

namespace kicklex::platform {

void report_sound_failure(const std::string& path, const std::string& reason) {
  static std::set<std::string> reported;
  if (reported.insert(path).second) std::cerr << "kicklex: cannot play " << path << ": " << reason << '\n';
}

SoundPlayer sound_player = play_sound_file;

}  // namespace kicklex::platform
