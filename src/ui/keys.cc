#include "ui/keys.h"

#include <gtkmm/accelgroup.h>

namespace kicklex::ui {

namespace {

gboolean request_close(GtkAccelGroup*, GObject* window, guint, GdkModifierType, gpointer) {
  // The event the window manager's close button delivers, now rather than
  // from an idle as gtk_window_close() has it, so that the key's effect is
  // over when the key has been handled.
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(window))));
  event->any.send_event = TRUE;
  gtk_main_do_event(event);
  gdk_event_free(event);
  return TRUE;
}

}  // namespace

void close_with_keys(Gtk::Window& window, std::initializer_list<Key> keys) {
  const auto group = Gtk::AccelGroup::create();
  for (const Key& key : keys)
    gtk_accel_group_connect(group->gobj(), key.keyval, key.modifiers, GtkAccelFlags(0),
                            g_cclosure_new(G_CALLBACK(request_close), nullptr, nullptr));
  window.add_accel_group(group);
}

}  // namespace kicklex::ui
