#pragma once

#include <giomm/application.h>
#include <gtkmm/application.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/colorbutton.h>
#include <gtkmm/combobox.h>
#include <gtkmm/entry.h>
#include <gtkmm/entrycompletion.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/grid.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/liststore.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/modelbutton.h>
#include <gtkmm/overlay.h>
#include <gtkmm/popover.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/textview.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/treeview.h>
#include <gtkmm/window.h>

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/preferences.h"
#include "core/match.h"
#include "core/pitch.h"
#include "core/vocabulary.h"
#include "game/input.h"
#include "game/look.h"
#include "game/match_view.h"
#include "game/options.h"
#include "game/pitch.h"
#include "game/team.h"
#include "ui/binding.h"
#include "ui/ticker.h"

namespace kicklex::about {
class About;
}
namespace kicklex::settings {
class Settings;
}
namespace kicklex::editor {
class Editor;
}
namespace kicklex::shortcuts {
class Shortcuts;
}
namespace kicklex::report {
class ReportWindow;
}

namespace kicklex::game {

// The application object: it owns the main window loaded from game.ui, with
// one field per object of the definition, named like its ID.
class Game : public Gtk::Application {
 public:
  // Tests pass Gio::APPLICATION_NON_UNIQUE, so that their own runs of the
  // application never meet a running program.
  explicit Game(app::Preferences& preferences, Gio::ApplicationFlags flags = Gio::APPLICATION_FLAGS_NONE);
  ~Game() override;

  static std::span<const ui::FieldBinding<Game>> fields();
  static std::span<const ui::HandlerBinding> handlers();
  // The top-level objects of game.ui that the first frame needs, and the
  // others (the options popover, its menu of recent lists and their models),
  // which are built right after it.
  static std::span<const char* const> window_objects();
  static std::span<const char* const> popover_objects();

  // Builds the popover objects unless they exist: after the first frame, or
  // at once when something needs them before it. False when game.ui does not
  // hold them: the program then ends, and the launcher says why.
  bool build_popovers();
  // Why the popovers could not be built; empty while all is well.
  std::string start_failure;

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
  void on_menuSettings_clicked(Gtk::Widget* widget);
  void on_menuEditor_clicked(Gtk::Widget* widget);
  void on_menuHelp_clicked(Gtk::Widget* widget);
  void on_menuShortcuts_clicked(Gtk::Widget* widget);
  void on_menuAbout_clicked(Gtk::Widget* widget);
  void on_menuQuit_clicked(Gtk::Widget* widget);

  // The match on the pitch, which the window draws.
  core::Match& match() { return match_; }

  // The window's theme, header bar and full screen.
  Look& look() { return *look_; }

  // The pitch's layout and size, and the board's growth with it.
  PitchLayout& pitch() { return *pitch_; }

  // The options popover; built right after the first frame (build_popovers).
  OptionsPopover& options() { return *options_; }
  bool popovers_built() const { return options_ != nullptr; }

  // The main window, over which dialogs open.
  Gtk::Window& window() { return *winGame; }

  // Set by the launcher: when the window is up, a match kept from the last
  // run is offered to be resumed. Tests build many application objects in
  // one process and leave it unset.
  bool offer_resume_at_start = false;

  // The object of game.ui with this ID, or null while it is not built.
  GObject* object(const char* id) const { return builder.object(id); }

  // The settings window and the editor window on show, if any.
  settings::Settings* settings_window() const;
  // Whether the next settings window is built, waiting for its click.
  bool settings_built_ahead() const { return next_settings != nullptr; }
  // Whether what the start leaves for the idle time (the popovers, the next
  // settings window) is still to be done.
  bool start_up_work_pending() const { return popovers_after_first_frame.connected() || settings_building.connected(); }
  editor::Editor* editor_window() const;

  // The match report window on show, if any.
  report::ReportWindow* report_window() const;
  void practise_in_editor(const std::vector<core::VocablePair>& pairs);

  // The about dialogs opened so far that are still on show.
  std::size_t about_dialogs_shown() const;
  // The keyboard shortcuts window on show, if any.
  shortcuts::Shortcuts* shortcuts_window() const;

 protected:
  void on_startup() override;
  void on_activate() override;

 private:
  void add_accelerators();
  void finish_startup();
  // The longest the program waits at its end for the disk.
  static constexpr std::chrono::seconds QUIT_WAIT{10};
  void save_before_quitting();

  // Lays the board's texts out anew when their font changes.
  void follow_board_fonts();


  // The objects of game.ui.
  Gtk::Window* winGame = nullptr;
  Gtk::HeaderBar* headGame = nullptr;
  Gtk::Box* boxWindow = nullptr;
  Gtk::Button* btnGame = nullptr;
  Gtk::ToggleButton *tglAnswer = nullptr, *tglHold = nullptr;
  Gtk::MenuButton* btnMenu = nullptr;
  Gtk::PopoverMenu* popMenu = nullptr;
  Gtk::ModelButton *menuNew = nullptr, *menuGameOptions = nullptr, *menuReport = nullptr, *menuSettings = nullptr,
                   *menuEditor = nullptr, *menuHelp = nullptr, *menuShortcuts = nullptr, *menuAbout = nullptr,
                   *menuQuit = nullptr;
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

  ui::Builder builder;
  app::Preferences& preferences_;
  sigc::connection popovers_after_first_frame, preferences_followed;
  std::vector<std::unique_ptr<about::About>> about_dialogs;
  std::vector<std::unique_ptr<report::ReportWindow>> report_windows;
  std::vector<std::unique_ptr<settings::Settings>> settings_windows;
  // The next settings window, built ahead in the idle time `after` a while.
  std::unique_ptr<settings::Settings> next_settings;
  sigc::connection settings_building;
  void build_settings_ahead(std::chrono::milliseconds after);
  // How long after its click a settings window is surely drawn and read.
  static constexpr std::chrono::milliseconds SETTINGS_READING{1000};
  std::vector<std::unique_ptr<editor::Editor>> editor_windows;

  core::Match match_{core::Match::random_draw(), core::Match::system_clock(), std::make_shared<ui::MainLoopTicker>()};
  std::unique_ptr<OptionsPopover> options_;
  std::unique_ptr<PitchLayout> pitch_;
  std::unique_ptr<Look> look_;
  std::unique_ptr<TeacherInput> input_;
  std::unique_ptr<MatchView> view_;
};

// The manual's first page in the interface's language, in the data folder:
// the installed copy for the installed program, the build tree's otherwise.
// Classrooms often have no network.
std::string manual_file();

}  // namespace kicklex::game
