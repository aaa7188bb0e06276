/*
 * Has the shell run the command, waits for it and copies the output into a string before GLib's
 * buffer is freed; the shell joins errors to that output.
 */
#include "platform/locales.h"

#include <glib.h>

namespace kicklex::platform {

std::string list_locales() {
  const char* argv[] = {"/bin/sh", "-c", "locale -a 2>&1", nullptr};
  gchar* output = nullptr;
  if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &output, nullptr,
                    nullptr, nullptr))
    return {};
  std::string text = output != nullptr ? output : "";
  g_free(output);
  return text;
}

}  // namespace kicklex::platform
