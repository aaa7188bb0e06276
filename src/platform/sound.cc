/*
 * Keeps the state that playing sounds shares: the replaceable player, the mute flag, which callers
 * must test themselves, and the file names already reported.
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

namespace {
bool muted = false;
}

void mute_sounds(bool mute) { muted = mute; }

bool sounds_muted() { return muted; }

}  // namespace kicklex::platform
