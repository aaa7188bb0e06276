/*
 * Shows the teacher a match in a window of its own and decides which screens that window and the
 * board take. A change in the match reaches follow(), which redraws the labels and controls from
 * the match itself. Clicks and keys go the other way, to the match or to the board's callbacks. A
 * screen coming or going leads through an idle call to place(), which picks the screens, and to
 * put_windows(), which moves both windows. The match and the board's window must outlive the
 * presenter.
 */
#include "presenter/presenter.h"

#include <glibmm/main.h>
#include <glibmm/markup.h>
#include <glibmm/miscutils.h>

#include <algorithm>
#include <optional>

#include "app/language.h"
#include "app/locations.h"
#include "core/match_record.h"
#include "core/screens.h"
#include "core/text.h"
#include "ui/match_text.h"

namespace kicklex::presenter {

using app::_;

#define FIELD(id) ui::field<&Presenter::id>(#id)
std::span<const ui::FieldBinding<Presenter>> Presenter::fields() {
  static const ui::FieldBinding<Presenter> table[] = {
      FIELD(winPresenter),       FIELD(barPresenterOneScreen), FIELD(lblPresenterOneScreen), FIELD(lblPresenterScore),
      FIELD(lblPresenterLeft),   FIELD(lblPresenterShirt),     FIELD(lblPresenterCount),     FIELD(lblPresenterBoard),
      FIELD(lblPresenterVocable), FIELD(lblPresenterAnswer),   FIELD(lblPresenterDue),       FIELD(lblPresenterMissed),
      FIELD(btnPresenterLeft),   FIELD(btnPresenterGame),      FIELD(btnPresenterRight),     FIELD(tglPresenterAnswer),
      FIELD(tglPresenterHold),   FIELD(btnPresenterSkip),      FIELD(btnPresenterEnd),       FIELD(btnPresenterSwap),
  };
  return table;
}
#undef FIELD

#define HANDLER(name) ui::handler<&Presenter::name>(#name)
std::span<const ui::HandlerBinding> Presenter::handlers() {
  // clang-format off
  static const ui::HandlerBinding table[] = {
      HANDLER(on_winPresenter_delete_event),
      HANDLER(on_winPresenter_key_press_event),
      HANDLER(on_winPresenter_key_release_event),
      HANDLER(on_btnPresenterGame_clicked),
      HANDLER(on_btnPresenterArrow_clicked),
      HANDLER(on_tglPresenterAnswer_toggled),
      HANDLER(on_tglPresenterHold_toggled),
      HANDLER(on_btnPresenterSkip_clicked),
      HANDLER(on_btnPresenterEnd_clicked),
      HANDLER(on_btnPresenterSwap_clicked),
  };
  // clang-format on
  return table;
}
#undef HANDLER

namespace {

// The display's monitors as places on the desktop, and which of them shows
// `window` (the primary one while it is not on the display yet).
std::vector<core::Screen> screens_of(GdkDisplay* display) {
  // The place in this list is the monitor's number in GDK: choose_screens() answers with places in
  // it, and place() hands them to gdk_display_get_monitor(). Leaving a monitor out here would
  // shift the numbers after it.
  std::vector<core::Screen> screens;
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle place;
    gdk_monitor_get_geometry(monitor, &place);
    screens.push_back({place.x, place.y, place.width, place.height, gdk_monitor_is_primary(monitor) != 0});
  }
  return screens;
}

// The number of a monitor on the display; nothing for one that has gone.
std::optional<int> number_of(GdkDisplay* display, const GdkMonitor* monitor) {
  // Numbers are looked up afresh, as they shift when a monitor goes: of 0, 1 and 2, unplugging 0
  // turns 1 into 0. That is why the presenter keeps monitor objects and not numbers.
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
    if (monitor != nullptr && gdk_display_get_monitor(display, i) == monitor) return i;
  return std::nullopt;
}

std::size_t screen_showing(GdkDisplay* display, Gtk::Window& window) {
  GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window.gobj()));
  GdkMonitor* monitor = shown != nullptr ? gdk_display_get_monitor_at_window(display, shown)
                                         : gdk_display_get_primary_monitor(display);
  return static_cast<std::size_t>(number_of(display, monitor).value_or(0));
}

bool full_screen(Gtk::Window& window) {
  GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window.gobj()));
  return shown != nullptr && (gdk_window_get_state(shown) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

// A team's name after a dot of its colour.
std::string team_markup(const core::Team& team) {
  // The name is escaped since it becomes markup: a team called "A & B" would otherwise spoil the
  // whole score line.
  return core::fill("<span foreground=\"{}\">\u25cf</span> {}", {team.color, Glib::Markup::escape_text(team.name).raw()});
}

}  // namespace

// The widgets are null until attach() has filled them, and draw() needs both them and the due
// words, hence the order. No screen is chosen here; show() does that through place().
Presenter::Presenter(core::Match& match, Board board)
    : builder(Glib::build_filename(app::UI_DIR, "presenter.ui")),
      match_(match),
      board_(std::move(board)),
      clock_([this] { lblPresenterLeft->set_text(ui::left_text(match_)); }) {
  builder.attach(*this);
  read_due_words();
  draw();
  match_followed_ = match_.signal_changed().connect([this](core::Change change) { follow(change); });
  // A screen plugged in or taken away: the windows move with it, once the
  // display has settled.
  const auto screens_changed = +[](GdkDisplay*, GdkMonitor*, gpointer self) {
    auto* presenter = static_cast<Presenter*>(self);
    // One idle call serves a burst of signals: a dock taken away with two screens signals twice
    // while place() runs once. Returning false ends the connection, so that the next change can
    // book another.
    if (!presenter->placing_.connected())
      presenter->placing_ = Glib::signal_idle().connect([presenter] {
        presenter->place(presenter->is_visible());
        return false;
      });
  };
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(board_.window.gobj()));
  monitor_added_ = g_signal_connect(display, "monitor-added", G_CALLBACK(screens_changed), this);
  monitor_removed_ = g_signal_connect(display, "monitor-removed", G_CALLBACK(screens_changed), this);
}

// The display may outlive this object, and a pending idle call holds a plain pointer to it;
// without these disconnections either would call into a presenter that is gone. The board's window
// is still needed here to find the display.
Presenter::~Presenter() {
  match_followed_.disconnect();
  placing_.disconnect();
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(board_.window.gobj()));
  g_signal_handler_disconnect(display, monitor_added_);
  g_signal_handler_disconnect(display, monitor_removed_);
}

void Presenter::show() {
  place(true);
  winPresenter->present();
}

bool Presenter::is_visible() const { return winPresenter->get_visible(); }

void Presenter::place(bool view_shown) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(board_.window.gobj()));
  const std::vector<core::Screen> screens = screens_of(display);
  const auto choice = core::choose_screens(screens, screen_showing(display, board_.window));
  gtk_info_bar_set_revealed(barPresenterOneScreen->gobj(), !choice);
  btnPresenterSwap->set_sensitive(choice.has_value());
  if (!choice) {
    // One screen for both: the board as it was, and this window where the
    // window manager puts it, brought back within the screen's work area
    // from a screen that has gone.
    projector_.reset();
    // Forgotten together, so that a second screen plugged in later is chosen afresh, without an
    // earlier swap.
    teacher_.reset();
    // Only a full screen made by put_windows() is undone; a board that was full screen before it
    // stays so.
    if (board_put_full_screen_) board_.window.unfullscreen();
    board_put_full_screen_ = false;
    if (!view_shown) return;
    if (maximised_) winPresenter->unmaximize();
    maximised_ = false;
    if (!screens.empty() && winPresenter->get_mapped()) {
      GdkRectangle area;
      gdk_monitor_get_workarea(gdk_display_get_monitor(display, 0), &area);
      int x = 0, y = 0, width = 0, height = 0;
      winPresenter->get_position(x, y);
      winPresenter->get_size(width, height);
      winPresenter->resize(std::min(width, area.width), std::min(height, area.height));
      // Only the top left corner is tested: in an area from 0 to 1920, a window at x 2400 moves to
      // the corner of the area, while one at 1800 stays though it reaches over the edge.
      if (x < area.x || y < area.y || x >= area.x + area.width || y >= area.y + area.height)
        winPresenter->move(area.x, area.y);
    }
    return;
  }
  // A hidden view leaves the board where it is.
  if (!view_shown) return;
  // The screens chosen before stay while both are there.
  const auto present = [display](const Glib::RefPtr<Gdk::Monitor>& monitor) {
    // The reference held keeps a gone monitor's object alive, so its address cannot be taken by a
    // new monitor and mistaken for it.
    return monitor && number_of(display, monitor->gobj()).has_value();
  };
  if (!present(projector_) || !present(teacher_)) {
    // GDK keeps ownership of the monitor it returns; true makes wrap() take a reference of its
    // own.
    projector_ = Glib::wrap(gdk_display_get_monitor(display, static_cast<int>(choice->projector)), true);
    teacher_ = Glib::wrap(gdk_display_get_monitor(display, static_cast<int>(choice->teacher)), true);
  }
  put_windows();
}

// Needs projector_ and teacher_ set, which place() and the Swap button see to. The board is sent
// to the projector on each call; the view is left alone when it already fills the teacher's
// screen.
void Presenter::put_windows() {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(board_.window.gobj()));
  const int projector = number_of(display, projector_->gobj()).value_or(0);
  // A window manager maximises a window on the screen that holds it; one
  // maximised there already stays as it is.
  const bool in_place = winPresenter->get_mapped() && winPresenter->is_maximized() &&
                        gdk_display_get_monitor_at_window(display, winPresenter->get_window()->gobj()) ==
                            teacher_->gobj();
  if (!in_place) {
    GdkRectangle area;
    gdk_monitor_get_workarea(teacher_->gobj(), &area);
    // A maximised window may ignore a move, so it is made a plain one first, put on the teacher's
    // work area and maximised there.
    if (winPresenter->is_maximized()) winPresenter->unmaximize();
    winPresenter->move(area.x, area.y);
    winPresenter->resize(area.width, area.height);
    winPresenter->maximize();
    maximised_ = true;
  }
  // Tested before the call below changes the answer. On a later call the board is full screen
  // already and the flag keeps what was found first: true if this window did it, false if the
  // board was so before.
  if (!full_screen(board_.window)) board_put_full_screen_ = true;
  gtk_window_fullscreen_on_monitor(board_.window.gobj(), board_.window.get_screen()->gobj(), projector);
}

void Presenter::read_due_words() {
  due_.clear();
  if (board_.due_words)
    for (const core::VocablePair& pair : board_.due_words()) due_.emplace(pair.vocable, pair.translation);
}

bool Presenter::due_again(const core::VocablePair& pair) const {
  if (!due_.contains({pair.vocable, pair.translation})) return false;
  // With turns on A, B and now A again, the two before the last are searched, A is found and the
  // answer is no. A turn not marked as shown does not count. The empty case is kept apart because
  // end() has nothing before it to step back to.
  const auto& turns = match_.turns();
  // The turn going on is the last one.
  return std::none_of(turns.begin(), turns.empty() ? turns.end() : turns.end() - 1,
                      [&](const core::TurnRecord& turn) { return turn.shown && turn.pair == pair; });
}

void Presenter::follow(core::Change change) {
  switch (change) {
    case core::Change::set_up:
    case core::Change::resumed:
      read_due_words();
      break;
    case core::Change::vocable:
      // The phase button gave the focus away as the count made it
      // insensitive: it has it back for Next, as the board's has.
      draw();
      // After draw(), which makes the button sensitive again: an insensitive widget cannot take
      // the focus.
      btnPresenterGame->grab_focus();
      return;
    case core::Change::reset:
    case core::Change::drawn:
    case core::Change::count:
    case core::Change::answer:
    case core::Change::ball:
    case core::Change::lost_chance:
    case core::Change::goal:
    case core::Change::half_time:
    case core::Change::ends_changed:
    case core::Change::full_time:
    case core::Change::clock:
    case core::Change::ending:
      break;
  }
  draw();
}

void Presenter::draw() {
  const core::Match& match = match_;
  if (match.running()) {
    // The teams as the board has them, the left one first.
    const core::Team& left = match.left_team();
    const core::Team& right = match.right_team();
    lblPresenterScore->set_markup(core::fill("{}  {} : {}  {}", {team_markup(left), std::to_string(left.score),
                                                                  std::to_string(right.score), team_markup(right)}));
  } else {
    lblPresenterScore->set_text("");
  }
  const std::string left = ui::left_text(match);
  lblPresenterLeft->set_visible(!left.empty());
  lblPresenterLeft->set_text(left);
  draw_turn();
  const std::string missed = ui::vocables_of(core::missed_pairs(match.turns()));
  lblPresenterMissed->set_visible(match.running() && !missed.empty());
  lblPresenterMissed->set_text(core::fill(_("Missed so far: {}"), {missed}));
  draw_controls();
  clock_.follow(match_);
}

void Presenter::draw_turn() {
  const core::Match& match = match_;
  const bool turn = match.turn_going_on();
  lblPresenterShirt->set_visible(turn);
  lblPresenterShirt->set_text(ui::shirt_text(match.player()));
  std::string count, board, vocable = match.drawn_asked();
  switch (match.phase()) {
    case core::Phase::idle:
      vocable = _("No match yet");
      break;
    case core::Phase::kick_off:
    case core::Phase::goal:
      vocable = _("Waiting for the kick-off");
      break;
    case core::Phase::countdown:
      // A held countdown at 3 reads "3 ‖"; in the answer phase there is no number, and the sign
      // stands alone.
      count = std::to_string(match.count()) + (match.held() ? " \u2016" : "");
      board = _("The class sees the countdown.");
      break;
    case core::Phase::answer:
      if (match.held()) count = "\u2016";
      board = match.answer_shown() ? _("The class sees the vocable and its answer.") : _("The class sees the vocable.");
      break;
    case core::Phase::half_time:
      vocable = _("Half-time");
      break;
    case core::Phase::full_time:
      vocable = _("Full time");
      break;
  }
  lblPresenterCount->set_visible(!count.empty());
  lblPresenterCount->set_text(count);
  lblPresenterBoard->set_text(board);
  lblPresenterVocable->set_text(vocable);
  // Follows the turn and not answer_shown(): the teacher has the answer before the class does.
  lblPresenterAnswer->set_visible(turn);
  lblPresenterAnswer->set_text(match.drawn_answer());
  const core::VocablePair* pair = match.drawn_pair();
  lblPresenterDue->set_visible(turn && pair != nullptr && !match.class_name().empty());
  if (pair != nullptr)
    lblPresenterDue->set_text(core::fill(due_again(*pair) ? _("Due again for {}") : _("Not due for {}"),
                                         {match.class_name()}));
}

void Presenter::draw_controls() {
  const core::Match& match = match_;
  const core::Phase phase = match.phase();
  btnPresenterGame->set_label(ui::phase_button_label(phase));
  btnPresenterGame->set_sensitive(phase != core::Phase::countdown);
  const bool answer = phase == core::Phase::answer;
  btnPresenterLeft->set_sensitive(answer);
  btnPresenterRight->set_sensitive(answer);
  tglPresenterAnswer->set_sensitive(answer);
  // set_active() emits toggled when the state changes, which runs the handler below in the middle
  // of a draw. The match has that state already, so the handler does nothing; without its
  // comparison a draw would send the match its own change back.
  tglPresenterAnswer->set_active(match.answer_shown());
  tglPresenterHold->set_sensitive(phase == core::Phase::countdown ||
                                  (answer && match.length().kind == core::LengthKind::minutes));
  tglPresenterHold->set_active(match.held());
  btnPresenterSkip->set_sensitive(phase == core::Phase::countdown);
  btnPresenterEnd->set_sensitive(match.running() && phase != core::Phase::full_time && !match.ending());
}

// Closed, the window only hides: the match goes on, on the board.
bool Presenter::on_winPresenter_delete_event(Gtk::Widget*, GdkEventAny*) {
  // True stops GTK from destroying the window, so the widget pointers stay good and show() can
  // bring it back.
  winPresenter->hide();
  return true;
}

bool Presenter::on_winPresenter_key_press_event(Gtk::Widget*, GdkEventKey* event) {
  return board_.key_pressed(*event);
}

bool Presenter::on_winPresenter_key_release_event(Gtk::Widget*, GdkEventKey* event) {
  return board_.key_released(*event);
}

void Presenter::on_btnPresenterGame_clicked(Gtk::Widget*) { board_.press_phase_button(); }

void Presenter::on_btnPresenterArrow_clicked(Gtk::Widget* arrow) {
  match_.move_ball(arrow == btnPresenterLeft ? core::Direction::left : core::Direction::right);
}

void Presenter::on_tglPresenterAnswer_toggled(Gtk::Widget*) {
  // Passes on only what differs from the match, which tells a teacher's click from a set_active()
  // in draw_controls().
  if (tglPresenterAnswer->get_active() != match_.answer_shown()) match_.show_answer(tglPresenterAnswer->get_active());
}

void Presenter::on_tglPresenterHold_toggled(Gtk::Widget*) {
  if (tglPresenterHold->get_active() != match_.held()) match_.hold(tglPresenterHold->get_active());
}

void Presenter::on_btnPresenterSkip_clicked(Gtk::Widget*) { match_.skip(); }

void Presenter::on_btnPresenterEnd_clicked(Gtk::Widget*) { board_.end_after_this_turn(); }

// The screens were chosen the other way round: each window takes the other's.
void Presenter::on_btnPresenterSwap_clicked(Gtk::Widget*) {
  if (!projector_ || !teacher_) return;
  // The swap lasts: place() keeps the pair while both screens are there. In put_windows() the view
  // is no longer in place and moves, and the board, full screen already, goes to the other
  // monitor.
  std::swap(projector_, teacher_);
  put_windows();
}

}  // namespace kicklex::presenter
