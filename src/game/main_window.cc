/*
 * Wires the board's window together: binds the objects and handlers of game.ui, creates the
 * layout, look, view, input and class record over one shared match, and routes events between
 * them. Button and key handlers change the match or call the application's commands; the match's
 * change signal then comes back to redraw the view, so handlers seldom draw anything themselves.
 * Construction loads just what the first frame needs; start() must follow it once, and
 * build_popovers() adds the options later or on first need. Until then options_ is null, and code
 * that can run early tests it.
 */
#include "game/main_window.h"

#include <glibmm/miscutils.h>

#include "app/language.h"
#include "app/locations.h"
#include "app/remembered.h"
#include "app/stylesheet.h"
#include "game/look.h"
#include "game/options.h"
#include "platform/sound.h"
#include "ui/access.h"
#include "ui/messages.h"

namespace kicklex::game {

using app::_;

// Takes the member pointer and the string from one token, so a field cannot be bound to an object
// with a different ID. Renaming a field therefore means renaming the object in game.ui too.
#define FIELD(id) ui::field<&MainWindow::id>(#id)
std::span<const ui::FieldBinding<MainWindow>> MainWindow::fields() {
  // Static, because the returned span merely points at the table and must stay valid after the
  // call.
  static const ui::FieldBinding<MainWindow> table[] = {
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
      FIELD(menuEndMatch),
      FIELD(menuReport),
      FIELD(menuClasses),
      FIELD(menuPresenter),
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
      FIELD(lblLeft),
      FIELD(revBreak),
      FIELD(boxBreak),
      FIELD(lblBreakTitle),
      FIELD(lblBreakScore),
      FIELD(lblBreakWords),
      FIELD(lblBreakRun),
      FIELD(btnBreakReport),
      FIELD(btnBreakNext),
  };
  return table;
}
#undef FIELD

// As with the fields, the method's own name is the string that the definition's handler is looked
// up by, so the two have to be renamed together.
#define HANDLER(name) ui::handler<&MainWindow::name>(#name)
std::span<const ui::HandlerBinding> MainWindow::handlers() {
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
      HANDLER(on_menuEndMatch_clicked),
      HANDLER(on_menuReport_clicked),
      HANDLER(on_menuClasses_clicked),
      HANDLER(on_menuPresenter_clicked),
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
      HANDLER(on_cmbLength_changed),
      HANDLER(on_colbtnTeam_color_set),
      HANDLER(on_btnSafeColors_clicked),
      HANDLER(on_entClass_changed),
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

// lblGame, lblGoal and revBreak are listed beside the window because they are not inside it in the
// definition: finish_widgets() hangs them on their overlays. An object left out here is not loaded
// with the window, and its field would have nothing to bind to.
std::span<const char* const> MainWindow::window_objects() {
  // The menu button is sensitive only with its menu.
  static constexpr const char* objects[] = {"winGame", "popMenu", "lblGame", "lblGoal", "revBreak"};
  return objects;
}

// Loaded by build_popovers() into the same builder as the window. Lists, completions and the
// adjustment are named one by one, since a builder asked for certain objects does not bring in
// others that these merely refer to.
std::span<const char* const> MainWindow::popover_objects() {
  static constexpr const char* objects[] = {"listTeamA", "listTeamB", "complTeamA", "complTeamB",
                                            "listClasses", "complClass", "listUnits", "popRecent", "adjLength",
                                            "popOptions"};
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
  // GDK answers null where no primary monitor is configured, as is usual on Wayland; the first
  // monitor then stands in. With no monitor at all the default size is kept as it is.
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (monitor != nullptr) {
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    // One side too large is enough. A default of 1200 x 700 on a work area of 1024 x 768 becomes
    // 1024 x 700, and the window is asked to start maximised.
    if (width > area.width || height > area.height) {
      width = std::min(width, area.width);
      height = std::min(height, area.height);
      window.set_default_size(width, height);
      window.maximize();
    }
  }
  // A default size that was never set reads as -1, and an allocation must be at least one pixel
  // each way, hence the lower bound.
  GtkAllocation allocation{0, 0, std::max(width, 1), std::max(height, 1)};
  gtk_widget_set_allocation(GTK_WIDGET(window.gobj()), &allocation);
  gtk_widget_realize(GTK_WIDGET(window.gobj()));
}

}  // namespace

// The order matters: the builder's fields are bound before anything dereferences them, pitch_ and
// look_ exist before view_, which keeps company with both, and the window is realized before the
// stylesheet is loaded for its scale factor.
MainWindow::MainWindow(core::Match& match, app::Preferences& preferences, MenuCommands& commands)
    : builder(Glib::build_filename(app::UI_DIR, "game.ui"), window_objects()),
      match_(match),
      preferences_(preferences),
      commands_(commands) {
  // Fills the field pointers, which are null up to here and are dereferenced from the next
  // statements on.
  builder.attach(*this, false);
  // A turn's unit is the match's unit that holds its pair, as the list stood
  // when the match was set up.
  classes_ = std::make_unique<ClassRecord>(match_, [this](const core::VocablePair& pair) -> std::string {
    // Looked up when a turn is recorded, not now, so it sees the map as last rebuilt. A pair that
    // is not in the map gives an empty unit name.
    const auto found = units_of_pairs_.find({pair.vocable, pair.translation});
    return found == units_of_pairs_.end() ? std::string() : found->second;
  });
  classes_->signal_trouble().connect(
      [this](const std::string& title, const std::string& text) { ui::show_error(winGame, title, text); });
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
                   *evntArrowRight,   *imgFootball,      *lblShirtA,           *lblShirtB,        *lblLeft,
                   *revBreak,         *lblBreakTitle,    *lblBreakScore,       *lblBreakWords,    *lblBreakRun,
                   *btnBreakNext},
      match_, preferences_, *pitch_, *look_);
  // The score digits are pictures drawn at the board's size, for the header
  // bar's colour.
  const auto draw_scores_of_match = [this] {
    // Both signals can fire with no match on the board, for instance when start() sets the theme;
    // there are no scores to draw then.
    if (match_.running()) view_->draw_scores();
  };
  pitch_->signal_growth_changed().connect(draw_scores_of_match);
  look_->signal_headerbar_color_set().connect(draw_scores_of_match);
  // The window hands its actions over as callbacks, so the input needs no knowledge of this class.
  // The first one reads options_ at each call: before the popovers are built it answers that the
  // options are not open.
  input_ = std::make_unique<TeacherInput>(
      InputWidgets{*winGame, *evntArrowLeft, *boxGame->get_parent(), *popMenu}, match_, preferences_,
      TeacherInput::Window{[this] { return options_ && options_->is_visible(); },
                           [this] { press_phase_button(); }, [this] { return end_after_this_turn(); },
                           [this] { switch_sounds(); }});
  // The connection is kept because the match belongs to the application and can outlive this
  // window; the destructor cuts it.
  match_followed_ = match_.signal_changed().connect([this](core::Change change) {
    // Done ahead of the drawing, so that the units are already those of the new match when the
    // rest of the window reacts.
    if (change == core::Change::set_up || change == core::Change::resumed) remember_units_of_pairs();
    view_->draw_match(change);
    offer_end_after_this_turn();
    // A new match starts at the scores the options give it.
    if (change == core::Change::reset && popovers_built()) options().reset_scores();
  });
  // Has to come before load_css_provider(), which is given a scale factor that depends on the
  // window's monitor.
  realize_unstyled(*winGame);
  app::load_css_provider(app::get_scale_factor(preferences_.larger_font()));
  // The board starts at its base size, whatever an earlier window left.
  app::grow_board(pitch_->board_growth());
  app::set_board_text(preferences_.board_text());
}

// The signals are cut first, since their lambdas hold this window and the match and preferences
// live on outside it; a late change would otherwise reach freed widgets. The options go before the
// class record, which they were built with a reference to.
MainWindow::~MainWindow() {
  match_followed_.disconnect();
  preferences_followed_.disconnect();
  cover_followed_.disconnect();
  options_.reset();
  classes_.reset();
}

// Can be called any number of times: after a success it returns true at once, after a failure it
// stays false and does not try again. Callers must check the result before they use options_.
bool MainWindow::build_popovers() {
  // A failure may have bound some of the popovers' fields: it counts first.
  if (!start_failure_.empty()) return false;
  if (options_ != nullptr) return true;
  // An exception must not travel on from here into GTK's C code, from whose callbacks this can be
  // called. The reason is stored, the window hidden and the program told to end.
  try {
    builder.add(popover_objects());
    builder.attach(*this);
    options_ = std::make_unique<OptionsPopover>(builder, *winGame, preferences_, *classes_);
    // Opening or closing the popover does not change which window is active, so the active-window
    // signal alone would leave the match clock unaware of it.
    options_->signal_open_changed().connect([this] { follow_cover(); });
  } catch (const std::exception& error) {
    start_failure_ = error.what();
    winGame->hide();
    commands_.end();
    return false;
  }
  return true;
}

// Runs after the constructor because setting the theme emits the header bar's colour signal, which
// draws through view_. The preferences are followed last, once the widgets they change are in
// place.
void MainWindow::start() {
  look_->setup_theme_and_headerbar();
  // Another window over the board takes the focus from it, and gives it
  // back when it closes.
  cover_followed_ = winGame->property_is_active().signal_changed().connect([this] { follow_cover(); });
  finish_widgets();
  preferences_followed_ =
      preferences_.signal_changed().connect([this](app::Preference changed) { follow_preference(changed); });
}

void MainWindow::finish_widgets() {
  // Overlays added later lie on top, so the break panel covers the goal text where both show.
  overGameControl->add_overlay(*lblGoal);
  overGameControl->add_overlay(*revBreak);
  overHeaderBar->add_overlay(*lblGame);
  // The arrows are what a screen reader calls buttons, named by what they do.
  ui::describe(*evntArrowLeft, _("Ball to the left"), ATK_ROLE_PUSH_BUTTON);
  ui::describe(*evntArrowRight, _("Ball to the right"), ATK_ROLE_PUSH_BUTTON);
  follow_board_fonts();
  view_->place_vocabulary();
  app::get_team_names();
  app::get_voc_lists();
}

void MainWindow::follow_board_fonts() {
  // A label keeps the text it laid out in the font it had; where the board
  // grows, the font of a text already shown changes under it.
  for (Gtk::Label* label : {lblVocabularyTop, lblVocabularyBottom, lblNumberTop, lblNumberBottom, lblAnswerTop,
                            lblAnswerBottom, lblGoal, lblShirtA, lblShirtB, lblScoreA, lblScore, lblScoreB})
    label->signal_style_updated().connect([label] {
      // Tells Pango that its cached layout is out of date; the resize request after it lets the
      // label ask for the room the new font needs.
      label->get_layout()->context_changed();
      label->queue_resize();
    });
}

void MainWindow::follow_preference(app::Preference changed) {
  // Without a default branch, a compiler can warn when a new preference is added and not handled
  // here.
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
    // The text is redrawn before it is placed, so the placing works on the new content.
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
}

// A pair that two of the match's units hold counts for the first of them.
void MainWindow::remember_units_of_pairs() {
  // Cleared even when there are no options to read, so that units of an earlier match cannot stick
  // to the new one's pairs; turns then carry an empty unit.
  units_of_pairs_.clear();
  if (!options_) return;
  // emplace() leaves an existing key alone, which is what makes the first unit win: if units 1 and
  // 2 both hold the same word and translation, the entry stays with unit 1. A unit that the
  // options' list no longer has is passed over.
  for (const std::string& unit : match_.units_in_match())
    if (const auto found = options_->voc_units().find(unit); found != options_->voc_units().end())
      for (const core::VocablePair& pair : found->second) units_of_pairs_.emplace(std::pair{pair.vocable, pair.translation}, unit);
}

// Works the answer out anew from what is visible instead of counting openings and closings, so it
// may be called at any time and as often as needed. A window counts when it is shown and transient
// for this one; a program window without that parent does not stop the clock.
void MainWindow::follow_cover() {
  bool covered = options_ && options_->is_visible();
  for (const Gtk::Window* window : Gtk::Window::list_toplevels())
    covered = covered || (window != winGame && window->get_visible() && window->get_transient_for() == winGame);
  match_.cover(covered);
}

// The popovers come first, so that a failure to build them leaves the running match untouched. A
// match at full time is dropped without a question. The reset goes out through the match's signal,
// which puts the options' scores back before the popover opens.
void MainWindow::new_match() {
  if (!build_popovers()) return;
  if (match_.running() && match_.phase() != core::Phase::full_time &&
      !ui::ask_destructive(*winGame, _("Do you want to abort the current game?"), _("Abort")))
    return;
  match_.reset();
  options_->show_for_new_match();
}

void MainWindow::on_winGame_size_allocate(Gtk::Widget*, GdkRectangle*) { pitch_->fit_to_room(); }

bool MainWindow::on_winGame_window_state_event(Gtk::Widget*, GdkEventWindowState* event) {
  // The event also reports focus, maximising and the like; the mask limits this to a real change
  // of full screen. Returning false lets GTK go on handling the event.
  if (event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN)
    look_->keep_scoreboard_in_view((event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0);
  return false;
}

// For GTK, true means that the window stays open, hence the negation.
bool MainWindow::on_winGame_delete_event(Gtk::Widget*, GdkEventAny*) { return !commands_.agree_to_end(); }

void MainWindow::on_winGame_destroy(Gtk::Widget*) { commands_.end(); }

void MainWindow::on_menuQuit_clicked(Gtk::Widget*) {
  if (commands_.agree_to_end()) commands_.end();
}

void MainWindow::on_menuNew_clicked(Gtk::Widget*) { new_match(); }

void MainWindow::on_menuReport_clicked(Gtk::Widget*) { commands_.open_report(); }

void MainWindow::on_menuClasses_clicked(Gtk::Widget*) { commands_.open_class_view(); }

void MainWindow::on_menuPresenter_clicked(Gtk::Widget*) { commands_.open_presenter(); }

void MainWindow::on_menuEndMatch_clicked(Gtk::Widget*) { end_after_this_turn(); }

bool MainWindow::end_after_this_turn() { return match_.end_after_this_turn(); }

// Called on each change of the match, since running, phase and ending are all states that a change
// can alter.
void MainWindow::offer_end_after_this_turn() {
  menuEndMatch->set_sensitive(match_.running() && match_.phase() != core::Phase::full_time && !match_.ending());
}

void MainWindow::switch_sounds() {
  platform::mute_sounds(!platform::sounds_muted());
  // The state is read back after the switch, so the announcement names what now holds.
  ui::announce(*winGame, platform::sounds_muted() ? _("Sounds off") : _("Sounds on"));
}

void MainWindow::on_menuSettings_clicked(Gtk::Widget*) { commands_.open_settings(); }

void MainWindow::on_menuEditor_clicked(Gtk::Widget*) { commands_.open_editor(); }

void MainWindow::on_menuHelp_clicked(Gtk::Widget*) { commands_.open_help(); }

void MainWindow::on_menuShortcuts_clicked(Gtk::Widget*) { commands_.open_shortcuts(); }

void MainWindow::on_menuAbout_clicked(Gtk::Widget*) { commands_.open_about(); }

void MainWindow::on_tglAnswer_toggled(Gtk::Widget*) {
  // Setting the button from code emits this signal too. Comparing first means that a button
  // brought in line with the match sends nothing back, which would otherwise go round in a circle.
  if (tglAnswer->get_active() != match_.answer_shown()) match_.show_answer(tglAnswer->get_active());
}

void MainWindow::on_tglHold_toggled(Gtk::Widget*) {
  // The same guard as for the answer button, here for the held clock.
  if (tglHold->get_active() != match_.held()) match_.hold(tglHold->get_active());
}

// True tells GTK that the key is used up; false lets it go on to the focused widget.
bool MainWindow::on_winGame_key_press_event(Gtk::Widget*, GdkEventKey* event) { return input_->key_pressed(*event); }

bool MainWindow::on_winGame_key_release_event(Gtk::Widget*, GdkEventKey* event) {
  return input_->key_released(*event);
}

void MainWindow::on_btnGame_clicked(Gtk::Widget*) { press_phase_button(); }

// Tries the cases in order: with no match or a finished one it opens the options, at a change of
// ends it does just that, and otherwise it starts a turn. The half-time press is thus spent on
// changing ends and starts no turn.
void MainWindow::press_phase_button() {
  if (!match_.running() || match_.phase() == core::Phase::full_time) {
    if (build_popovers()) options_->show_for_new_match();
    return;
  }
  if (match_.change_ends()) return;
  // Read before start_turn(), which may move the phase on. A turn after a goal also begins with a
  // kick-off and its sound; other turns start silently.
  const bool kick_off = match_.phase() == core::Phase::kick_off || match_.phase() == core::Phase::goal;
  if (kick_off) view_->play_sound("kickoff.wav");
  match_.start_turn(preferences_.timer_length(), preferences_.selection());
}

// Left and Right steer the ball there as on the focused phase button.
bool MainWindow::key_pressed_elsewhere(const GdkEventKey& event) {
  // The board's general keys are asked first, and the phase button's keys get the event just when
  // those decline it, so one press is not acted on twice.
  return input_->key_pressed(event) || input_->phase_button_key_pressed(event);
}

bool MainWindow::key_released_elsewhere(const GdkEventKey& event) {
  return input_->key_released(event) || input_->phase_button_key_released(event);
}

bool MainWindow::on_btnGame_key_press_event(Gtk::Widget*, GdkEventKey* event) {
  return input_->phase_button_key_pressed(*event);
}

bool MainWindow::on_btnGame_key_release_event(Gtk::Widget*, GdkEventKey* event) {
  return input_->phase_button_key_released(*event);
}

bool MainWindow::on_evntArrow_button_press_event(Gtk::Widget* arrow, GdkEventButton*) {
  input_->arrow_pressed(*arrow);
  // False lets the press travel on to other handlers; the touch handler below instead passes on
  // the input's own answer.
  return false;
}

bool MainWindow::on_evntArrow_touch_event(Gtk::Widget* arrow, GdkEventTouch* event) {
  return input_->arrow_touched(*arrow, *event);
}

}  // namespace kicklex::game
