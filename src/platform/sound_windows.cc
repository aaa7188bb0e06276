#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include "platform/sound.h"
#include "platform/wide_text.h"

namespace kicklex::platform {

// Windows plays one sound at a time by itself and lets it go at the end.
void play_sound_file(const std::string& path) {
  const std::optional<std::wstring> file = wide(path);
  if (!file) {
    report_sound_failure(path, "the file name is not UTF-8");
    return;
  }
  if (!PlaySoundW(file->c_str(), nullptr, SND_FILENAME | SND_ASYNC)) report_sound_failure(path, "PlaySound failed");
}

void start_sound_system(const std::string&) {}

int sounds_playing() { return 0; }

}  // namespace kicklex::platform
