#pragma once

#include <gtkmm/window.h>

#include <functional>

namespace kicklex::platform {

// For the start-up benchmark: when KICKLEX_FIRST_FRAME is set, the monotonic
// time (in microseconds) of the window's first painted frame is printed on
// standard output and `finish` is called. Otherwise nothing happens.
void report_first_frame_if_asked(Gtk::Window& window, std::function<void()> finish);

}  // namespace kicklex::platform
