#pragma once

// Support for tests that drive the real windows in this process, under Xvfb.

#include <glibmm/refptr.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "../files.h"
#include "core/match.h"
#include "core/vocabulary.h"
#include "kit/dialogs.h"
#include "kit/events.h"
#include "kit/game.h"

namespace Gtk {
class ListStore;
class Widget;
}  // namespace Gtk

namespace kicklex::test {

// The folders the test process was given (a temporary home and XDG folders).
struct TestFolders {
  std::string home;
  std::string browser_record;  // the fake browser writes each address here
};
const TestFolders& folders();

// The kit's dialog answer, waiting, frames and keys under the tests' names.
using kit::Answer;
using kit::DialogAnswerer;
using kit::flush_events;
using kit::new_game;
using kit::queue_key;
using kit::release_key;
using kit::SeenDialog;
using kit::type_key;
using kit::wait_until;

// Lets the window of a widget lay itself out and paint once.
inline void wait_for_layout(Gtk::Widget& widget) { kit::next_frame(widget); }

// Gives a window a size and waits for it to be laid out in it.
void resize(Gtk::Window& window, int width, int height);

// The height of the text a label draws, in pixels.
int drawn_text_height(Gtk::Label& label);

// The colour (0xrrggbb) at the middle of a widget once laid out.
guint32 middle_color(Gtk::Widget& widget);
// The share of the widget's pixels drawn in the colour 0xrrggbb, from 0 to 1.
double color_share(Gtk::Widget& widget, guint32 color);

// A picture of the whole display (every monitor of it) as a PNG file, to
// look at.
void save_screen(const std::string& picture);

// The rows of a list store, each as its columns' texts joined by "|".
std::vector<std::string> rows_of(Gtk::ListStore& list);

// Ends an application object of a test, as the end of the process would:
// its windows let go of it, and it goes with the last reference.
void release_game(Glib::RefPtr<game::Game>& app);

// Runs the application as the launcher does: `script` runs in its main loop
// once the window is up; the loop ends when the program quits by itself, or
// after the script has run and the test ends it. Returns true when the
// program quit by itself.
bool run_game(const Glib::RefPtr<game::Game>& app, const std::function<void()>& script);

// Runs a new application with `script` and releases it afterwards.
void with_game(const std::function<void(game::Game&)>& script);

// Changes the program's preferences as a config.ini would give them, texts
// that name no choice included.
void store_preferences(const std::function<void(core::Preferences&)>& change);

// Chooses Help and returns the file the fake browser was asked to open
// (empty when it was asked nothing).
std::string file_opened_by_help(game::Game& app);

using kit::score_goal;
using kit::set_up_match;
using kit::start_match;

}  // namespace kicklex::test
