#pragma once

// What assistive technology (a screen reader, through the accessibility
// bus) is told about a widget, and what it is told to speak.

#include <atk/atk.h>
#include <gtkmm/widget.h>

#include <string>

namespace kicklex::ui {

// The widget's accessible name, and its role when one is given.
void describe(Gtk::Widget& widget, const std::string& name, AtkRole role = ATK_ROLE_INVALID);

// Asks a screen reader to speak `text` now, as the widget's announcement.
void announce(Gtk::Widget& widget, const std::string& text);

}  // namespace kicklex::ui
