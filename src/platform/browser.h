#pragma once

#include <gtkmm/window.h>

#include <string>

namespace kicklex::platform {

// Opens a web address with the desktop's default handler. Returns at once;
// whether a browser could be started is not reported.
void open_uri(Gtk::Window& parent, const std::string& uri);

}  // namespace kicklex::platform
