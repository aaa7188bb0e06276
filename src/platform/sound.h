#pragma once

#include <string>

namespace kicklex::platform {

// Starts playing a WAV file and returns at once; nothing waits for the end
// and nothing stops it. A file that cannot be played is reported on the
// error output, once per file name.
void play_sound_file(const std::string& path);

// Starts the sound system in the background and returns at once, so that
// the first sound plays at once; `warm_up` is a sound that is prepared
// without being heard. Sounds asked for before it is ready play once it is.
// (Windows plays sounds by itself: nothing to start.)
void start_sound_system(const std::string& warm_up);

// What the game plays its sounds with: play_sound_file, unless the tests put
// a recorder in its place.
using SoundPlayer = void (*)(const std::string& path);
extern SoundPlayer sound_player;

// All sounds off for the lesson (M), or on again as the preferences say;
// every sound the game plays asks first. Not kept: each start has them on.
void mute_sounds(bool muted);
bool sounds_muted();

// How many sounds are playing or still being set up (on Windows, which
// keeps no count, always 0).
int sounds_playing();

// Reports on the error output that a sound cannot be played, once per file.
void report_sound_failure(const std::string& path, const std::string& reason);

}  // namespace kicklex::platform
