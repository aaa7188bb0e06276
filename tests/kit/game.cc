/*
 * Sets up and plays matches through the real main window, and finds that window's objects for the
 * tests. The path to a match goes from the popover's widgets through teams_and_players into a
 * MatchSetup, which gets its vocables and is moved into the match. Turns are then played by
 * calling the match directly, so its phase decides which call may come next.
 */
#include "game.h"

#include <cxxabi.h>
#include <glibmm/wrap.h>
#include <gtkmm/entry.h>
#include <gtkmm/window.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace kicklex::kit {

namespace {

// __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the raw
// type name is used.
std::string readable(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
  return status == 0 && name ? name.get() : type.name();
}

}  // namespace

Glib::RefPtr<game::Game> new_game() {
  return Glib::RefPtr<game::Game>(new game::Game(app::preferences, Gio::APPLICATION_NON_UNIQUE));
}

namespace detail {

Glib::ObjectBase& found(GObject* object, const char* id) {
  if (object == nullptr)
    throw std::logic_error(std::string("the window's definition has no object \"") + id + "\", or it is not built yet");
  // With `false` no extra reference is taken: the caller borrows the object.
  return *Glib::wrap_auto(object, false);
}

void wrong_kind(const char* id, const Glib::ObjectBase& found, const std::type_info& asked) {
  throw std::logic_error(std::string("the object \"") + id + "\" of the window's definition is a " +
                         G_OBJECT_TYPE_NAME(const_cast<GObject*>(found.gobj())) + ", not a " + readable(asked));
}

}  // namespace detail

void start_match(game::Game& app, std::vector<core::VocablePair> pairs) {
  // The entries for the teams do not exist before the popovers are built, and looking them up
  // would throw.
  app.main_window().build_popovers();
  kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Lions");
  kit::widget<Gtk::Entry>(app, "entTeamB").set_text("Tigers");
  set_up_match(app, std::move(pairs));
}

void set_up_match(game::Game& app, std::vector<core::VocablePair> pairs) {
  core::MatchSetup setup = app.main_window().options().teams_and_players();
  setup.voc_active = std::move(pairs);
  app.match().set_up(std::move(setup));
}

void score_goal(game::Game& app, core::Direction toward) {
  core::Match& match = app.match();
  match.start_turn(1, core::Selection::source);
  match.skip();
  while (match.phase() == core::Phase::answer) match.move_ball(toward);
}

std::size_t about_dialogs_shown() {
  std::size_t shown = 0;
  for (Gtk::Window* window : Gtk::Window::list_toplevels())
    if (GTK_IS_ABOUT_DIALOG(window->gobj()) && window->get_visible()) ++shown;
  return shown;
}

bool settings_window_built_ahead() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    const char* id = gtk_buildable_get_name(GTK_BUILDABLE(window->gobj()));
    // A window without a builder name gives null, which must not reach the comparison. An
    // unrealized window has not been shown yet.
    if (id != nullptr && id == std::string_view("winSettings") && !window->get_realized()) return true;
  }
  return false;
}

bool start_up_work_done(game::Game& app) {
  return app.main_window().popovers_built() && settings_window_built_ahead();
}

void drive_ball_to(core::Match& match, int position) {
  if (match.phase() != core::Phase::answer) {
    match.start_turn(1, core::Selection::source);
    match.skip();
  }
  // The direction is chosen anew at each step: from -1 to 1 the ball moves right twice.
  while (match.ballpos() != position)
    match.move_ball(match.ballpos() < position ? core::Direction::right : core::Direction::left);
}

}  // namespace kicklex::kit
