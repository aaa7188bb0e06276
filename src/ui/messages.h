#pragma once

#include <gtkmm/window.h>

#include <functional>
#include <string>

#include "app/preferences.h"

namespace kicklex::ui {

// A modal error message with a Close button, over `parent` or on its own,
// that returns once the user has closed it.
void show_error(Gtk::Window* parent, const std::string& text, const std::string& secondary_text = {});

// A modal question over `parent` with the buttons "Back" and `action_label`
// (marked as destructive). True only when the action was chosen: "Back",
// Escape and closing the question all count as Back.
bool ask_destructive(Gtk::Window& parent, const std::string& text, const std::string& action_label);

// What a question was answered with: its action, the other button, or
// neither (Escape, or the question closed).
enum class Choice { action, other, none };

// A modal question over `parent` with the buttons `other_label` and
// `action_label` (suggested) that returns at once; `answered` gets the
// answer. Nothing waits in a loop of its own meanwhile.
void ask_suggested(Gtk::Window& parent, const std::string& text, const std::string& other_label,
                   const std::string& action_label, std::function<void(Choice)> answered);

// The application's active window, if there is one: for a message that
// comes after the window that asked for it may have gone.
Gtk::Window* active_window();

// Says in an error dialog over `parent` (or on its own) that config.ini could
// not be written for lack of permission; nothing for any other result. The
// preferences in memory keep their values in any case.
void report_config_refusal(app::SaveResult result, Gtk::Window* parent);

}  // namespace kicklex::ui
