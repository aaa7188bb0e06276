#include "platform/browser.h"

#include <gtk/gtk.h>

namespace kicklex::platform {

// GIO's own call, since GTK's launches in the background when it is given a
// window and says nothing of a missing browser.
bool open_uri(Gtk::Window& parent, const std::string& uri) {
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(gtk_widget_get_display(GTK_WIDGET(parent.gobj())));
  gdk_app_launch_context_set_timestamp(context, GDK_CURRENT_TIME);
  GError* error = nullptr;
  const bool launched = g_app_info_launch_default_for_uri(uri.c_str(), G_APP_LAUNCH_CONTEXT(context), &error);
  if (error != nullptr) g_error_free(error);
  g_object_unref(context);
  return launched;
}

}  // namespace kicklex::platform
