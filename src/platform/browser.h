#pragma once

#include <gtkmm/window.h>

#include <string>

namespace kicklex::platform {

// Opens a web address with the desktop's default handler. Returns at once,
// false when the desktop has no handler that could be started.
bool open_uri(Gtk::Window& parent, const std::string& uri);

}  // namespace kicklex::platform
