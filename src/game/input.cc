#include "game/input.h"

namespace kicklex::game {

TeacherInput::TeacherInput(const InputWidgets& widgets, core::Match& match, const app::Preferences& preferences,
                           Window window)
    : widgets_(widgets), match_(match), preferences_(preferences), window_(std::move(window)) {
  // A quick sideways stroke across the pitch moves the ball its way, once
  // the vocable is shown (a move at another time is the match's to refuse).
  swipe_ = Gtk::GestureSwipe::create(widgets_.playing_area);
  swipe_->signal_swipe().connect([this](double velocity_x, double velocity_y) {
    if (const auto direction = core::swipe_direction(velocity_x, velocity_y)) match_.move_ball(*direction);
  });
  // Whether the menu is open, for the remote's keys, which leave it alone.
  widgets_.popMenu.signal_show().connect([this] { menu_open_ = true; });
  widgets_.popMenu.signal_hide().connect([this] { menu_open_ = false; });
}

// A key without a modifier, typed neither into a text entry nor into the
// options popover, is one for the board.
bool TeacherInput::for_the_board(const GdkEventKey& event) const {
  if ((event.state & gtk_accelerator_get_default_mod_mask()) != 0 || window_.options_open()) return false;
  const Gtk::Widget* focus = widgets_.winGame.get_focus();
  return focus == nullptr || !GTK_IS_EDITABLE(focus->gobj());
}

// A, P, S, W (the whistle) and M (the sounds) in the main window, without a
// modifier and never taken from a text entry or from the options popover.
bool TeacherInput::key_pressed(const GdkEventKey& event) {
  // A remote's key acts when it is let go; its press goes nowhere else.
  if (remote_key(event) != RemoteKey::none) return true;
  if (!for_the_board(event)) return false;
  switch (event.keyval) {
    case GDK_KEY_a:
    case GDK_KEY_A:
      return match_.show_answer(!match_.answer_shown());
    case GDK_KEY_p:
    case GDK_KEY_P:
      // The count, or in a match of minutes the match clock while a vocable
      // is on show.
      return match_.hold(!match_.held());
    case GDK_KEY_s:
    case GDK_KEY_S:
      return match_.skip();
    case GDK_KEY_w:
    case GDK_KEY_W:
      return window_.end_after_this_turn();
    case GDK_KEY_m:
    case GDK_KEY_M:
      window_.switch_sounds();
      return true;
    default:
      return false;
  }
}

// A presenter remote sends B, "." or F5 for its main button and Page Up and
// Page Down for its two others; a key does nothing with a modifier, from a
// text entry or while a popover is open (a dialog has the keys itself). The
// main button, and Page Down outside the answer phase, press the phase
// button while it reads Kick-off! or Next, never New Game; in the answer
// phase Page Up and Page Down move the ball as Left and Right do, when the
// arrow keys may.
TeacherInput::RemoteKey TeacherInput::remote_key(const GdkEventKey& event) const {
  if (!for_the_board(event) || menu_open_) return RemoteKey::none;
  const bool answer = match_.phase() == core::Phase::answer;
  switch (event.keyval) {
    case GDK_KEY_Page_Up:
    case GDK_KEY_Page_Down:
      if (answer)
        return !preferences_.keyboard()          ? RemoteKey::none
               : event.keyval == GDK_KEY_Page_Up ? RemoteKey::ball_left
                                                 : RemoteKey::ball_right;
      if (event.keyval == GDK_KEY_Page_Up) return RemoteKey::none;
      [[fallthrough]];
    case GDK_KEY_b:
    case GDK_KEY_B:
    case GDK_KEY_period:
    case GDK_KEY_F5:
      // The phase button waits during the countdown.
      return match_.running() && match_.phase() != core::Phase::countdown ? RemoteKey::phase_button
                                                                           : RemoteKey::none;
    default:
      return RemoteKey::none;
  }
}

// A remote's key acts as it is let go, as the arrow keys do: a key held down
// repeats only its press, and acts once.
bool TeacherInput::key_released(const GdkEventKey& event) {
  switch (remote_key(event)) {
    case RemoteKey::none:
      return false;
    case RemoteKey::phase_button:
      window_.press_phase_button();
      break;
    case RemoteKey::ball_left:
      match_.move_ball(core::Direction::left);
      break;
    case RemoteKey::ball_right:
      match_.move_ball(core::Direction::right);
      break;
  }
  return true;
}

bool TeacherInput::arrow_keys_steer(const GdkEventKey& event) const {
  return preferences_.keyboard() && match_.turn_going_on() &&
         (event.keyval == GDK_KEY_Left || event.keyval == GDK_KEY_Right);
}

// Left and Right pressed on a focused button would move the focus to the
// next button, and their release would never reach the phase button: while
// the keys steer the ball, their presses stop here.
bool TeacherInput::phase_button_key_pressed(const GdkEventKey& event) { return arrow_keys_steer(event); }

bool TeacherInput::phase_button_key_released(const GdkEventKey& event) {
  if (!arrow_keys_steer(event)) return false;
  match_.move_ball(event.keyval == GDK_KEY_Left ? core::Direction::left : core::Direction::right);
  return false;
}

void TeacherInput::arrow_pressed(const Gtk::Widget& arrow) {
  match_.move_ball(&arrow == &widgets_.evntArrowLeft ? core::Direction::left : core::Direction::right);
}

// A finger on an arrow moves the ball once, as it touches the board; the
// rest of the touch, and the pointer the touch would also stand for, count
// no more.
bool TeacherInput::arrow_touched(const Gtk::Widget& arrow, const GdkEventTouch& event) {
  if (event.type == GDK_TOUCH_BEGIN) arrow_pressed(arrow);
  return true;
}

}  // namespace kicklex::game
