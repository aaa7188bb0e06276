#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/grid.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/modelbutton.h>
#include <gtkmm/overlay.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/revealer.h>
#include <gtkmm/textview.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/window.h>

#include <map>
#include <memory>
#include <span>
#include <string>

#include "app/preferences.h"
#include "core/match.h"
#include "game/input.h"
#include "game/look.h"
#include "game/match_view.h"
#include "game/options.h"
#include "game/pitch.h"
#include "ui/binding.h"

namespace kicklex::game {

// What the main window asks of the application that keeps it: its menu
// opens the other windows, and closing it ends the program.
class MenuCommands {
 public:
  virtual void open_report() = 0;
  virtual void open_class_view() = 0;
  virtual void open_presenter() = 0;
  virtual void open_settings() = 0;
  virtual void open_editor() = 0;
  virtual void open_help() = 0;
  virtual void open_shortcuts() = 0;
  virtual void open_about() = 0;
  // Whether the program may end now: a list with unsaved changes and a
  // running match are asked about first, and what is to be kept is saved.
  virtual bool agree_to_end() = 0;
  virtual void end() = 0;

 protected:
  ~MenuCommands() = default;
};

// The main window, loaded from game.ui with one field per object of the
// definition, named like its ID: the board that shows the match, the
// teacher's input on it and the options popover that prepares the next
// match. The match is the application's; the window follows it.
class MainWindow {
 public:
  MainWindow(core::Match& match, app::Preferences& preferences, MenuCommands& commands);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  static std::span<const ui::FieldBinding<MainWindow>> fields();
  static std::span<const ui::HandlerBinding> handlers();
  // The top-level objects of game.ui that the first frame needs, and the
  // others (the options popover, its menu of recent lists and their models),
  // which are built right after it.
  static std::span<const char* const> window_objects();
  static std::span<const char* const> popover_objects();

  // Sets the theme and the board's texts up and follows the preferences;
  // once, when the program starts.
  void start();

  // Builds the popover objects unless they exist: after the first frame, or
  // at once when something needs them before it. False when game.ui does not
  // hold them: the program then ends, and the launcher says why.
  bool build_popovers();
  bool popovers_built() const { return options_ != nullptr; }
  // Why the popovers could not be built; empty while all is well.
  const std::string& start_failure() const { return start_failure_; }

  // Whether the options or another of the program's windows lie over the
  // board, which stops the match clock: the match is told.
  void follow_cover();

  // New Game: a running match is given up only when the teacher agrees;
  // then the options popover prepares the next one.
  void new_match();

  // What the phase button does: New Game, Kick-off!, Next or the second
  // half's kick-off.
  void press_phase_button();
  // W and End After This Turn: the match ends after the turn going on; false
  // when no match can end.
  bool end_after_this_turn();
  // A key pressed or let go in another of the program's windows that takes
  // the board's keys (the presenter view), as the board takes it there;
  // true when it was the board's.
  bool key_pressed_elsewhere(const GdkEventKey& event);
  bool key_released_elsewhere(const GdkEventKey& event);

  // The match on the pitch, which the window draws.
  core::Match& match() { return match_; }
  // The window's theme, header bar and full screen.
  Look& look() { return *look_; }
  // The pitch's layout and size, and the board's growth with it.
  PitchLayout& pitch() { return *pitch_; }
  // The options popover; built right after the first frame (build_popovers).
  OptionsPopover& options() { return *options_; }
  // The classes' record, which the lesson's turns go to.
  ClassRecord& class_record() { return *classes_; }
  // The window itself, over which dialogs open.
  Gtk::Window& window() { return *winGame; }

  // The object of game.ui with this ID, or null while it is not built.
  GObject* object(const char* id) const { return builder.object(id); }

 private:
  // Handlers named in game.ui.
  bool on_winGame_delete_event(Gtk::Widget* widget, GdkEventAny* event);
  void on_winGame_destroy(Gtk::Widget* widget);
  void on_winGame_size_allocate(Gtk::Widget* widget, GdkRectangle* allocation);
  bool on_winGame_key_press_event(Gtk::Widget* widget, GdkEventKey* event);
  bool on_winGame_window_state_event(Gtk::Widget* widget, GdkEventWindowState* event);
  bool on_winGame_key_release_event(Gtk::Widget* widget, GdkEventKey* event);
  void on_btnGame_clicked(Gtk::Widget* widget);
  bool on_btnGame_key_press_event(Gtk::Widget* widget, GdkEventKey* event);
  bool on_btnGame_key_release_event(Gtk::Widget* widget, GdkEventKey* event);
  void on_tglAnswer_toggled(Gtk::Widget* widget);
  void on_tglHold_toggled(Gtk::Widget* widget);
  bool on_evntArrow_button_press_event(Gtk::Widget* arrow, GdkEventButton* event);
  bool on_evntArrow_touch_event(Gtk::Widget* arrow, GdkEventTouch* event);
  void on_menuNew_clicked(Gtk::Widget* widget);
  void on_menuGameOptions_clicked(Gtk::Widget* widget);
  void on_menuReport_clicked(Gtk::Widget* widget);
  void on_menuClasses_clicked(Gtk::Widget* widget);
  void on_menuPresenter_clicked(Gtk::Widget* widget);
  void on_menuEndMatch_clicked(Gtk::Widget* widget);
  void on_btnVocabularyNew_clicked(Gtk::Widget* widget);
  void on_menuRecent_clicked(Gtk::Widget* entry);
  void on_btnListSelectAll_clicked(Gtk::Widget* widget);
  void on_btnListDeselectAll_clicked(Gtk::Widget* widget);
  void on_btnListTop_clicked(Gtk::Widget* widget);
  void on_btnListUp_clicked(Gtk::Widget* widget);
  void on_btnListDown_clicked(Gtk::Widget* widget);
  void on_btnListBottom_clicked(Gtk::Widget* widget);
  void on_treeUnits_row_activated(Gtk::Widget* widget, GtkTreePath* path, GtkTreeViewColumn* column);
  void on_entTeam_icon_press(Gtk::Widget* entry, GtkEntryIconPosition position, GdkEvent* event);
  void on_btnOptionsApply_clicked(Gtk::Widget* widget);
  void on_cmbLength_changed(Gtk::Widget* widget);
  void on_colbtnTeam_color_set(Gtk::Widget* widget);
  void on_btnSafeColors_clicked(Gtk::Widget* widget);
  void on_entClass_changed(Gtk::Widget* widget);
  void on_menuSettings_clicked(Gtk::Widget* widget);
  void on_menuEditor_clicked(Gtk::Widget* widget);
  void on_menuHelp_clicked(Gtk::Widget* widget);
  void on_menuShortcuts_clicked(Gtk::Widget* widget);
  void on_menuAbout_clicked(Gtk::Widget* widget);
  void on_menuQuit_clicked(Gtk::Widget* widget);

  // Puts the overlays in place and names the arrows for a screen reader.
  void finish_widgets();
  // Lays the board's texts out anew when their font changes.
  void follow_board_fonts();
  // Follows the preferences the board shows.
  void follow_preference(app::Preference changed);
  // End After This Turn is offered while a match runs that is neither over
  // nor ending.
  void offer_end_after_this_turn();
  // M: all sounds off for the lesson, or on again, as a screen reader hears.
  void switch_sounds();
  // The unit of each pair of the match set up, from the options' list.
  void remember_units_of_pairs();

// The objects of game.ui.
  Gtk::Window* winGame = nullptr;
  Gtk::HeaderBar* headGame = nullptr;
  Gtk::Box* boxWindow = nullptr;
  Gtk::Button* btnGame = nullptr;
  Gtk::ToggleButton *tglAnswer = nullptr, *tglHold = nullptr;
  Gtk::MenuButton* btnMenu = nullptr;
  Gtk::PopoverMenu* popMenu = nullptr;
  Gtk::ModelButton *menuNew = nullptr, *menuGameOptions = nullptr, *menuEndMatch = nullptr, *menuReport = nullptr,
                   *menuClasses = nullptr, *menuPresenter = nullptr, *menuSettings = nullptr, *menuEditor = nullptr, *menuHelp = nullptr, *menuShortcuts = nullptr,
                   *menuAbout = nullptr, *menuQuit = nullptr;
  Gtk::Overlay *overHeaderBar = nullptr, *overGameControl = nullptr;
  Gtk::Label *lblGame = nullptr, *lblGoal = nullptr, *lblScore = nullptr;
  Gtk::Label *lblScoreA = nullptr, *lblScoreB = nullptr;
  Gtk::Image *imgScoreA = nullptr, *imgScoreB = nullptr;
  Gtk::Label *lblVocabularyTop = nullptr, *lblVocabularyBottom = nullptr;
  Gtk::Label *lblNumberTop = nullptr, *lblNumberBottom = nullptr;
  Gtk::Box *boxVocabularyTop = nullptr, *boxVocabularyBottom = nullptr;
  Gtk::Label *lblAnswerTop = nullptr, *lblAnswerBottom = nullptr;
  Gtk::Box *boxGame = nullptr, *boxField = nullptr;
  Gtk::TextView *goalA = nullptr, *goalB = nullptr;
  Gtk::Grid* gridGameControl = nullptr;
  Gtk::EventBox *evntArrowLeft = nullptr, *evntArrowRight = nullptr;
  Gtk::Image *imgArrowLeft = nullptr, *imgArrowRight = nullptr, *imgFootball = nullptr;
  Gtk::Label *lblShirtA = nullptr, *lblShirtB = nullptr;
  Gtk::Label* lblLeft = nullptr;
  Gtk::Revealer* revBreak = nullptr;
  Gtk::Box* boxBreak = nullptr;
  Gtk::Label *lblBreakTitle = nullptr, *lblBreakScore = nullptr, *lblBreakWords = nullptr, *lblBreakRun = nullptr;
  Gtk::Button *btnBreakReport = nullptr, *btnBreakNext = nullptr;

  ui::Builder builder;
  core::Match& match_;
  app::Preferences& preferences_;
  MenuCommands& commands_;
  std::string start_failure_;
  std::map<std::pair<std::string, std::string>, std::string> units_of_pairs_;
  sigc::connection match_followed_, preferences_followed_, cover_followed_;
  std::unique_ptr<ClassRecord> classes_;
  std::unique_ptr<OptionsPopover> options_;
  std::unique_ptr<PitchLayout> pitch_;
  std::unique_ptr<Look> look_;
  std::unique_ptr<TeacherInput> input_;
  std::unique_ptr<MatchView> view_;
};

}  // namespace kicklex::game
