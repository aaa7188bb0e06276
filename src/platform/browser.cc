#include "platform/browser.h"

#include <gtk/gtk.h>

namespace kicklex::platform {

void open_uri(Gtk::Window& parent, const std::string& uri) {
  GError* error = nullptr;
  if (!gtk_show_uri_on_window(parent.gobj(), uri.c_str(), GDK_CURRENT_TIME, &error)) g_error_free(error);
}

}  // namespace kicklex::platform
