#pragma once

// Driving the main loop from outside it: waiting, frames, keys and touches.

#include <gtk/gtk.h>

#include <chrono>
#include <functional>

namespace Gtk {
class Widget;
class Window;
}  // namespace Gtk

namespace kicklex::kit {

// Lets the main loop run until `done` holds or the time is up; returns `done`.
bool wait_until(const std::function<bool()>& done, int timeout_ms = 5000);

// The main loop run for a while, as the window is left alone until the user
// acts.
void run_main_loop_for(std::chrono::milliseconds span);

// Runs pending events.
void flush_events();

// Waits until the background writer has written what it was given (false
// when it took more than half a minute), then runs what it told the main
// loop.
bool wait_for_files();

// One frame of the widget's window laid out and painted; false when the
// window is not on show or the time is up.
bool next_frame(Gtk::Widget& widget, int timeout_ms = 5000);

// A key typed on a window, pressed and let go, as GTK receives it from the
// display: it goes to the window's accelerators and to the widget that has
// the focus.
void type_key(Gtk::Window& window, guint keyval, GdkModifierType state = GdkModifierType(0));
// Only the press of a key, or only its release, on its own.
void press_key(Gtk::Window& window, guint keyval);
void release_key(Gtk::Window& window, guint keyval);
// A key typed on a window, put into GDK's queue of events as the display
// puts it, so that it passes the program's event handler.
void queue_key(Gtk::Window& window, guint keyval);

// A finger on a touch screen, as the display reports it: each touch event
// of one sequence goes to the GDK window under it (`window`, in whose
// coordinates x and y are), stamped with the time `at` in ms.
class Finger {
 public:
  explicit Finger(GdkWindow* window) : window_(window) {}
  void down(double x, double y, guint32 at);
  void move(double x, double y, guint32 at);
  void up(double x, double y, guint32 at);

 private:
  void touch(GdkEventType type, double x, double y, guint32 at);
  GdkWindow* window_;
  // Each finger its own sequence, as each touch of a screen has.
  int sequence_ = 0;
};

// A tap on a widget: a finger down and up at its middle.
void tap(Gtk::Widget& widget);

// A click of the first mouse button on a widget, pressed and let go, as
// its button-press and button-release handlers receive it.
void click(Gtk::Widget& widget);

}  // namespace kicklex::kit
