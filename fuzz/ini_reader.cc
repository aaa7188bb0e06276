// Fuzz target for the configuration reader: any bytes are read without a
// crash, and whatever preferences they give are written in a form that reads
// back to the same preferences.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/ini.h"
#include "core/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kicklex::core;
  const auto file = parse_ini(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!file) return 0;
  const TakenPreferences taken = take_preferences(*file, "/");
  const auto written = parse_ini(format_config(taken.preferences));
  if (!written) std::abort();
  const TakenPreferences again = take_preferences(*written, "/");
  if (!(again.preferences == taken.preferences) || again.rewrite) std::abort();
  return 0;
}
