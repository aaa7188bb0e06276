#include "events.h"

#include <glibmm/main.h>
#include <gtkmm/window.h>

#include "app/writer.h"

namespace kicklex::kit {

bool wait_until(const std::function<bool()>& done, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // The loop sleeps until its next event, but wakes at least every 5 ms for
  // what changes outside it (a file another process writes) and for the
  // time limit.
  auto tick = Glib::signal_timeout().connect([] { return true; }, 5);
  bool met = false;
  while (!(met = done()) && std::chrono::steady_clock::now() <= end) gtk_main_iteration();
  tick.disconnect();
  return met;
}

void run_main_loop_for(std::chrono::milliseconds span) {
  wait_until([] { return false; }, static_cast<int>(span.count()));
}

void flush_events() {
  while (gtk_events_pending()) gtk_main_iteration();
}

bool wait_for_files() {
  const bool written = app::file_writer().wait_until_idle(std::chrono::seconds(30));
  flush_events();
  return written;
}

bool next_frame(Gtk::Widget& widget, int timeout_ms) {
  GdkFrameClock* clock = gtk_widget_get_frame_clock(widget.gobj());
  if (clock == nullptr) return false;
  bool painted = false;
  const gulong handler =
      g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](bool* done) { *done = true; }), &painted);
  gdk_frame_clock_request_phase(clock, GdkFrameClockPhase(GDK_FRAME_CLOCK_PHASE_LAYOUT | GDK_FRAME_CLOCK_PHASE_PAINT));
  wait_until([&] { return painted; }, timeout_ms);
  g_signal_handler_disconnect(clock, handler);
  return painted;
}

namespace {

GdkEvent* key_event(Gtk::Window& window, guint keyval, GdkEventType type, GdkModifierType state = GdkModifierType(0)) {
  GdkEvent* event = gdk_event_new(type);
  event->key.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
  event->key.keyval = keyval;
  event->key.state = state;
  event->key.time = GDK_CURRENT_TIME;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &count) &&
      count > 0)
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
  g_free(keys);
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
  return event;
}

void deliver(GdkEvent* event) {
  gtk_main_do_event(event);
  gdk_event_free(event);
}

}  // namespace

void type_key(Gtk::Window& window, guint keyval, GdkModifierType state) {
  deliver(key_event(window, keyval, GDK_KEY_PRESS, state));
  deliver(key_event(window, keyval, GDK_KEY_RELEASE, state));
}

void press_key(Gtk::Window& window, guint keyval) { deliver(key_event(window, keyval, GDK_KEY_PRESS)); }

void release_key(Gtk::Window& window, guint keyval) { deliver(key_event(window, keyval, GDK_KEY_RELEASE)); }

void queue_key(Gtk::Window& window, guint keyval) {
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* event = key_event(window, keyval, type);
    gdk_event_put(event);
    gdk_event_free(event);
  }
}

}  // namespace kicklex::kit
