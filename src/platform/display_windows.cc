/*
 * Reads AppliedDPI from the user's part of the registry, closing the key before the result is
 * judged.
 */
#include <windows.h>

#include "platform/display.h"

namespace kicklex::platform {

std::optional<std::uint32_t> applied_dpi() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  DWORD dpi = 0;
  DWORD size = sizeof dpi;
  DWORD type = 0;
  const LONG status = RegQueryValueExW(key, L"AppliedDPI", nullptr, &type, reinterpret_cast<BYTE*>(&dpi), &size);
  RegCloseKey(key);
  // The query copies raw bytes whatever their type, so only a DWORD of full length counts as a
  // number.
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof dpi) return std::nullopt;
  return static_cast<std::uint32_t>(dpi);
}

}  // namespace kicklex::platform
