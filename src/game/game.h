#pragma once

#include <giomm/application.h>
#include <gtkmm/application.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/preferences.h"
#include "core/match.h"
#include "core/vocabulary.h"
#include "game/main_window.h"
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
namespace kicklex::report {
class ReportWindow;
}
namespace kicklex::classview {
class ClassView;
}
namespace kicklex::presenter {
class Presenter;
}

namespace kicklex::game {

// The application: it starts the program, holds the match, its actions and
// their keys, keeps the windows (the main window and those its menu opens)
// and ends the program.
class Game : public Gtk::Application, private MenuCommands {
 public:
  // Tests pass Gio::APPLICATION_NON_UNIQUE, so that their own runs of the
  // application never meet a running program, and may give the match a
  // clock of their own.
  explicit Game(app::Preferences& preferences, Gio::ApplicationFlags flags = Gio::APPLICATION_FLAGS_NONE,
                core::Match::Clock clock = core::Match::system_clock());
  ~Game() override;

  // The match of the lesson, which the windows show.
  core::Match& match() { return match_; }
  MainWindow& main_window() { return *main_window_; }

  // Set by the launcher: when the window is up, a match kept from the last
  // run is offered to be resumed. Tests build many application objects in
  // one process and leave it unset.
  bool offer_resume_at_start = false;

  // The settings window and the editor window on show, if any.
  settings::Settings* settings_window() const;
  editor::Editor* editor_window() const;

  // The match report window on show, if any.
  report::ReportWindow* report_window() const;
  // The class view on show, if any.
  classview::ClassView* class_view() const;
  // The presenter view, once it has been opened (it may be hidden since).
  presenter::Presenter* presenter_view() const { return presenter_.get(); }

 protected:
  void on_startup() override;
  void on_activate() override;

 private:
  void open_report() override;
  // The record of the match's class, or of the first class that has played.
  void open_class_view() override { show_class_view(match_.class_name()); }
  // The record of the classes with `class_name` chosen, if it has played.
  void show_class_view(const std::string& class_name);
  // The teacher's own view; one for the program, built at its first opening.
  void open_presenter() override;
  void open_settings() override;
  void open_editor() override;
  void open_help() override;
  void open_shortcuts() override;
  void open_about() override;
  bool agree_to_end() override;
  void end() override { quit(); }

  void add_accelerators();
  // The words a report leaves to practise, as a new list in the editor.
  void practise_in_editor(const std::vector<core::VocablePair>& pairs);
  // The longest the program waits at its end for the disk.
  static constexpr std::chrono::seconds QUIT_WAIT{10};
  void save_before_quitting();

  app::Preferences& preferences_;
  core::Match match_;
  std::unique_ptr<MainWindow> main_window_;
  sigc::connection match_kept_, popovers_after_first_frame;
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
  // Each reads the classes' record, which the main window keeps.
  std::vector<std::unique_ptr<classview::ClassView>> class_views;
  std::unique_ptr<presenter::Presenter> presenter_;
};

// The manual's first page in the interface's language, in the data folder:
// the installed copy for the installed program, the build tree's otherwise.
// Classrooms often have no network.
std::string manual_file();

}  // namespace kicklex::game
