/*
 * Gets the user's locale from the Windows API and binds the catalogue in a libintl that is looked
 * up at run time. Text is converted between wide characters and narrow strings around the Windows
 * calls, while libintl gets its strings as they are.
 */
#include <windows.h>

#include <cstdlib>

#include "core/platform.h"
#include "platform/language.h"
#include "platform/wide_text.h"

namespace kicklex::platform {

namespace {

using BindFunction = char* (*)(const char*, const char*);

// libintl exports its functions under its own prefix; some builds also under
// the plain name.
BindFunction find_function(HMODULE library, const char* prefixed, const char* plain) {
  FARPROC found = GetProcAddress(library, prefixed);
  // Null when neither name is exported, so the caller checks before calling.
  if (found == nullptr) found = GetProcAddress(library, plain);
  // Both functions looked up take two strings and return one, so a single pointer type serves
  // them.
  return reinterpret_cast<BindFunction>(reinterpret_cast<void*>(found));
}

}  // namespace

std::string list_locales() { return {}; }

std::string user_default_locale() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) return {};
  // A name that cannot be converted goes on as an empty string.
  return core::locale_from_windows_name(narrow(name).value_or(""));
}

void bind_catalogue(const std::string& domain, const std::string& folder) {
  HMODULE library = LoadLibraryW(L"libintl-8.dll");
  if (library == nullptr) return;
  const BindFunction bind = find_function(library, "libintl_bindtextdomain", "bindtextdomain");
  const BindFunction codeset = find_function(library, "libintl_bind_textdomain_codeset", "bind_textdomain_codeset");
  if (bind != nullptr) bind(domain.c_str(), folder.c_str());
  if (codeset != nullptr) codeset(domain.c_str(), "UTF-8");
  // The library stays loaded: the toolkit translates through it until the end.
}

void set_environment(const std::string& name, const std::string& value) {
  const std::optional<std::wstring> wide_name = wide(name);
  const std::optional<std::wstring> wide_value = wide(value);
  // Nothing changes unless both texts convert. An empty value removes the variable, as _wputenv_s
  // defines it.
  if (wide_name && wide_value) _wputenv_s(wide_name->c_str(), wide_value->c_str());
}

}  // namespace kicklex::platform
