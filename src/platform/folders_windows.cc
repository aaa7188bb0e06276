/*
 * Takes the folders from the wide environment and the program's path from its module; what is
 * unset or cannot be converted becomes an empty string.
 */
#include <windows.h>

#include <cstdlib>

#include "platform/folders.h"
#include "platform/wide_text.h"

namespace kicklex::platform {

namespace {

std::string environment_folder(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? narrow(value).value_or("") : "";
}

}  // namespace

std::string home_folder() { return environment_folder(L"USERPROFILE"); }

std::string appdata_folder() { return environment_folder(L"APPDATA"); }

std::string program_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length equal to the buffer's size means the path was cut off, so the buffer doubles, from
    // 260 to 520 characters and on.
    if (length < path.size()) {
      path.resize(length);
      return narrow(path).value_or("");
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace kicklex::platform
