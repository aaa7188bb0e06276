#pragma once

#include <gtkmm/box.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/grid.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>
#include <sigc++/signal.h>

#include "core/match.h"
#include "core/pitch.h"

namespace kicklex::game {

// The widgets of the main window that the pitch's layout moves and sizes.
struct PitchWidgets {
  Gtk::Window& winGame;
  Gtk::Box& boxGame;
  Gtk::Box& boxField;
  Gtk::Overlay& overGameControl;
  Gtk::Grid& gridGameControl;
  Gtk::EventBox& evntArrowLeft;
  Gtk::EventBox& evntArrowRight;
  Gtk::Image& imgArrowLeft;
  Gtk::Image& imgArrowRight;
  Gtk::Image& imgFootball;
  Gtk::Label& lblShirtA;
  Gtk::Label& lblShirtB;
  Gtk::TextView& goalA;
  Gtk::TextView& goalB;
};

// The pitch laid out for the ball's position of the match, and sized for the
// room the window gives it; above its base size what pupils read on the
// board grows with it.
class PitchLayout {
 public:
  PitchLayout(const PitchWidgets& widgets, const core::Match& match);
  PitchLayout(const PitchLayout&) = delete;
  PitchLayout& operator=(const PitchLayout&) = delete;

  // Lays the grid around the ball out for the ball's position. With
  // `move_only_game_control` only the arrow pictures' names and the grid's
  // margins change; otherwise the arrows and shirts move to their corners
  // and the arrows get their pictures.
  void move_ball(bool move_only_game_control);
  // Puts the pictures of the ball's position on the arrows.
  void change_arrows();

  // The main window's allocation: the pitch is sized anew for the room the
  // window gives the playing area, once for each new size of it.
  void fit_to_room();

  // How much larger or smaller than its base size the pitch is drawn; set at
  // each handled allocation of the playing area, never below
  // core::MIN_RESIZE_FACTOR.
  double resize_factor() const { return resize_factor_; }
  // How much what pupils read on the board grows with the pitch: 1 at a
  // resize factor of 1 or below, about the factor above it.
  double board_growth() const { return board_growth_; }
  void set_board_growth(double growth);
  // Told when the board's growth has changed.
  sigc::signal<void()>& signal_growth_changed() { return growth_changed_; }
  // The size of the playing area at the last handled allocation.
  int last_field_width() const { return last_field_width_; }
  int last_field_height() const { return last_field_height_; }

 private:
  // Shifts the grid across the pitch by its margins, in pixels.
  void move_game_control(const core::Margins& margins);
  // Attaches the arrows and the shirts to their corners of the grid.
  void reorder_widgets(core::Cell left, core::Cell right, core::Cell shirt_a, core::Cell shirt_b);
  // Sets the resize factor for a playing area of this size.
  void get_resize_factor(int field_width, int field_height);
  // Sizes the arrows, shirts, pitch box and football for the resize factor.
  void resize_game_control_widgets();
  // Sizes both goals for the resize factor.
  void resize_goals();
  // Above the base size, paints the pitch's pictures from their files at
  // the size they are shown.
  void paint_board_pictures();

  PitchWidgets widgets_;
  const core::Match& match_;
  double resize_factor_ = 1;
  double board_growth_ = 1;
  int last_field_width_ = 0, last_field_height_ = 0;
  sigc::signal<void()> growth_changed_;
};

}  // namespace kicklex::game
