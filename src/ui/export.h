#pragma once

// Exporting a window's table as a CSV file: the save dialog, and the
// writing in the background with a word in the window of where it went.

#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <string>

namespace kicklex::ui {

// Asks where the file goes, proposing `name` in `folder` where that folder
// exists; empty when the teacher cancels.
std::string ask_export_path(Gtk::Window& parent, const std::string& title, const std::string& folder,
                            const std::string& name);

// Writes `text` to `path` through the background writer. Once it is written
// `saved` says where; a failure is told over `window` while it is on show,
// as `failed` with the file's name for its "{}". The window may be closed
// meanwhile.
void write_export(Gtk::Window& window, Gtk::Label& saved, const std::string& path, std::string text,
                  const std::string& failed);

}  // namespace kicklex::ui
