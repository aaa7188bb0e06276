#include "game/game.h"

#include <glibmm/convert.h>
#include <glibmm/datetime.h>
#include <glibmm/main.h>
#include <glibmm/miscutils.h>
#include <gtkmm/icontheme.h>

#include <algorithm>
#include <type_traits>

#include "about/about.h"
#include "app/language.h"
#include "app/locations.h"
#include "app/remembered.h"
#include "app/writer.h"
#include "classview/class_view.h"
#include "core/locations.h"
#include "core/text.h"
#include "editor/editor.h"
#include "game/resume.h"
#include "platform/browser.h"
#include "platform/first_frame.h"
#include "platform/sound.h"
#include "presenter/presenter.h"
#include "report/report_window.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcuts.h"
#include "ui/background.h"
#include "ui/messages.h"

namespace kicklex::game {

using app::_;

Game::Game(app::Preferences& preferences, Gio::ApplicationFlags flags, core::Match::Clock clock)
    : Gtk::Application(app::APP_ID, flags),
      preferences_(preferences),
      match_(core::Match::random_draw(), std::move(clock), std::make_shared<ui::MainLoopTicker>()) {
  // Set once per process; tests build several application objects.
  if (const std::string name = _("Kicklex"); Glib::get_application_name() != name) Glib::set_application_name(name);
  Glib::set_prgname(app::APP_ID);
  main_window_ = std::make_unique<MainWindow>(match_, preferences_, static_cast<MenuCommands&>(*this));
  match_kept_ = match_.signal_changed().connect([this](core::Change change) { keep_match_on_change(match_, change); });
}

Game::~Game() {
  presenter_.reset();
  match_kept_.disconnect();
  popovers_after_first_frame.disconnect();
  settings_building.disconnect();
}

void Game::on_startup() {
  Gtk::Application::on_startup();
  main_window_->start();
  add_accelerators();
  // An installed icon is in the icon theme; the build tree's beside its data.
  if (!app::installed) Gtk::IconTheme::get_default()->append_search_path(app::DATA_DIR + "/icons");
}

void Game::on_activate() {
  Gtk::Window& window = main_window_->window();
  // Every later start activates again: GTK adds the window only once.
  gtk_application_add_window(gobj(), window.gobj());
  Gtk::Window::set_default_icon_name(app::APP_ID);
  platform::report_first_frame_if_asked(window, [this] { quit(); });
  window.present();
  if (!main_window_->popovers_built() && !popovers_after_first_frame.connected())
    popovers_after_first_frame = Glib::signal_idle().connect([this] {
      // Built, and realized in the next idle: the options popover's first
      // opening is then nearly as quick as the later ones.
      if (!main_window_->popovers_built()) return main_window_->build_popovers();
      // Not once the window has gone (the program is quitting).
      if (main_window_->window().get_mapped()) {
        main_window_->options().realize();
        build_settings_ahead(std::chrono::milliseconds(0));
        // The classes that have played, for the options.
        main_window_->class_record().open(false);
        // The sound system starts on a thread of its own, so that the
        // first Kick-off! finds it ready.
        if (preferences_.sound()) platform::start_sound_system(Glib::build_filename(app::SOUNDS_DIR, "kickoff.wav"));
      }
      return false;
    });
  if (offer_resume_at_start) {
    offer_resume_at_start = false;
    // Over the window on show, once it is drawn.
    Glib::signal_idle().connect_once([this] { offer_to_resume(*main_window_); });
  }
}

// Keyboard shortcuts for the menu entries that have one, and full screen
// for the projector.
void Game::add_accelerators() {
  // A key does what its menu entry does, and nothing while the menu cannot
  // be opened (during the countdown); these entries are never greyed out.
  const auto add_menu_key = [this](const char* action, const char* accelerator, std::function<void()> command) {
    add_action(action, [this, command = std::move(command)] {
      if (!main_window_->build_popovers()) return;
      if (match_.phase() != core::Phase::countdown) command();
    });
    set_accel_for_action(std::string("app.") + action, accelerator);
  };
  add_menu_key("new-game", "<Primary>n", [this] { main_window_->new_match(); });
  add_menu_key("editor", "<Primary>e", [this] { open_editor(); });
  add_menu_key("settings", "<Primary>comma", [this] { open_settings(); });
  add_menu_key("help", "F1", [this] { open_help(); });
  add_menu_key("shortcuts", "<Primary>question", [this] { open_shortcuts(); });
  add_menu_key("presenter", "<Primary>t", [this] { open_presenter(); });
  add_menu_key("quit", "<Primary>q", [this] {
    if (agree_to_end()) quit();
  });
  add_action("fullscreen", [this] { main_window_->look().toggle_full_screen(); });
  set_accel_for_action("app.fullscreen", "F11");
}

bool Game::agree_to_end() {
  // A list with unsaved changes in the editor is not given up unasked: the
  // editor asks, and the program goes on until it is saved or let go.
  if (editor::Editor* editor = editor_window(); editor && editor->ask_before_closing()) {
    editor->present();
    return false;
  }
  if (match_.running() &&
      !ui::ask_destructive(main_window_->window(), _("Do you want to quit the application?"), _("Quit")))
    return false;
  save_before_quitting();
  return true;
}

// The remembered names and lists join what the background writer still has
// to write, and the program waits for all of it with its windows answering,
// at most QUIT_WAIT; then it ends in any case, saying once that its settings
// could not all be saved.
void Game::save_before_quitting() {
  app::save_team_names();
  app::save_voc_lists();
  bool landed = true, classes_landed = true;
  Gtk::Window* window = &main_window_->window();
  ClassRecord& classes = main_window_->class_record();
  ui::run_in_background(window, _("Saving\u2026"), [&] {
    landed = app::finish_writing(QUIT_WAIT);
    classes_landed = classes.wait_until_written(QUIT_WAIT);
  });
  if (!classes_landed) classes.abandon();
  if (!landed) ui::show_error(window, _("The settings could not be saved: the disk did not answer."));
}

std::string manual_file() {
  return Glib::build_filename(app::DATA_DIR, core::manual_page(app::DATA_DIR, app::interface_language()));
}

// Without a browser the manual can still be read, from the file named here.
void Game::open_help() {
  const std::string file = manual_file();
  Gtk::Window& window = main_window_->window();
  if (!platform::open_uri(window, Glib::filename_to_uri(file)))
    ui::show_error(&window, _("No web browser could be started for the manual."),
                   core::fill(_("The manual is in the file {}. Open it with a web browser."),
                              {Glib::filename_display_name(file).raw()}));
}

namespace {

// A closed window is never shown again: it goes.
template <class Controller>
void drop_closed(std::vector<std::unique_ptr<Controller>>& windows) {
  std::erase_if(windows, [](const auto& window) { return !window->is_visible(); });
}

// Opens one more window of a kind over the main window: `ready`, when one
// was built ahead, or a new one. It covers the board.
template <class Controller, class... Arguments>
void open_window(std::vector<std::unique_ptr<Controller>>& windows, MainWindow& board,
                 std::type_identity_t<std::unique_ptr<Controller>> ready, Arguments&... arguments) {
  try {
    windows.push_back(ready ? std::move(ready) : std::make_unique<Controller>(board.window(), arguments...));
    windows.back()->show();
    board.follow_cover();
  } catch (const std::exception& error) {
    ui::show_error(&board.window(), _("The window could not be opened."), error.what());
  }
}

template <class Controller>
Controller* shown(const std::vector<std::unique_ptr<Controller>>& windows) {
  const auto found =
      std::find_if(windows.begin(), windows.end(), [](const auto& window) { return window->is_visible(); });
  return found == windows.end() ? nullptr : found->get();
}

}  // namespace

void Game::open_about() {
  drop_closed(about_dialogs);
  open_window(about_dialogs, *main_window_, nullptr);
}

// One shortcuts window for the program: an open one comes to the front. A
// window definition that cannot be loaded is reported as for the others.
void Game::open_shortcuts() {
  try {
    shortcuts::Shortcuts::the_window().show_over(main_window_->window());
  } catch (const std::exception& error) {
    ui::show_error(&main_window_->window(), _("The window could not be opened."), error.what());
  }
}

namespace {

// The classes of the record as the settings window lists them.
settings::Classes classes_of(ClassRecord& record) {
  return {[&record] { return record.class_names(); },
          [&record](const std::string& old_name, const std::string& new_name) {
            return record.rename_class(old_name, new_name);
          },
          [&record](const std::string& name) { record.remove_class(name); }};
}

}  // namespace

// The settings window takes longest of all to build and to take down (its
// two file chooser buttons): the next one is built ahead in the idle time, at
// the start and a second after a click, while the teacher reads the window
// it opened, and the closed ones go then too. A click then only shows one.
void Game::open_settings() {
  settings::Classes classes = classes_of(main_window_->class_record());
  open_window(settings_windows, *main_window_, std::move(next_settings), preferences_, classes);
  build_settings_ahead(SETTINGS_READING);
}

void Game::build_settings_ahead(std::chrono::milliseconds after) {
  if (next_settings || settings_building.connected()) return;
  settings_building = Glib::signal_timeout().connect(
      [this] {
        drop_closed(settings_windows);
        // A window that cannot be built is reported when it is asked for.
        try {
          next_settings = std::make_unique<settings::Settings>(main_window_->window(), preferences_,
                                                               classes_of(main_window_->class_record()));
        } catch (const std::exception&) {
        }
        return false;
      },
      after.count(), Glib::PRIORITY_LOW);
}

// The list being edited is one for the whole program: an editor on show is
// brought to the front instead of a second one that would reset its list.
void Game::open_editor() {
  if (editor::Editor* editor = editor_window())
    editor->present();
  else {
    drop_closed(editor_windows);
    open_window(editor_windows, *main_window_, nullptr, preferences_);
  }
}

settings::Settings* Game::settings_window() const { return shown(settings_windows); }

editor::Editor* Game::editor_window() const { return shown(editor_windows); }

report::ReportWindow* Game::report_window() const { return shown(report_windows); }

classview::ClassView* Game::class_view() const { return shown(class_views); }

// The words a report leaves to practise, as a new list in the editor, its
// one unit named for the day.
void Game::practise_in_editor(const std::vector<core::VocablePair>& pairs) {
  open_editor();
  editor::Editor* editor = editor_window();
  if (editor == nullptr) return;  // told already
  editor->present();
  const std::string today = Glib::DateTime::create_now_local().format("%Y-%m-%d").raw();
  editor->open_practice_list(core::fill(_("Practise {}"), {today}), pairs);
}

// The report of the match as it stands at the click; each click opens a
// report of its own, so that two moments of a match can stand side by side.
void Game::open_report() {
  drop_closed(report_windows);
  Gtk::Window& parent = main_window_->window();
  try {
    report::MatchReport report = report::report_of(match_);
    report.coming_back = main_window_->class_record().coming_back(match_.class_name(), match_.voc_active());
    auto window = std::make_unique<report::ReportWindow>(parent, std::move(report));
    window->signal_practise().connect([this](const std::vector<core::VocablePair>& pairs) { practise_in_editor(pairs); });
    window->signal_class_view().connect([this](const std::string& class_name) { show_class_view(class_name); });
    window->show();
    report_windows.push_back(std::move(window));
    main_window_->follow_cover();
  } catch (const std::exception& error) {
    ui::show_error(&parent, _("The window could not be opened."), error.what());
  }
}

// Not over the board: on the teacher's screen where there is one, and never
// a cover that would stop the match clock.
void Game::open_presenter() {
  if (!presenter_) {
    MainWindow& board = *main_window_;
    try {
      presenter_ = std::make_unique<presenter::Presenter>(
          match_, presenter::Board{
                      .window = board.window(),
                      .press_phase_button = [&board] { board.press_phase_button(); },
                      .end_after_this_turn = [&board] { return board.end_after_this_turn(); },
                      .key_pressed = [&board](const GdkEventKey& event) { return board.key_pressed_elsewhere(event); },
                      .key_released = [&board](const GdkEventKey& event) { return board.key_released_elsewhere(event); },
                      .due_words = [this, &board] {
                        return board.class_record().due(match_.class_name(), match_.voc_active());
                      }});
    } catch (const std::exception& error) {
      ui::show_error(&board.window(), _("The window could not be opened."), error.what());
      return;
    }
    // The program's keys work in it as in the board.
    gtk_application_add_window(gobj(), presenter_->window().gobj());
  }
  presenter_->show();
}

// The record as it stands at the click; the words' next lessons count from
// today's on the match's clock, as the record's due words do.
void Game::show_class_view(const std::string& class_name) {
  drop_closed(class_views);
  ClassRecord& record = main_window_->class_record();
  classview::ClassSource source{
      .classes = record.class_names(),
      .turns_of = [&record](const std::string& name) { return record.turns_of(name); },
      .today = lesson_day(match_.now())};
  if (const auto chosen = std::find(source.classes.begin(), source.classes.end(), class_name);
      chosen != source.classes.end())
    std::rotate(source.classes.begin(), chosen, chosen + 1);
  open_window(class_views, *main_window_, nullptr, source);
}

}  // namespace kicklex::game
