// Linked (not run) by the Windows compile check: every call of the Windows
// layer must resolve against the system libraries it names.

#include <cstdio>

#include "core/platform.h"
#include "platform/display.h"
#include "platform/folders.h"
#include "platform/language.h"
#include "platform/sound.h"

int main() {
  using namespace kicklex;
  platform::bind_catalogue("kicklex", platform::program_path());
  platform::set_environment("LANG", platform::user_default_locale());
  const std::string config = core::config_dir(core::THIS_PLATFORM, platform::home_folder(), platform::appdata_folder());
  std::printf("%s %g %s\n", config.c_str(), core::scale_from_dpi(platform::applied_dpi()),
              platform::list_locales().c_str());
  platform::sound_player("C:\\Kicklex\\data\\sounds\\goal.wav");
  return platform::sounds_playing();
}
