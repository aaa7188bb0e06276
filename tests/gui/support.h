#pragma once

// Support for tests that drive the real windows in this process, under Xvfb.

#include <glibmm/refptr.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "../files.h"
#include "core/vocabulary.h"

namespace Gtk {
class Widget;
class Window;
}  // namespace Gtk

namespace kicklex::game {
class Game;
}

namespace kicklex::test {

// The folders the test process was given (a temporary home and XDG folders).
struct TestFolders {
  std::string home;
  std::string browser_record;  // the fake browser writes each address here
};
const TestFolders& folders();

// How the next modal dialog is to be answered.
struct Answer {
  enum class Kind { click, escape, close } kind;
  int response = GTK_RESPONSE_NONE;  // for click: the button of this response
  std::string file;                  // for a file dialog: the file chosen first

  static Answer click(int response) { return {Kind::click, response, {}}; }
  static Answer escape() { return {Kind::escape, GTK_RESPONSE_NONE, {}}; }
  static Answer close() { return {Kind::close, GTK_RESPONSE_NONE, {}}; }
  // Chooses the file in a file dialog, then accepts it.
  static Answer choose(const std::string& file) { return {Kind::click, GTK_RESPONSE_ACCEPT, file}; }
};

// What the answered dialog showed.
struct SeenDialog {
  bool seen = false;
  std::string text, secondary_text, title;
  GtkWindow* transient_for = nullptr;
  GtkMessageType message_type = GTK_MESSAGE_OTHER;
  struct Button {
    std::string label;
    int response;
    bool destructive;
  };
  std::vector<Button> buttons;  // in the order they stand in the dialog
};

// Watches for the next dialog that appears and answers it as a user would,
// so that the program's own nested loop runs and returns. Construct it before
// the action that opens the dialog.
class DialogAnswerer {
 public:
  explicit DialogAnswerer(Answer answer);
  // Answers the dialogs that appear one after the other, in turn.
  explicit DialogAnswerer(std::vector<Answer> answers);
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  // The first dialog answered, and all of them in order.
  const SeenDialog& seen() const { return seen_; }
  const std::vector<SeenDialog>& seen_all() const { return seen_all_; }

 private:
  static gboolean poll(gpointer self);
  Answer answer_;
  std::vector<Answer> following_;
  SeenDialog seen_;
  std::vector<SeenDialog> seen_all_;
  guint source_ = 0;
  std::vector<GtkWindow*> present_before_;
  // The file chooser last given the answer's file, and when.
  GtkWindow* chooser_ = nullptr;
  std::chrono::steady_clock::time_point chosen_at_;
};

// Lets the main loop run until `done` holds or the time is up; returns `done`.
bool wait_until(const std::function<bool()>& done, int timeout_ms = 5000);

// Runs pending events.
void flush_events();

// A key typed on a window, pressed and let go, as GTK receives it from the
// display: it goes to the window's accelerators and to the widget that has
// the focus.
void type_key(Gtk::Window& window, guint keyval, GdkModifierType state = GdkModifierType(0));
// Only the release of a key, on its own.
void release_key(Gtk::Window& window, guint keyval);
// A key typed on a window, put into GDK's queue of events as the display
// puts it, so that it passes the program's event handler.
void queue_key(Gtk::Window& window, guint keyval);

// Lets the window of a widget lay itself out and paint once.
void wait_for_layout(Gtk::Widget& widget);

// The colour (0xrrggbb) at the middle of a widget once laid out.
guint32 middle_colour(Gtk::Widget& widget);

// A new application object as the launcher builds it, but not unique, so
// that tests never meet another program.
Glib::RefPtr<game::Game> new_game();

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

// Forgets the state a match leaves in the game's module: the teams, the
// draw, the pairs and units, the absent numbers, the list of the popover and
// the ball. The next test starts as the program does.
void forget_match_state();

// What Apply in the options popover does before it sets the match up: the
// Lions against the Tigers with these pairs.
void start_match(game::Game& app, std::vector<core::VocablePair> pairs = {{"the ball", "der Ball"}});

}  // namespace kicklex::test
