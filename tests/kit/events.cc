/*
 * Runs the GTK main loop from test code and feeds it made-up input. The timed waits rest on
 * wait_until, which turns the loop until a condition holds or the time is up. Typed keys and
 * touches are built as GdkEvents and handed straight to GTK by deliver, while queue_key goes
 * through GDK's queue and click emits the button signals on the widget itself. Events take their
 * own reference to the window, because gdk_event_free drops one.
 */
#include "events.h"

#include <glibmm/main.h>
#include <gtkmm/window.h>

#include <utility>

#include "app/writer.h"

namespace kicklex::kit {

// The condition is tested before the clock, so one that already holds returns without turning the
// loop, and one met by the last turn still counts.
bool wait_until(const std::function<bool()>& done, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // The loop sleeps until its next event, but wakes at least every 5 ms for
  // what changes outside it (a file another process writes) and for the
  // time limit.
  auto tick = Glib::signal_timeout().connect([] { return true; }, 5);
  bool met = false;
  while (!(met = done()) && std::chrono::steady_clock::now() <= end) gtk_main_iteration();
  // Left connected, the timer would go on waking the main loop every 5 ms after the return.
  tick.disconnect();
  return met;
}

void run_main_loop_for(std::chrono::milliseconds span) {
  // A condition that never holds makes wait_until use up the whole span.
  wait_until([] { return false; }, static_cast<int>(span.count()));
}

void flush_events() {
  while (gtk_events_pending()) gtk_main_iteration();
}

bool wait_for_files() {
  const bool written = app::file_writer().wait_until_idle(std::chrono::seconds(30));
  // This comes after the wait, so that what the writer posted to the main loop by then is run too,
  // even when the time ran out.
  flush_events();
  return written;
}

bool next_frame(Gtk::Widget& widget, int timeout_ms) {
  GdkFrameClock* clock = gtk_widget_get_frame_clock(widget.gobj());
  // A widget has no frame clock until it is realized in a window.
  if (clock == nullptr) return false;
  bool painted = false;
  // Connected before the frame is asked for, so that its paint cannot be missed. The handler
  // writes to a local variable and therefore has to be disconnected before the return.
  const gulong handler =
      g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](bool* done) { *done = true; }), &painted);
  // Asking for both phases brings a frame even when nothing in the window has changed.
  gdk_frame_clock_request_phase(clock, GdkFrameClockPhase(GDK_FRAME_CLOCK_PHASE_LAYOUT | GDK_FRAME_CLOCK_PHASE_PAINT));
  wait_until([&] { return painted; }, timeout_ms);
  g_signal_handler_disconnect(clock, handler);
  return painted;
}

namespace {

// The caller owns the event returned. The window has to be realized, as its GdkWindow is used.
GdkEvent* key_event(Gtk::Window& window, guint keyval, GdkEventType type, GdkModifierType state = GdkModifierType(0)) {
  GdkEvent* event = gdk_event_new(type);
  event->key.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
  event->key.keyval = keyval;
  event->key.state = state;
  event->key.time = GDK_CURRENT_TIME;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  // The first key that gives this keyval lends its hardware code; without one the code stays 0.
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &count) &&
      count > 0)
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
  g_free(keys);
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
  return event;
}

// Takes the event over: the caller must not use or free it afterwards.
void deliver(GdkEvent* event) {
  gtk_main_do_event(event);
  gdk_event_free(event);
}

}  // namespace

void Finger::touch(GdkEventType type, double x, double y, guint32 at) {
  GdkEvent* event = gdk_event_new(type);
  event->touch.window = GDK_WINDOW(g_object_ref(window_));
  // The address of the member serves as the identity of the sequence. It has to stay the same from
  // down to up, so a Finger must not be copied or moved in between.
  event->touch.sequence = reinterpret_cast<GdkEventSequence*>(&sequence_);
  event->touch.x = x;
  event->touch.y = y;
  event->touch.time = at;
  // The first finger on the screen also stands for the pointer.
  event->touch.emulating_pointer = TRUE;
  GdkDevice* device = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  gdk_event_set_device(event, device);
  gdk_event_set_source_device(event, device);
  deliver(event);
}

void Finger::down(double x, double y, guint32 at) { touch(GDK_TOUCH_BEGIN, x, y, at); }
void Finger::move(double x, double y, guint32 at) { touch(GDK_TOUCH_UPDATE, x, y, at); }
void Finger::up(double x, double y, guint32 at) { touch(GDK_TOUCH_END, x, y, at); }

void tap(Gtk::Widget& widget) {
  // The widget's own window (an event box's may be an input-only one beside
  // the window it draws in), or else the one it draws in, whose origin is
  // elsewhere.
  GdkWindow* window = widget.get_window()->gobj();
  const Gtk::Allocation area = widget.get_allocation();
  int x = area.get_width() / 2, y = area.get_height() / 2;
  if (!widget.get_has_window()) {
    GdkWindow* own = nullptr;
    // A child window belongs to the widget when its user data points to it, which is how GTK marks
    // the windows of its widgets.
    for (GList* child = gdk_window_peek_children(window); child != nullptr && own == nullptr; child = child->next) {
      gpointer owner = nullptr;
      gdk_window_get_user_data(GDK_WINDOW(child->data), &owner);
      if (owner == widget.gobj()) own = GDK_WINDOW(child->data);
    }
    if (own != nullptr) {
      window = own;
    } else {
      // Coordinates count from the origin of the window the widget draws in. A widget of 100 by 40
      // at (20, 30) is touched at (50 + 20, 20 + 30) = (70, 50).
      x += area.get_x();
      y += area.get_y();
    }
  }
  Finger finger(window);
  const guint32 now = static_cast<guint32>(g_get_monotonic_time() / 1000);
  finger.down(x, y, now);
  // The 80 ms exist only in the time stamps; nothing waits here.
  finger.up(x, y, now + 80);
}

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
    // gdk_event_put queues a copy, so this one is freed here. The key takes effect once the main
    // loop runs.
    gdk_event_free(event);
  }
}

void click(Gtk::Widget& widget) {
  for (const auto& [type, signal] : {std::pair{GDK_BUTTON_PRESS, "button-press-event"},
                                     std::pair{GDK_BUTTON_RELEASE, "button-release-event"}}) {
    GdkEvent* event = gdk_event_new(type);
    if (GdkWindow* window = gtk_widget_get_window(widget.gobj())) event->button.window = GDK_WINDOW(g_object_ref(window));
    event->button.button = 1;
    event->button.time = static_cast<guint32>(g_get_monotonic_time() / 1000);
    event->button.x = widget.get_allocated_width() / 2.0;
    event->button.y = widget.get_allocated_height() / 2.0;
    gboolean handled = FALSE;
    // The signal is emitted on this widget alone, so an event it leaves unhandled does not travel
    // on to its parents.
    g_signal_emit_by_name(widget.gobj(), signal, event, &handled);
    gdk_event_free(event);
  }
}

}  // namespace kicklex::kit
