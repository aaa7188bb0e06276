#pragma once

#include <gtkmm/button.h>
#include <gtkmm/infobar.h>
#include <gtkmm/label.h>
#include <gtkmm/togglebutton.h>
#include <gdkmm/monitor.h>
#include <gtkmm/window.h>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/match.h"
#include "ui/binding.h"
#include "ui/ticker.h"

namespace kicklex::presenter {

// What the teacher's view asks of the board: its window, which goes full
// screen on the projector, and what its phase button, its menu's End After
// This Turn and its keys do, so that both windows do the same.
struct Board {
  Gtk::Window& window;
  std::function<void()> press_phase_button;
  std::function<bool()> end_after_this_turn;
  // A key pressed or let go in the teacher's view, as the board takes it;
  // true when it was the board's.
  std::function<bool(const GdkEventKey&)> key_pressed, key_released;
  // Of the match's pairs, those the class's memory has due today; none
  // without a class.
  std::function<std::vector<core::VocablePair>()> due_words;
};

// Controller of the presenter view, built from presenter.ui: the teacher's
// own window, which follows the match as the board does. It shows the
// vocable and its answer from the draw on, the shirt number, the count, the
// score, what is left of the match, the words missed so far and whether the
// word is due again for the class, with the board's controls. With a second
// screen it goes on the teacher's screen and puts the board full screen on
// the projector; with one it says that the class can see it. Closing it
// hides it; the match goes on.
class Presenter {
 public:
  Presenter(core::Match& match, Board board);
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  ~Presenter();

  static std::span<const ui::FieldBinding<Presenter>> fields();
  static std::span<const ui::HandlerBinding> handlers();

  // Shows the window on the teacher's screen, or brings it to the front.
  void show();
  bool is_visible() const;
  Gtk::Window& window() { return *winPresenter; }

  // The object of presenter.ui with this ID.
  GObject* object(const char* id) const { return builder.object(id); }

 private:
  bool on_winPresenter_delete_event(Gtk::Widget* widget, GdkEventAny* event);
  bool on_winPresenter_key_press_event(Gtk::Widget* widget, GdkEventKey* event);
  bool on_winPresenter_key_release_event(Gtk::Widget* widget, GdkEventKey* event);
  void on_btnPresenterGame_clicked(Gtk::Widget* widget);
  void on_btnPresenterArrow_clicked(Gtk::Widget* arrow);
  void on_tglPresenterAnswer_toggled(Gtk::Widget* widget);
  void on_tglPresenterHold_toggled(Gtk::Widget* widget);
  void on_btnPresenterSkip_clicked(Gtk::Widget* widget);
  void on_btnPresenterEnd_clicked(Gtk::Widget* widget);
  void on_btnPresenterSwap_clicked(Gtk::Widget* widget);

  void follow(core::Change change);
  // Everything the window shows, from the match as it stands.
  void draw();
  void draw_turn();
  void draw_controls();
  // The screens as they are now: the window on the teacher's, the board full
  // screen on the projector; with one screen, the notice, and the board's
  // window given back. A view not on show only gives the board back.
  void place(bool view_shown);
  // The view maximised on the teacher's screen, the board full screen on
  // the projector, as chosen.
  void put_windows();
  // The class's words due today, for the match set up.
  void read_due_words();
  // Whether the pair of the turn is due again for the class: due today and
  // not asked before in this match.
  bool due_again(const core::VocablePair& pair) const;

  // The objects of presenter.ui.
  Gtk::Window* winPresenter = nullptr;
  Gtk::InfoBar* barPresenterOneScreen = nullptr;
  Gtk::Label *lblPresenterOneScreen = nullptr, *lblPresenterScore = nullptr, *lblPresenterLeft = nullptr;
  Gtk::Label *lblPresenterShirt = nullptr, *lblPresenterCount = nullptr, *lblPresenterBoard = nullptr;
  Gtk::Label *lblPresenterVocable = nullptr, *lblPresenterAnswer = nullptr, *lblPresenterDue = nullptr;
  Gtk::Label* lblPresenterMissed = nullptr;
  Gtk::Button *btnPresenterLeft = nullptr, *btnPresenterGame = nullptr, *btnPresenterRight = nullptr;
  Gtk::ToggleButton *tglPresenterAnswer = nullptr, *tglPresenterHold = nullptr;
  Gtk::Button *btnPresenterSkip = nullptr, *btnPresenterEnd = nullptr, *btnPresenterSwap = nullptr;

  ui::Builder builder;
  core::Match& match_;
  Board board_;
  // The class's words due today, of the match's pairs.
  std::set<std::pair<std::string, std::string>> due_;
  // The screens chosen, kept while both are there (the teacher may have
  // swapped them).
  Glib::RefPtr<Gdk::Monitor> projector_, teacher_;
  // Whether this window put the board in full screen, to give it back when
  // the second screen goes, and whether it maximised itself.
  bool board_put_full_screen_ = false, maximised_ = false;
  // What is left of a match of minutes, each second while its clock runs.
  ui::ClockFollower clock_;
  sigc::connection match_followed_, placing_;
  gulong monitor_added_ = 0, monitor_removed_ = 0;
};

}  // namespace kicklex::presenter
