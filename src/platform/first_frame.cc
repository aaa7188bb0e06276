/*
 * When the environment variable is set, follows the window from its realization to its first
 * after-paint signal, then prints the time and calls the caller's function. One Watch on the heap
 * passes through both handlers, and the last one deletes it.
 */
#include "platform/first_frame.h"

#include <cstdio>
#include <cstdlib>

namespace kicklex::platform {

namespace {

struct Watch {
  std::function<void()> finish;
  gulong handler = 0;
};

void after_paint(GdkFrameClock* clock, gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  std::printf("first-frame %lld\n", static_cast<long long>(g_get_monotonic_time()));
  std::fflush(stdout);
  // Disconnected before the watch is deleted, or the next frame would arrive with a dangling
  // pointer.
  g_signal_handler_disconnect(clock, watch->handler);
  watch->finish();
  delete watch;
}

void on_realized(GtkWidget* widget, gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  // A widget has its frame clock only once it is realized.
  GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
  watch->handler = g_signal_connect(clock, "after-paint", G_CALLBACK(after_paint), watch);
}

}  // namespace

void report_first_frame_if_asked(Gtk::Window& window, std::function<void()> finish) {
  if (std::getenv("KICKLEX_FIRST_FRAME") == nullptr) return;
  auto* watch = new Watch{std::move(finish)};
  GtkWidget* widget = GTK_WIDGET(window.gobj());
  if (gtk_widget_get_realized(widget))
    on_realized(widget, watch);
  else
    g_signal_connect(widget, "realize", G_CALLBACK(on_realized), watch);
}

}  // namespace kicklex::platform
