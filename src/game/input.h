#pragma once

#include <gtkmm/eventbox.h>
#include <gtkmm/gestureswipe.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/window.h>

#include <functional>

#include "app/preferences.h"
#include "core/match.h"

namespace kicklex::game {

// The widgets of the main window that the teacher's input comes from.
struct InputWidgets {
  Gtk::Window& winGame;
  Gtk::EventBox& evntArrowLeft;
  // The room of the pitch, across which a finger swipes.
  Gtk::Widget& playing_area;
  Gtk::PopoverMenu& popMenu;
};

// The teacher's input on the board: the keys A, P, S, W and M, the arrow keys,
// a presenter remote's keys, a click or a tap on an arrow and a swipe across
// the pitch, each as the match's move. The phase button's own press and an
// open popover are the window's, which it is given.
class TeacherInput {
 public:
  struct Window {
    // Whether the options popover is open, which takes the keys itself.
    std::function<bool()> options_open;
    // Presses the phase button.
    std::function<void()> press_phase_button;
    // Ends the match after the turn going on, as the menu's entry does;
    // false when no match can end.
    std::function<bool()> end_after_this_turn;
    // Turns all sounds off for the lesson, or on again.
    std::function<void()> switch_sounds;
  };
  TeacherInput(const InputWidgets& widgets, core::Match& match, const app::Preferences& preferences, Window window);
  TeacherInput(const TeacherInput&) = delete;
  TeacherInput& operator=(const TeacherInput&) = delete;

  // A key pressed or let go in the main window; true when it was the board's.
  bool key_pressed(const GdkEventKey& event);
  bool key_released(const GdkEventKey& event);
  // A key pressed or let go on the focused phase button.
  bool phase_button_key_pressed(const GdkEventKey& event);
  bool phase_button_key_released(const GdkEventKey& event);
  // A click on an arrow, or a finger on it.
  void arrow_pressed(const Gtk::Widget& arrow);
  bool arrow_touched(const Gtk::Widget& arrow, const GdkEventTouch& event);

 private:
  // Whether a key is one for the board rather than for a text entry, the
  // options or a shortcut.
  bool for_the_board(const GdkEventKey& event) const;
  // What a presenter remote's key does now.
  enum class RemoteKey { none, phase_button, ball_left, ball_right };
  RemoteKey remote_key(const GdkEventKey& event) const;
  // Whether Left and Right steer the ball now: from the draw on, until a
  // goal.
  bool arrow_keys_steer(const GdkEventKey& event) const;

  InputWidgets widgets_;
  core::Match& match_;
  const app::Preferences& preferences_;
  Window window_;
  Glib::RefPtr<Gtk::GestureSwipe> swipe_;
  bool menu_open_ = false;
};

}  // namespace kicklex::game
