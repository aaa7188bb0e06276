#pragma once

#include <gtkmm/window.h>

#include <string>

namespace kicklex::ui {

// A modal error message with a Close button, over `parent` or on its own,
// that returns once the user has closed it.
void show_error(Gtk::Window* parent, const std::string& text, const std::string& secondary_text = {});

}  // namespace kicklex::ui
