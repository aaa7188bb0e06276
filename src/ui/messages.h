#pragma once

#include <gtkmm/window.h>

#include <string>

namespace kicklex::ui {

// A modal error message with a Close button, over `parent` or on its own,
// that returns once the user has closed it.
void show_error(Gtk::Window* parent, const std::string& text, const std::string& secondary_text = {});

// A modal question over `parent` with the buttons "Back" and `action_label`
// (marked as destructive). True only when the action was chosen: "Back",
// Escape and closing the question all count as Back.
bool ask_destructive(Gtk::Window& parent, const std::string& text, const std::string& action_label);

// The same with `other_label` in place of "Back" and the action suggested.
bool ask_suggested(Gtk::Window& parent, const std::string& text, const std::string& other_label,
                   const std::string& action_label);

}  // namespace kicklex::ui
