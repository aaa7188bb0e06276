/*
 * On Windows, turns the AppliedDPI number from the user's part of the registry into a scale
 * factor, with 96 dots per inch as 1.0, so that 144 gives 1.5; elsewhere the answer is empty.
 */
#include "platform/display.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kicklex::platform {

std::optional<double> windows_display_scale() {
#ifdef _WIN32
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  DWORD dpi = 0, size = sizeof dpi, type = 0;
  const LONG status = RegQueryValueExW(key, L"AppliedDPI", nullptr, &type, reinterpret_cast<BYTE*>(&dpi), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_DWORD) return std::nullopt;
  return dpi / 96.0;
#else
  return std::nullopt;
#endif
}

}  // namespace kicklex::platform
