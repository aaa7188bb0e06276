#include "game/game.h"

#include <giomm/simpleaction.h>
#include <glibmm/convert.h>
#include <glibmm/datetime.h>
#include <glibmm/main.h>
#include <glibmm/miscutils.h>
#include <gtkmm/icontheme.h>
#include <gtkmm/messagedialog.h>

#include <type_traits>

#include "about/about.h"
#include "app/language.h"
#include "app/locations.h"
#include "app/remembered.h"
#include "app/stylesheet.h"
#include "app/writer.h"
#include "core/locations.h"
#include "core/text.h"
#include "editor/editor.h"
#include "game/look.h"
#include "game/options.h"
#include "game/resume.h"
#include "platform/browser.h"
#include "platform/first_frame.h"
#include "platform/sound.h"
#include "report/report_window.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcuts.h"
#include "ui/access.h"
#include "ui/background.h"
#include "ui/messages.h"

namespace kicklex::game {

using app::_;

#define FIELD(id) ui::field<&Game::id>(#id)
std::span<const ui::FieldBinding<Game>> Game::fields() {
  static const ui::FieldBinding<Game> table[] = {
      FIELD(winGame),
      FIELD(headGame),
      FIELD(boxWindow),
      FIELD(btnGame),
      FIELD(tglAnswer),
      FIELD(tglHold),
      FIELD(btnMenu),
      FIELD(popMenu),
      FIELD(menuNew),
      FIELD(menuGameOptions),
      FIELD(menuReport),
      FIELD(menuSettings),
      FIELD(menuEditor),
      FIELD(menuHelp),
      FIELD(menuShortcuts),
      FIELD(menuAbout),
      FIELD(menuQuit),
      FIELD(overHeaderBar),
      FIELD(overGameControl),
      FIELD(lblGame),
      FIELD(lblGoal),
      FIELD(lblScore),
      FIELD(lblScoreA),
      FIELD(lblScoreB),
      FIELD(imgScoreA),
      FIELD(imgScoreB),
      FIELD(lblVocabularyTop),
      FIELD(lblVocabularyBottom),
      FIELD(lblNumberTop),
      FIELD(lblNumberBottom),
      FIELD(boxVocabularyTop),
      FIELD(boxVocabularyBottom),
      FIELD(lblAnswerTop),
      FIELD(lblAnswerBottom),
      FIELD(boxGame),
      FIELD(boxField),
      FIELD(goalA),
      FIELD(goalB),
      FIELD(gridGameControl),
      FIELD(evntArrowLeft),
      FIELD(evntArrowRight),
      FIELD(imgArrowLeft),
      FIELD(imgArrowRight),
      FIELD(imgFootball),
      FIELD(lblShirtA),
      FIELD(lblShirtB),
  };
  return table;
}
#undef FIELD

#define HANDLER(name) ui::handler<&Game::name>(#name)
std::span<const ui::HandlerBinding> Game::handlers() {
  // One handler a line, in the order of the window.
  // clang-format off
  static const ui::HandlerBinding table[] = {
      HANDLER(on_winGame_delete_event),
      HANDLER(on_winGame_destroy),
      HANDLER(on_winGame_size_allocate),
      HANDLER(on_winGame_key_press_event),
      HANDLER(on_winGame_window_state_event),
      HANDLER(on_winGame_key_release_event),
      HANDLER(on_btnGame_clicked),
      HANDLER(on_btnGame_key_press_event),
      HANDLER(on_btnGame_key_release_event),
      HANDLER(on_tglAnswer_toggled),
      HANDLER(on_tglHold_toggled),
      HANDLER(on_evntArrow_button_press_event),
      HANDLER(on_evntArrow_touch_event),
      HANDLER(on_menuNew_clicked),
      HANDLER(on_menuGameOptions_clicked),
      HANDLER(on_menuReport_clicked),
      HANDLER(on_btnVocabularyNew_clicked),
      HANDLER(on_menuRecent_clicked),
      HANDLER(on_btnListSelectAll_clicked),
      HANDLER(on_btnListDeselectAll_clicked),
      HANDLER(on_btnListTop_clicked),
      HANDLER(on_btnListUp_clicked),
      HANDLER(on_btnListDown_clicked),
      HANDLER(on_btnListBottom_clicked),
      HANDLER(on_treeUnits_row_activated),
      HANDLER(on_entTeam_icon_press),
      HANDLER(on_btnOptionsApply_clicked),
      HANDLER(on_menuSettings_clicked),
      HANDLER(on_menuEditor_clicked),
      HANDLER(on_menuHelp_clicked),
      HANDLER(on_menuShortcuts_clicked),
      HANDLER(on_menuAbout_clicked),
      HANDLER(on_menuQuit_clicked),
  };
  // clang-format on
  return table;
}
#undef HANDLER

std::span<const char* const> Game::window_objects() {
  // The menu button is sensitive only with its menu.
  static constexpr const char* objects[] = {"winGame", "popMenu", "lblGame", "lblGoal"};
  return objects;
}

std::span<const char* const> Game::popover_objects() {
  static constexpr const char* objects[] = {"listTeamA", "listTeamB", "complTeamA", "complTeamB",
                                            "listUnits", "popRecent", "popOptions"};
  return objects;
}

namespace {

// The scale factor is that of the monitor that shows the window, so the
// window must exist on the display before the stylesheet is installed. Given
// its default size as allocation, GTK creates it without measuring its content
// first, so that the content is styled once, with the stylesheet in place.
void realize_unstyled(Gtk::Window& window) {
  int width = 0, height = 0;
  window.get_default_size(width, height);
  // On a small screen the window starts maximised, and no larger than the
  // screen's work area where no window manager maximises it, so that no end
  // of it is hidden.
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (monitor != nullptr) {
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    if (width > area.width || height > area.height) {
      width = std::min(width, area.width);
      height = std::min(height, area.height);
      window.set_default_size(width, height);
      window.maximize();
    }
  }
  GtkAllocation allocation{0, 0, std::max(width, 1), std::max(height, 1)};
  gtk_widget_set_allocation(GTK_WIDGET(window.gobj()), &allocation);
  gtk_widget_realize(GTK_WIDGET(window.gobj()));
}

}  // namespace

Game::Game(app::Preferences& preferences, Gio::ApplicationFlags flags)
    : Gtk::Application(app::APP_ID, flags),
      builder(Glib::build_filename(app::UI_DIR, "game.ui"), window_objects()),
      preferences_(preferences) {
  // Set once per process; tests build several application objects.
  if (const std::string name = _("Kicklex"); Glib::get_application_name() != name) Glib::set_application_name(name);
  Glib::set_prgname(app::APP_ID);
  builder.attach(*this, false);
  pitch_ = std::make_unique<PitchLayout>(PitchWidgets{*winGame, *boxGame, *boxField, *overGameControl, *gridGameControl,
                                                      *evntArrowLeft, *evntArrowRight, *imgArrowLeft, *imgArrowRight,
                                                      *imgFootball, *lblShirtA, *lblShirtB, *goalA, *goalB},
                                         match_);
  look_ = std::make_unique<Look>(LookWidgets{*winGame, *headGame, *boxWindow, *btnGame, *btnMenu, *lblScore},
                                 preferences_);
  view_ = std::make_unique<MatchView>(
      MatchWidgets{*btnGame,          *btnMenu,          *tglAnswer,           *tglHold,          *menuGameOptions,
                   *menuReport,       *lblGame,          *lblGoal,             *lblScore,         *lblScoreA,
                   *lblScoreB,        *imgScoreA,        *imgScoreB,           *lblVocabularyTop, *lblVocabularyBottom,
                   *lblNumberTop,     *lblNumberBottom,  *boxVocabularyTop,    *boxVocabularyBottom,
                   *lblAnswerTop,     *lblAnswerBottom,  *goalA,               *goalB,            *evntArrowLeft,
                   *evntArrowRight,   *imgFootball,      *lblShirtA,           *lblShirtB},
      match_, preferences_, *pitch_, *look_);
  // The score digits are pictures drawn at the board's size, for the header
  // bar's colour.
  const auto draw_scores_of_match = [this] {
    if (match_.running()) view_->draw_scores();
  };
  pitch_->signal_growth_changed().connect(draw_scores_of_match);
  look_->signal_headerbar_color_set().connect(draw_scores_of_match);
  input_ = std::make_unique<TeacherInput>(
      InputWidgets{*winGame, *evntArrowLeft, *boxGame->get_parent(), *popMenu}, match_, preferences_,
      TeacherInput::Window{[this] { return options_ && options_->is_visible(); },
                           [this] { on_btnGame_clicked(btnGame); }});
  match_.signal_changed().connect([this](core::Change change) {
    view_->draw_match(change);
    // A new match starts at the scores the options give it.
    if (change == core::Change::reset && popovers_built()) options().reset_scores();
    keep_match_on_change(match_, change);
  });
  realize_unstyled(*winGame);
  app::load_css_provider(app::get_scale_factor(preferences_.larger_font()));
  // The board starts at its base size, whatever an earlier window left.
  app::grow_board(pitch_->board_growth());
  app::set_board_text(preferences_.board_text());
}

Game::~Game() {
  popovers_after_first_frame.disconnect();
  preferences_followed.disconnect();
  settings_building.disconnect();
}

bool Game::build_popovers() {
  // A failure may have bound some of the popovers' fields: it counts first.
  if (!start_failure.empty()) return false;
  if (options_ != nullptr) return true;
  try {
    builder.add(popover_objects());
    builder.attach(*this);
    options_ = std::make_unique<OptionsPopover>(builder, *winGame, preferences_);
  } catch (const std::exception& error) {
    start_failure = error.what();
    winGame->hide();
    quit();
    return false;
  }
  return true;
}

void Game::finish_startup() {
  overGameControl->add_overlay(*lblGoal);
  overHeaderBar->add_overlay(*lblGame);
  // The arrows are what a screen reader calls buttons, named by what they do.
  ui::describe(*evntArrowLeft, _("Ball to the left"), ATK_ROLE_PUSH_BUTTON);
  ui::describe(*evntArrowRight, _("Ball to the right"), ATK_ROLE_PUSH_BUTTON);
  follow_board_fonts();
  view_->place_vocabulary();
  app::get_team_names();
  app::get_voc_lists();
}

void Game::follow_board_fonts() {
  // A label keeps the text it laid out in the font it had; where the board
  // grows, the font of a text already shown changes under it.
  for (Gtk::Label* label : {lblVocabularyTop, lblVocabularyBottom, lblNumberTop, lblNumberBottom, lblAnswerTop,
                            lblAnswerBottom, lblGoal, lblShirtA, lblShirtB, lblScoreA, lblScore, lblScoreB})
    label->signal_style_updated().connect([label] {
      label->get_layout()->context_changed();
      label->queue_resize();
    });
}

void Game::on_winGame_size_allocate(Gtk::Widget*, GdkRectangle*) { pitch_->on_winGame_size_allocate(); }

bool Game::on_winGame_window_state_event(Gtk::Widget*, GdkEventWindowState* event) {
  if (event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN)
    look_->keep_scoreboard_in_view((event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0);
  return false;
}

void Game::on_startup() {
  Gtk::Application::on_startup();
  look_->setup_theme_and_headerbar();
  finish_startup();
  add_accelerators();
  preferences_followed = preferences_.signal_changed().connect([this](app::Preference changed) {
    switch (changed) {
      case app::Preference::dark_theme:
        look_->setup_theme_and_headerbar();
        break;
      case app::Preference::larger_font:
        app::load_css_provider(app::get_scale_factor(preferences_.larger_font()));
        break;
      case app::Preference::vocabulary_position:
        view_->place_vocabulary();
        break;
      case app::Preference::board_text:
        app::set_board_text(preferences_.board_text());
        view_->draw_turn_text();
        view_->place_vocabulary();
        break;
      // The others count at their next use.
      case app::Preference::keyboard:
      case app::Preference::language:
      case app::Preference::sound:
      case app::Preference::timer_length:
      case app::Preference::selection:
      case app::Preference::default_folder:
      case app::Preference::default_file:
        break;
    }
  });
  // An installed icon is in the icon theme; the build tree's beside its data.
  if (!app::installed) Gtk::IconTheme::get_default()->append_search_path(app::DATA_DIR + "/icons");
}

void Game::on_activate() {
  // Every later start activates again: GTK adds the window only once.
  gtk_application_add_window(gobj(), winGame->gobj());
  Gtk::Window::set_default_icon_name(app::APP_ID);
  platform::report_first_frame_if_asked(*winGame, [this] { quit(); });
  winGame->present();
  if (options_ == nullptr && !popovers_after_first_frame.connected())
    popovers_after_first_frame = Glib::signal_idle().connect([this] {
      // Built, and realized in the next idle: the options popover's first
      // opening is then nearly as quick as the later ones.
      if (options_ == nullptr) return build_popovers();
      // Not once the window has gone (the program is quitting).
      if (winGame->get_mapped()) {
        options_->realize();
        build_settings_ahead(std::chrono::milliseconds(0));
        // The sound system starts on a thread of its own, so that the
        // first Kick-off! finds it ready.
        if (preferences_.sound()) platform::start_sound_system(Glib::build_filename(app::SOUNDS_DIR, "kickoff.wav"));
      }
      return false;
    });
  if (offer_resume_at_start) {
    offer_resume_at_start = false;
    // Over the window on show, once it is drawn.
    Glib::signal_idle().connect_once([this] { offer_to_resume(*this); });
  }
}

// Keyboard shortcuts for the menu entries that have one, and full screen
// for the projector.
void Game::add_accelerators() {
  // A key does what its menu entry does, and nothing while the menu cannot
  // be opened (during the countdown); these entries are never greyed out.
  const auto add_menu_key = [this](const char* action, const char* accelerator, void (Game::*handler)(Gtk::Widget*),
                                   Gtk::ModelButton* Game::*entry) {
    add_action(action, [this, handler, entry] {
      if (!build_popovers()) return;
      if (match_.phase() != core::Phase::countdown) (this->*handler)(this->*entry);
    });
    set_accel_for_action(std::string("app.") + action, accelerator);
  };
  add_menu_key("new-game", "<Primary>n", &Game::on_menuNew_clicked, &Game::menuNew);
  add_menu_key("editor", "<Primary>e", &Game::on_menuEditor_clicked, &Game::menuEditor);
  add_menu_key("settings", "<Primary>comma", &Game::on_menuSettings_clicked, &Game::menuSettings);
  add_menu_key("help", "F1", &Game::on_menuHelp_clicked, &Game::menuHelp);
  add_menu_key("shortcuts", "<Primary>question", &Game::on_menuShortcuts_clicked, &Game::menuShortcuts);
  add_menu_key("quit", "<Primary>q", &Game::on_menuQuit_clicked, &Game::menuQuit);
  add_action("fullscreen", [this] {
    const auto state = gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(winGame->gobj())));
    if (state & GDK_WINDOW_STATE_FULLSCREEN)
      winGame->unfullscreen();
    else
      winGame->fullscreen();
  });
  set_accel_for_action("app.fullscreen", "F11");
}

bool Game::on_winGame_delete_event(Gtk::Widget*, GdkEventAny*) {
  // A list with unsaved changes in the editor is not given up unasked: the
  // editor asks, and the program goes on until it is saved or let go.
  if (editor::Editor* editor = editor_window(); editor && editor->ask_before_closing()) {
    editor->present();
    return true;
  }
  if (match_.running() && !ui::ask_destructive(*winGame, _("Do you want to quit the application?"), _("Quit")))
    return true;
  save_before_quitting();
  return false;
}

void Game::on_winGame_destroy(Gtk::Widget*) { quit(); }

void Game::on_menuQuit_clicked(Gtk::Widget*) {
  if (on_winGame_delete_event(winGame, nullptr)) return;
  quit();
}

// The remembered names and lists join what the background writer still has
// to write, and the program waits for all of it with its windows answering,
// at most QUIT_WAIT; then it ends in any case, saying once that its settings
// could not all be saved.
void Game::save_before_quitting() {
  app::save_team_names();
  app::save_voc_lists();
  bool landed = true;
  ui::run_in_background(winGame, _("Saving\u2026"), [&] { landed = app::finish_writing(QUIT_WAIT); });
  if (!landed) ui::show_error(winGame, _("The settings could not be saved: the disk did not answer."));
}

std::string manual_file() {
  return Glib::build_filename(app::DATA_DIR, core::manual_page(app::DATA_DIR, app::interface_language()));
}

// Without a browser the manual can still be read, from the file named here.
void Game::on_menuHelp_clicked(Gtk::Widget*) {
  const std::string file = manual_file();
  if (!platform::open_uri(*winGame, Glib::filename_to_uri(file)))
    ui::show_error(winGame, _("No web browser could be started for the manual."),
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
// was built ahead, or a new one.
template <class Controller, class... Arguments>
void open_window(std::vector<std::unique_ptr<Controller>>& windows, Gtk::Window& parent,
                 std::type_identity_t<std::unique_ptr<Controller>> ready, Arguments&... arguments) {
  try {
    windows.push_back(ready ? std::move(ready) : std::make_unique<Controller>(parent, arguments...));
    windows.back()->show();
  } catch (const std::exception& error) {
    ui::show_error(&parent, _("The window could not be opened."), error.what());
  }
}

}  // namespace

void Game::on_menuAbout_clicked(Gtk::Widget*) {
  drop_closed(about_dialogs);
  open_window(about_dialogs, *winGame, nullptr);
}

// One shortcuts window for the program: an open one comes to the front. A
// window definition that cannot be loaded is reported as for the others.
void Game::on_menuShortcuts_clicked(Gtk::Widget*) {
  try {
    shortcuts::Shortcuts::the_window().show_over(*winGame);
  } catch (const std::exception& error) {
    ui::show_error(winGame, _("The window could not be opened."), error.what());
  }
}

// The settings window takes longest of all to build and to take down (its
// two file chooser buttons): the next one is built ahead in the idle time, at
// the start and a second after a click, while the teacher reads the window
// it opened, and the closed ones go then too. A click then only shows one.
void Game::on_menuSettings_clicked(Gtk::Widget*) {
  open_window(settings_windows, *winGame, std::move(next_settings), preferences_);
  build_settings_ahead(SETTINGS_READING);
}

void Game::build_settings_ahead(std::chrono::milliseconds after) {
  if (next_settings || settings_building.connected()) return;
  settings_building = Glib::signal_timeout().connect(
      [this] {
        drop_closed(settings_windows);
        // A window that cannot be built is reported when it is asked for.
        try {
          next_settings = std::make_unique<settings::Settings>(*winGame, preferences_);
        } catch (const std::exception&) {
        }
        return false;
      },
      after.count(), Glib::PRIORITY_LOW);
}

namespace {

template <class Controller>
Controller* shown(const std::vector<std::unique_ptr<Controller>>& windows) {
  const auto found =
      std::find_if(windows.begin(), windows.end(), [](const auto& window) { return window->is_visible(); });
  return found == windows.end() ? nullptr : found->get();
}

}  // namespace

// The list being edited is one for the whole program: an editor on show is
// brought to the front instead of a second one that would reset its list.
void Game::on_menuEditor_clicked(Gtk::Widget*) {
  if (editor::Editor* editor = editor_window())
    editor->present();
  else {
    drop_closed(editor_windows);
    open_window(editor_windows, *winGame, nullptr, preferences_);
  }
}

settings::Settings* Game::settings_window() const { return shown(settings_windows); }

report::ReportWindow* Game::report_window() const { return shown(report_windows); }

// The words a report leaves to practise, as a new list in the editor, its
// one unit named for the day.
void Game::practise_in_editor(const std::vector<core::VocablePair>& pairs) {
  if (editor_window() == nullptr) on_menuEditor_clicked(menuEditor);
  editor::Editor* editor = editor_window();
  if (editor == nullptr) return;  // told already
  editor->present();
  const std::string today = Glib::DateTime::create_now_local().format("%Y-%m-%d").raw();
  editor->open_practice_list(core::fill(_("Practise {}"), {today}), pairs);
}

// The report of the match as it stands at the click; each click opens a
// report of its own, so that two moments of a match can stand side by side.
void Game::on_menuReport_clicked(Gtk::Widget*) {
  drop_closed(report_windows);
  try {
    auto window = std::make_unique<report::ReportWindow>(*winGame, report::report_of(match_));
    window->signal_practise().connect([this](const std::vector<core::VocablePair>& pairs) { practise_in_editor(pairs); });
    window->show();
    report_windows.push_back(std::move(window));
  } catch (const std::exception& error) {
    ui::show_error(winGame, _("The window could not be opened."), error.what());
  }
}

editor::Editor* Game::editor_window() const { return shown(editor_windows); }

shortcuts::Shortcuts* Game::shortcuts_window() const { return shortcuts::Shortcuts::shown(); }

std::size_t Game::about_dialogs_shown() const {
  return std::count_if(about_dialogs.begin(), about_dialogs.end(),
                       [](const auto& dialog) { return dialog->is_visible(); });
}

void Game::on_tglAnswer_toggled(Gtk::Widget*) {
  if (tglAnswer->get_active() != match_.answer_shown()) match_.show_answer(tglAnswer->get_active());
}

void Game::on_tglHold_toggled(Gtk::Widget*) {
  if (tglHold->get_active() != match_.held()) match_.hold(tglHold->get_active());
}

bool Game::on_winGame_key_press_event(Gtk::Widget*, GdkEventKey* event) { return input_->key_pressed(*event); }

bool Game::on_winGame_key_release_event(Gtk::Widget*, GdkEventKey* event) { return input_->key_released(*event); }

void Game::on_btnGame_clicked(Gtk::Widget*) {
  if (!match_.running()) {
    if (build_popovers()) options_->show_for_new_match();
    return;
  }
  const bool kick_off = match_.phase() == core::Phase::kick_off || match_.phase() == core::Phase::goal;
  if (kick_off) view_->play_sound("kickoff.wav");
  match_.start_turn(preferences_.timer_length(), preferences_.selection());
}

bool Game::on_btnGame_key_press_event(Gtk::Widget*, GdkEventKey* event) {
  return input_->phase_button_key_pressed(*event);
}

bool Game::on_btnGame_key_release_event(Gtk::Widget*, GdkEventKey* event) {
  return input_->phase_button_key_released(*event);
}

bool Game::on_evntArrow_button_press_event(Gtk::Widget* arrow, GdkEventButton*) {
  input_->arrow_pressed(*arrow);
  return false;
}

bool Game::on_evntArrow_touch_event(Gtk::Widget* arrow, GdkEventTouch* event) {
  return input_->arrow_touched(*arrow, *event);
}

void Game::on_menuNew_clicked(Gtk::Widget*) {
  if (!build_popovers()) return;
  if (match_.running() && !ui::ask_destructive(*winGame, _("Do you want to abort the current game?"), _("Abort")))
    return;
  match_.reset();
  options_->show_for_new_match();
}

}  // namespace kicklex::game
