/*
 * Asks the shell for the installed locales, and sets up gettext and the environment through the C
 * library.
 */
#include <glib.h>
#include <libintl.h>

#include <cstdlib>

#include "platform/language.h"

namespace kicklex::platform {

std::string list_locales() {
  const char* argv[] = {"/bin/sh", "-c", "locale -a 2>&1", nullptr};
  gchar* output = nullptr;
  // Waits for the shell to end. The exit status is not asked for, so a failing command still gives
  // whatever it printed.
  if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &output, nullptr,
                    nullptr, nullptr))
    return {};
  std::string text = output != nullptr ? output : "";
  g_free(output);
  return text;
}

std::string user_default_locale() { return {}; }

void bind_catalogue(const std::string& domain, const std::string& folder) {
  bindtextdomain(domain.c_str(), folder.c_str());
  bind_textdomain_codeset(domain.c_str(), "UTF-8");
  textdomain(domain.c_str());
}

// The 1 makes the new value replace one that is already set.
void set_environment(const std::string& name, const std::string& value) { setenv(name.c_str(), value.c_str(), 1); }

}  // namespace kicklex::platform
