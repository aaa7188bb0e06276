#pragma once

// The main window as tests, benchmarks and tools reach it: a new
// application object, and the window's objects read by their ID.

#include <glibmm/objectbase.h>
#include <glibmm/refptr.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "core/match.h"
#include "game/game.h"

namespace kicklex::kit {

// A new application object as the launcher builds it, but not unique, so
// that a run never meets another program.
Glib::RefPtr<game::Game> new_game();

namespace detail {
// The object a window's definition built with this ID; an error when there
// is none.
Glib::ObjectBase& found(GObject* object, const char* id);
[[noreturn]] void wrong_kind(const char* id, const Glib::ObjectBase& found, const std::type_info& asked);
}  // namespace detail

// The object with this ID of a window's definition (the main window's
// game.ui, or a window such as the settings window that offers its objects
// by ID), of the kind `T` (a widget, or a model such as Gtk::ListStore). A
// missing ID or one of another kind is an error (std::logic_error) that
// names the ID: it fails the running test.
template <class T, class Window>
T& widget(const Window& window, const char* id) {
  Glib::ObjectBase& found = detail::found(window.object(id), id);
  if (auto* typed = dynamic_cast<T*>(&found)) return *typed;
  detail::wrong_kind(id, found, typeid(T));
}

// The object with this ID of the application's main window.
template <class T>
T& widget(game::Game& app, const char* id) {
  return widget<T>(app.main_window(), id);
}

// How many about dialogs are on show.
std::size_t about_dialogs_shown();

// Whether a settings window is built ahead of its click, waiting unshown.
bool settings_window_built_ahead();
// Whether what the start leaves for the idle time is done: the popovers
// built and the next settings window with them.
bool start_up_work_done(game::Game& app);

// The ball driven to `position` on the pitch as the teacher drives it: a
// turn's vocable shown first where none is, then the ball moved a step at a
// time.
void drive_ball_to(core::Match& match, int position);

// What Apply in the options popover does before it sets the match up: the
// Lions against the Tigers with these pairs.
void start_match(game::Game& app, std::vector<core::VocablePair> pairs = {{"the ball", "der Ball"}});

// The match set up with the teams and players as the popover gives them and
// these pairs.
void set_up_match(game::Game& app, std::vector<core::VocablePair> pairs = {{"the ball", "der Ball"}});

// Plays a turn to its vocable and drives the ball to the end `toward` until
// it scores there.
void score_goal(game::Game& app, core::Direction toward);

}  // namespace kicklex::kit
