// The presenter view through the real windows: the teacher's own screen
// with the answer on it from the draw on, the board's controls and keys, and
// its place beside the board. The suite Presenter runs on one screen; the
// suite TwoScreens on a display of two monitors (tests/two_monitors.sh),
// where the window manager places and fills the windows.

#include <gtest/gtest.h>

#include <gtkmm/button.h>
#include <gtkmm/infobar.h>
#include <gtkmm/label.h>
#include <gtkmm/modelbutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/window.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/preferences.h"
#include "core/text.h"
#include "game/game.h"
#include "presenter/presenter.h"
#include "support.h"

namespace kicklex::test {
namespace {

using game::Game;

const core::VocablePair BALL{"the ball", "der Ball"};

presenter::Presenter& open_presenter(Game& app) {
  app.activate_action("presenter");
  EXPECT_NE(app.presenter_view(), nullptr);
  presenter::Presenter& view = *app.presenter_view();
  EXPECT_TRUE(wait_until([&] { return view.window().get_mapped(); }));
  return view;
}

template <class T = Gtk::Label>
T& in_view(Game& app, const char* id) {
  return kit::widget<T>(*app.presenter_view(), id);
}

std::string text_in_view(Game& app, const char* id) { return in_view(app, id).get_text(); }

// Every text the board's window shows: its labels, buttons and the texts
// drawn in its header bar, read back from the widgets on show.
void collect_texts(Gtk::Widget& widget, std::vector<std::string>& texts) {
  if (!widget.get_visible() || widget.get_opacity() == 0) return;
  if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) texts.push_back(label->get_text());
  if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
    for (Gtk::Widget* child : container->get_children()) collect_texts(*child, texts);
}

bool board_shows(Game& app, const std::string& text) {
  std::vector<std::string> texts;
  Gtk::Window& board = kit::widget<Gtk::Window>(app, "winGame");
  collect_texts(board, texts);
  if (Gtk::Widget* bar = board.get_titlebar()) collect_texts(*bar, texts);
  for (const std::string& shown : texts)
    if (shown.find(text) != std::string::npos) return true;
  return false;
}

class Presenter : public testing::Test {
 protected:
  void SetUp() override {
    saved = app::preferences.values();
    app::preferences.set_timer_length(3);
  }
  void TearDown() override { app::preferences.assign(saved); }
  core::Preferences saved;
};

// From the draw on the teacher reads the vocable and its answer, the shirt
// number and the count; the board shows the count alone, then the vocable,
// and the answer only when the teacher shows it.
TEST_F(Presenter, ShowsTheAnswerFromTheDrawWhileTheBoardShowsTheCount) {
  with_game([](Game& app) {
    kit::start_match(app, {BALL});
    open_presenter(app);
    EXPECT_EQ(text_in_view(app, "lblPresenterVocable"), app::_("Waiting for the kick-off"));
    EXPECT_FALSE(in_view(app, "lblPresenterAnswer").get_visible());
    in_view<Gtk::Button>(app, "btnPresenterGame").clicked();
    ASSERT_EQ(app.match().phase(), core::Phase::countdown);
    EXPECT_EQ(text_in_view(app, "lblPresenterVocable"), "the ball");
    EXPECT_EQ(text_in_view(app, "lblPresenterAnswer"), "der Ball");
    EXPECT_TRUE(in_view(app, "lblPresenterAnswer").get_visible());
    EXPECT_NE(text_in_view(app, "lblPresenterShirt").find(std::to_string(app.match().player())), std::string::npos);
    EXPECT_EQ(text_in_view(app, "lblPresenterCount"), "3");
    EXPECT_EQ(text_in_view(app, "lblPresenterBoard"), app::_("The class sees the countdown."));
    EXPECT_FALSE(board_shows(app, "the ball"));
    EXPECT_FALSE(board_shows(app, "der Ball"));

    in_view<Gtk::Button>(app, "btnPresenterSkip").clicked();
    ASSERT_EQ(app.match().phase(), core::Phase::answer);
    EXPECT_TRUE(board_shows(app, "the ball"));
    EXPECT_FALSE(board_shows(app, "der Ball")) << "the answer stays the teacher's";
    EXPECT_EQ(text_in_view(app, "lblPresenterAnswer"), "der Ball");
    EXPECT_FALSE(in_view(app, "lblPresenterCount").get_visible());

    in_view<Gtk::ToggleButton>(app, "tglPresenterAnswer").set_active(true);
    EXPECT_TRUE(app.match().answer_shown());
    EXPECT_TRUE(board_shows(app, "der Ball")) << "shown to the class at the teacher's word";
    EXPECT_EQ(text_in_view(app, "lblPresenterBoard"), app::_("The class sees the vocable and its answer."));
  });
}

// The score as the board has it, what is left of the match, and the words
// missed so far.
TEST_F(Presenter, ShowsTheScoreWhatIsLeftAndTheMissedWords) {
  with_game([](Game& app) {
    app.main_window().build_popovers();
    core::MatchSetup setup = app.main_window().options().teams_and_players();
    setup.teamA = {"Lions", "#e69f00", 0};
    setup.teamB = {"Tigers", "#0072b2", 0};
    setup.voc_active = {BALL};
    setup.length = {core::LengthKind::turns, 5, false};
    app.match().set_up(setup);
    open_presenter(app);
    EXPECT_EQ(text_in_view(app, "lblPresenterScore"), "\u25cf Lions  0 : 0  \u25cf Tigers");
    EXPECT_EQ(text_in_view(app, "lblPresenterLeft"), core::fill(app::_("Turns left: {}"), {"5"}));
    EXPECT_FALSE(in_view(app, "lblPresenterMissed").get_visible());
    kit::score_goal(app, core::Direction::left);
    EXPECT_EQ(text_in_view(app, "lblPresenterScore"), "\u25cf Lions  1 : 0  \u25cf Tigers");
    // A turn without a move is missed once the next one is drawn.
    in_view<Gtk::Button>(app, "btnPresenterGame").clicked();
    in_view<Gtk::Button>(app, "btnPresenterSkip").clicked();
    in_view<Gtk::Button>(app, "btnPresenterGame").clicked();
    EXPECT_TRUE(in_view(app, "lblPresenterMissed").get_visible());
    EXPECT_EQ(text_in_view(app, "lblPresenterMissed"), core::fill(app::_("Missed so far: {}"), {"the ball"}));
    EXPECT_EQ(text_in_view(app, "lblPresenterLeft"), core::fill(app::_("Turns left: {}"), {"2"}));
  });
}

// Each control of the view does to the match what the board's does, and
// the board's keys work with the view focused.
TEST_F(Presenter, EveryControlAndKeyActsOnTheMatch) {
  with_game([](Game& app) {
    kit::start_match(app, {BALL});
    presenter::Presenter& view = open_presenter(app);
    Gtk::Window& window = view.window();
    const core::Match& match = app.match();
    in_view<Gtk::Button>(app, "btnPresenterGame").clicked();
    EXPECT_EQ(match.phase(), core::Phase::countdown);
    EXPECT_FALSE(in_view<Gtk::Button>(app, "btnPresenterGame").get_sensitive()) << "no Next during the count";
    in_view<Gtk::ToggleButton>(app, "tglPresenterHold").set_active(true);
    EXPECT_TRUE(match.held());
    EXPECT_EQ(text_in_view(app, "lblPresenterCount"), "3 \u2016");
    type_key(window, GDK_KEY_p);
    EXPECT_FALSE(match.held());
    EXPECT_FALSE(in_view<Gtk::ToggleButton>(app, "tglPresenterHold").get_active());
    type_key(window, GDK_KEY_s);
    EXPECT_EQ(match.phase(), core::Phase::answer);
    EXPECT_EQ(window.get_focus(), &in_view<Gtk::Widget>(app, "btnPresenterGame")) << "Space or Enter for Next";
    type_key(window, GDK_KEY_a);
    EXPECT_TRUE(match.answer_shown());
    EXPECT_TRUE(in_view<Gtk::ToggleButton>(app, "tglPresenterAnswer").get_active());
    in_view<Gtk::Button>(app, "btnPresenterLeft").clicked();
    EXPECT_EQ(match.ballpos(), -1);
    in_view<Gtk::Button>(app, "btnPresenterRight").clicked();
    in_view<Gtk::Button>(app, "btnPresenterRight").clicked();
    EXPECT_EQ(match.ballpos(), 1);
    type_key(window, GDK_KEY_Left);
    EXPECT_EQ(match.ballpos(), 0) << "the arrow keys steer from the view too";
    type_key(window, GDK_KEY_period);  // a presenter remote's main button: Next
    EXPECT_EQ(match.phase(), core::Phase::countdown);
    in_view<Gtk::Button>(app, "btnPresenterSkip").clicked();
    in_view<Gtk::Button>(app, "btnPresenterEnd").clicked();
    EXPECT_TRUE(match.ending());
    EXPECT_FALSE(in_view<Gtk::Button>(app, "btnPresenterEnd").get_sensitive());
    EXPECT_FALSE(kit::widget<Gtk::Widget>(app, "menuEndMatch").get_sensitive()) << "the board's entry follows";
    // W on the board: the view's button follows too.
    kit::widget<Gtk::Button>(app, "btnGame").clicked();
    EXPECT_EQ(match.phase(), core::Phase::full_time);
    kit::start_match(app, {BALL});
    in_view<Gtk::Button>(app, "btnPresenterGame").clicked();
    type_key(kit::widget<Gtk::Window>(app, "winGame"), GDK_KEY_w);
    EXPECT_TRUE(match.ending());
    EXPECT_FALSE(in_view<Gtk::Button>(app, "btnPresenterEnd").get_sensitive());
    in_view<Gtk::Button>(app, "btnPresenterSkip").clicked();
    in_view<Gtk::Button>(app, "btnPresenterGame").clicked();
    EXPECT_EQ(match.phase(), core::Phase::full_time);
    EXPECT_EQ(in_view<Gtk::Button>(app, "btnPresenterGame").get_label(), app::_("New Game"));
    type_key(window, GDK_KEY_w);
    EXPECT_EQ(match.phase(), core::Phase::full_time);
  });
}

// Capitals as tall as a label's font draws them: the ink of an "H".
int capital_height(Gtk::Label& label) {
  Pango::Rectangle ink, logical;
  label.create_pango_layout("H")->get_pixel_extents(ink, logical);
  return ink.get_height();
}

// Every control is a target a finger hits and a screen reader names; the
// turn's texts read at arm's length (capitals of 8 mm and more on a laptop's
// screen of some 4 pixels a millimetre).
TEST_F(Presenter, ItsControlsAreLargeAndNamedAndItsTextsRead) {
  with_game([](Game& app) {
    kit::start_match(app, {BALL});
    open_presenter(app);
    kit::next_frame(app.presenter_view()->window());
    for (const char* id : {"lblPresenterVocable", "lblPresenterAnswer"})
      EXPECT_GE(capital_height(in_view(app, id)), 32) << id;
    for (const char* id : {"lblPresenterCount", "lblPresenterShirt", "lblPresenterScore"})
      EXPECT_GE(capital_height(in_view(app, id)), 20) << id;
    for (const char* id : {"btnPresenterLeft", "btnPresenterGame", "btnPresenterRight", "tglPresenterAnswer",
                           "tglPresenterHold", "btnPresenterSkip", "btnPresenterEnd"}) {
      SCOPED_TRACE(id);
      Gtk::Widget& control = in_view<Gtk::Widget>(app, id);
      EXPECT_GE(control.get_allocated_width(), 48);
      EXPECT_GE(control.get_allocated_height(), 48);
      AtkObject* accessible = gtk_widget_get_accessible(control.gobj());
      const char* name = atk_object_get_name(accessible);
      ASSERT_NE(name, nullptr);
      EXPECT_STRNE(name, "");
    }
  });
}

// On one screen the view says that the class sees it; closed, it leaves the
// match as it stands, and opens again as it was.
TEST_F(Presenter, OnOneScreenItWarnsAndClosingItLeavesTheMatch) {
  with_game([](Game& app) {
    kit::start_match(app, {BALL});
    presenter::Presenter& view = open_presenter(app);
    EXPECT_TRUE(gtk_info_bar_get_revealed(in_view<Gtk::InfoBar>(app, "barPresenterOneScreen").gobj()));
    EXPECT_EQ(view.window().get_transient_for(), nullptr) << "no cover over the board";
    in_view<Gtk::Button>(app, "btnPresenterGame").clicked();
    GdkEvent* close = gdk_event_new(GDK_DELETE);
    close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(view.window().gobj()))));
    gtk_main_do_event(close);
    gdk_event_free(close);
    EXPECT_FALSE(view.is_visible());
    EXPECT_EQ(app.match().phase(), core::Phase::countdown);
    EXPECT_TRUE(kit::widget<Gtk::Window>(app, "winGame").get_visible());
    app.match().skip();
    open_presenter(app);
    EXPECT_EQ(text_in_view(app, "lblPresenterAnswer"), "der Ball") << "it followed the match while closed";
  });
}

// The menu's entry and Ctrl+T open the one view, and bring it back closed.
TEST_F(Presenter, OpensFromTheMenuAndItsKey) {
  with_game([](Game& app) {
    Gtk::Window& board = kit::widget<Gtk::Window>(app, "winGame");
    ASSERT_TRUE(wait_until([&] { return board.get_mapped(); }));
    kit::widget<Gtk::ModelButton>(app, "menuPresenter").clicked();
    ASSERT_NE(app.presenter_view(), nullptr);
    presenter::Presenter* view = app.presenter_view();
    EXPECT_TRUE(view->is_visible());
    view->window().hide();
    type_key(board, GDK_KEY_t, GDK_CONTROL_MASK);
    EXPECT_EQ(app.presenter_view(), view);
    EXPECT_TRUE(view->is_visible());
    // The program's keys work in it as on the board.
    type_key(view->window(), GDK_KEY_n, GDK_CONTROL_MASK);
    EXPECT_TRUE(kit::widget<Gtk::Popover>(app, "popOptions").get_visible()) << "a new game's options, on the board";
  });
}

// Whether the word is due again for the class: due today and not asked
// earlier in the match.
TEST_F(Presenter, SaysWhetherTheWordIsDueAgainForTheClass) {
  const core::VocablePair goal{"the goal", "das Tor"};
  Gtk::Window board;
  // Every draw takes the first: the first pair, again and again.
  core::Match match([](std::size_t) { return std::size_t{0}; }, core::Match::system_clock());
  presenter::Presenter view(match, presenter::Board{.window = board,
                                                    .press_phase_button = [] {},
                                                    .end_after_this_turn = [] { return false; },
                                                    .key_pressed = [](const GdkEventKey&) { return false; },
                                                    .key_released = [](const GdkEventKey&) { return false; },
                                                    .due_words = [&] { return std::vector{goal}; }});
  Gtk::Label& due = kit::widget<Gtk::Label>(view, "lblPresenterDue");
  core::MatchSetup setup;
  setup.teamA = {"Lions", "#e69f00", 0};
  setup.teamB = {"Tigers", "#0072b2", 0};
  setup.voc_active = {goal, BALL};
  setup.class_name = "5b";
  setup.due_first = {goal};
  match.set_up(setup);
  match.start_turn(1, core::Selection::source);
  EXPECT_EQ(match.drawn_pair()->vocable, "the goal") << "the due word comes first";
  EXPECT_TRUE(due.get_visible());
  EXPECT_EQ(due.get_text(), core::fill(app::_("Due again for {}"), {"5b"}));
  match.skip();
  match.start_turn(1, core::Selection::source);
  ASSERT_EQ(match.drawn_pair()->vocable, "the goal");
  EXPECT_EQ(due.get_text(), core::fill(app::_("Not due for {}"), {"5b"})) << "asked once today already";
  match.skip();
  match.set_up(setup);
  match.start_turn(1, core::Selection::source);
  EXPECT_EQ(due.get_text(), core::fill(app::_("Due again for {}"), {"5b"})) << "a new match of the same day";
  // Without a class there is nothing to say.
  setup.class_name.clear();
  match.set_up(setup);
  match.start_turn(1, core::Selection::source);
  EXPECT_FALSE(due.get_visible());
}

// The monitor that shows most of a window, by its number on the display.
int monitor_of(Gtk::Window& window) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(GTK_WIDGET(window.gobj())));
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
    if (gdk_display_get_monitor(display, i) == monitor) return i;
  return -1;
}

GdkRectangle geometry_of(int monitor) {
  GdkRectangle area;
  gdk_monitor_get_geometry(gdk_display_get_monitor(gdk_display_get_default(), monitor), &area);
  return area;
}

bool in_full_screen(Gtk::Window& window) {
  GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window.gobj()));
  return shown != nullptr && (gdk_window_get_state(shown) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

// The window as the window manager has placed it, its frame left out.
GdkRectangle placed(Gtk::Window& window) {
  GdkRectangle place;
  gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(window.gobj())), &place);
  return place;
}

GdkRectangle work_area_of(int monitor) {
  GdkRectangle area;
  gdk_monitor_get_workarea(gdk_display_get_monitor(gdk_display_get_default(), monitor), &area);
  return area;
}

// Whether the window fills the work area of the monitor, as maximised there.
bool fills(Gtk::Window& window, int monitor) {
  const GdkRectangle area = work_area_of(monitor);
  return monitor_of(window) == monitor && window.get_allocated_width() == area.width &&
         window.get_allocated_height() == area.height;
}

bool within(const GdkRectangle& inner, const GdkRectangle& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The second monitor switched off as a cable pulled out (or mirroring the
// first one), and beside the first one again when the test ends, whatever
// its outcome.
class PulledCable {
 public:
  explicit PulledCable(const std::string& change = "--output DUMMY1 --off") { EXPECT_TRUE(xrandr(change)); }
  ~PulledCable() { plug_in(); }
  void plug_in() {
    if (!out_) return;
    out_ = false;
    EXPECT_TRUE(xrandr("--output DUMMY1 --auto --right-of DUMMY0"));
  }

 private:
  static bool xrandr(const std::string& arguments) {
    int status = 0;
    return g_spawn_command_line_sync(("xrandr " + arguments).c_str(), nullptr, nullptr, &status, nullptr) &&
           g_spawn_check_wait_status(status, nullptr);
  }
  bool out_ = true;
};

class TwoScreens : public Presenter {
 protected:
  void SetUp() override {
    Presenter::SetUp();
    ASSERT_EQ(gdk_display_get_n_monitors(gdk_display_get_default()), 2) << "a display of two monitors";
  }

  // A match on the board, and the view opened beside it, both placed.
  static presenter::Presenter& open_beside_the_board(Game& app) {
    Gtk::Window& board = kit::widget<Gtk::Window>(app, "winGame");
    EXPECT_TRUE(wait_until([&] { return board.get_mapped(); }));
    kit::start_match(app, {BALL});
    presenter::Presenter& view = open_presenter(app);
    EXPECT_TRUE(wait_until([&] { return in_full_screen(board) && monitor_of(view.window()) == 1; }, 10000));
    return view;
  }
};

// The view goes on the teacher's screen, maximised there, and the board full
// screen on the projector (the larger screen, as the board is on the
// primary one); the answer is the view's alone.
TEST_F(TwoScreens, TheViewTakesTheTeachersScreenAndTheBoardTheProjector) {
  with_game([](Game& app) {
    presenter::Presenter& view = open_beside_the_board(app);
    Gtk::Window& board = kit::widget<Gtk::Window>(app, "winGame");
    EXPECT_TRUE(view.window().is_maximized());
    EXPECT_EQ(monitor_of(board), 0);
    EXPECT_EQ(monitor_of(view.window()), 1);
    EXPECT_TRUE(wait_until([&] { return fills(view.window(), 1); })) << "maximised on the teacher's screen";
    EXPECT_FALSE(gtk_info_bar_get_revealed(in_view<Gtk::InfoBar>(app, "barPresenterOneScreen").gobj()));
    ASSERT_TRUE(wait_until([&] {
      return board.get_allocated_width() == geometry_of(0).width && board.get_allocated_height() == geometry_of(0).height;
    })) << "the board fills the projector";

    in_view<Gtk::Button>(app, "btnPresenterGame").clicked();
    EXPECT_EQ(text_in_view(app, "lblPresenterAnswer"), "der Ball");
    EXPECT_FALSE(board_shows(app, "der Ball"));
    EXPECT_FALSE(board_shows(app, "the ball"));
    // Both screens in both themes, to look at.
    if (const char* picture = std::getenv("KICKLEX_TEST_SCREENSHOT"))
      for (const bool dark : {false, true}) {
        app::preferences.set_dark_theme(dark);
        kit::run_main_loop_for(std::chrono::milliseconds(500));
        save_screen(std::string(picture) + (dark ? ".dark.png" : ".light.png"));
      }
    // A match played on goes on drawing in both windows.
    type_key(view.window(), GDK_KEY_s);
    EXPECT_TRUE(board_shows(app, "the ball"));
    EXPECT_FALSE(board_shows(app, "der Ball"));
    // Opened again, it stays where it is.
    app.activate_action("presenter");
    kit::run_main_loop_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(view.window().is_maximized());
    EXPECT_TRUE(fills(view.window(), 1));
    EXPECT_TRUE(in_full_screen(board));
  });
}

// A cable pulled out mid-match: the view comes to the one screen left,
// saying that the class can see it, the board leaves the full screen it was
// put in, and the match goes on; plugged in again, both go back.
TEST_F(TwoScreens, AScreenTakenAwayMidMatchMovesTheViewAndKeepsTheMatch) {
  with_game([](Game& app) {
    presenter::Presenter& view = open_beside_the_board(app);
    Gtk::Window& board = kit::widget<Gtk::Window>(app, "winGame");
    in_view<Gtk::Button>(app, "btnPresenterGame").clicked();
    in_view<Gtk::Button>(app, "btnPresenterSkip").clicked();
    in_view<Gtk::Button>(app, "btnPresenterRight").clicked();
    const std::size_t turns = app.match().turns().size();
    {
      PulledCable cable;
      ASSERT_TRUE(wait_until([] { return gdk_display_get_n_monitors(gdk_display_get_default()) == 1; }, 10000));
      ASSERT_TRUE(wait_until([&] {
        return gtk_info_bar_get_revealed(in_view<Gtk::InfoBar>(app, "barPresenterOneScreen").gobj()) &&
               !in_full_screen(board) && within(placed(view.window()), geometry_of(0));
      }, 10000)) << "the view on the one screen left, the board in its window";
      EXPECT_TRUE(view.is_visible());
      EXPECT_EQ(app.match().phase(), core::Phase::answer);
      EXPECT_EQ(app.match().ballpos(), 1);
      EXPECT_EQ(app.match().turns().size(), turns);
      type_key(view.window(), GDK_KEY_Right);
      EXPECT_EQ(app.match().ballpos(), 2) << "the lesson goes on from the view";
      // Maximised by the teacher on the one screen, it stays so opened again.
      view.window().maximize();
      ASSERT_TRUE(wait_until([&] { return view.window().is_maximized(); }, 10000));
      app.activate_action("presenter");
      kit::run_main_loop_for(std::chrono::milliseconds(200));
      EXPECT_TRUE(view.window().is_maximized());
      cable.plug_in();
      ASSERT_TRUE(wait_until([] { return gdk_display_get_n_monitors(gdk_display_get_default()) == 2; }, 10000));
      EXPECT_TRUE(wait_until([&] { return in_full_screen(board) && monitor_of(view.window()) == 1; }, 10000))
          << "both back in their places";
    }
    EXPECT_FALSE(gtk_info_bar_get_revealed(in_view<Gtk::InfoBar>(app, "barPresenterOneScreen").gobj()));
  });
}

// Where the screens were chosen the other way round, the teacher swaps them
// with a click, and they stay so.
TEST_F(TwoScreens, SwapScreensPutsEachWindowOnTheOther) {
  with_game([](Game& app) {
    presenter::Presenter& view = open_beside_the_board(app);
    Gtk::Window& board = kit::widget<Gtk::Window>(app, "winGame");
    in_view<Gtk::Button>(app, "btnPresenterSwap").clicked();
    EXPECT_TRUE(wait_until([&] { return fills(view.window(), 0) && monitor_of(board) == 1; }, 10000))
        << "the view on the laptop's screen, the board on the other";
    EXPECT_TRUE(in_full_screen(board));
    app.activate_action("presenter");
    kit::run_main_loop_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(fills(view.window(), 0)) << "opened again, it keeps the swap";
    EXPECT_EQ(monitor_of(board), 1);
  });
}

// A cable pulled while the view is closed still gives the board its window
// back, which the view had put in full screen.
TEST_F(TwoScreens, AHiddenViewGivesTheBoardBackWhenTheScreenGoes) {
  with_game([](Game& app) {
    presenter::Presenter& view = open_beside_the_board(app);
    Gtk::Window& board = kit::widget<Gtk::Window>(app, "winGame");
    view.window().hide();
    PulledCable cable;
    ASSERT_TRUE(wait_until([] { return gdk_display_get_n_monitors(gdk_display_get_default()) == 1; }, 10000));
    EXPECT_TRUE(wait_until([&] { return !in_full_screen(board); }, 10000));
    EXPECT_FALSE(view.is_visible()) << "it stays closed";
  });
}

// Mirrored screens show one picture: the view warns that the class sees it,
// and leaves the board as it is.
TEST_F(TwoScreens, MirroredScreensAreOne) {
  PulledCable mirrored("--output DUMMY1 --same-as DUMMY0");
  with_game([](Game& app) {
    Gtk::Window& board = kit::widget<Gtk::Window>(app, "winGame");
    ASSERT_TRUE(wait_until([&] { return board.get_mapped(); }));
    open_presenter(app);
    kit::run_main_loop_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(gtk_info_bar_get_revealed(in_view<Gtk::InfoBar>(app, "barPresenterOneScreen").gobj()));
    EXPECT_FALSE(in_view<Gtk::Button>(app, "btnPresenterSwap").get_sensitive());
    EXPECT_FALSE(in_full_screen(board));
  });
}

}  // namespace
}  // namespace kicklex::test
