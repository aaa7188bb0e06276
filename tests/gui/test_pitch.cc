// The pitch in the real main window: the grid around the ball for a ball
// position, and the pitch growing with the playing area.

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/pitch.h"
#include "game/team.h"
#include "support.h"

namespace kicklex::test {
namespace {

using core::Cell;
using core::Margins;
using game::Game;

Cell cell_of(Gtk::Grid& grid, Gtk::Widget& child) {
  Cell cell{};
  gtk_container_child_get(GTK_CONTAINER(grid.gobj()), GTK_WIDGET(child.gobj()), "left-attach", &cell.column,
                          "top-attach", &cell.row, nullptr);
  return cell;
}

Margins margins_of(Gtk::Grid& grid) {
  return {grid.get_margin_start(), grid.get_margin_end(), grid.get_margin_top(), grid.get_margin_bottom()};
}

struct Corners {
  Cell left, right, shirt_a, shirt_b;
  bool operator==(const Corners&) const = default;
};

Corners corners(Game& app) {
  Gtk::Grid& grid = kit::widget<Gtk::Grid>(app, "gridGameControl");
  return {cell_of(grid, kit::widget<Gtk::EventBox>(app, "evntArrowLeft")),
          cell_of(grid, kit::widget<Gtk::EventBox>(app, "evntArrowRight")),
          cell_of(grid, kit::widget<Gtk::Label>(app, "lblShirtA")),
          cell_of(grid, kit::widget<Gtk::Label>(app, "lblShirtB"))};
}

// The room for the playing area gets this size, and the window's allocation
// handler runs, as when the window is resized to give it that room.
void allocate_playing_area(Game& app, int width, int height) {
  Gtk::Widget& room = *kit::widget<Gtk::Box>(app, "boxGame").get_parent();
  Gtk::Allocation area = room.get_allocation();
  area.set_width(width);
  area.set_height(height);
  room.size_allocate(area);
  app.on_winGame_size_allocate(&kit::widget<Gtk::Window>(app, "winGame"), nullptr);
}

int width_request(Gtk::Widget& widget) { return widget.property_width_request(); }
int height_request(Gtk::Widget& widget) { return widget.property_height_request(); }

class Pitch : public testing::Test {};

TEST_F(Pitch, EachBallPositionPutsArrowsShirtsAndGridInPlace) {
  with_game([](Game& app) {
    EXPECT_EQ(corners(app), (Corners{{0, 0}, {2, 2}, {2, 0}, {0, 2}})) << "the kick-off layout from the start";

    // One press to the right of the kick-off spot, at the base size.
    app.set_resize_factor(1);
    app.match().put_ball(1);
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowLeft").get_name(), "arrow_left_up");
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowRight").get_name(), "arrow_right_up");
    EXPECT_EQ(corners(app), (Corners{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_EQ(margins_of(kit::widget<Gtk::Grid>(app, "gridGameControl")), (Margins{350, 0, 350, 0}));
    EXPECT_TRUE(kit::widget<Gtk::Image>(app, "imgArrowLeft").get_style_context()->has_class("arrowLeft"));
    EXPECT_TRUE(kit::widget<Gtk::Image>(app, "imgArrowRight").get_style_context()->has_class("arrowRight"));

    // Before the right goal, at a larger pitch.
    app.set_resize_factor(1.25);
    app.match().put_ball(3);
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowLeft").get_name(), "arrow_left_down");
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowRight").get_name(), "arrow_right_down");
    EXPECT_EQ(corners(app), (Corners{{0, 2}, {2, 2}, {2, 0}, {0, 0}}));
    EXPECT_EQ(margins_of(kit::widget<Gtk::Grid>(app, "gridGameControl")), (Margins{1312, 0, 0, 438}));

    // A goal: back to the kick-off layout.
    app.match().put_ball(0);
    EXPECT_EQ(corners(app), (Corners{{0, 0}, {2, 2}, {2, 0}, {0, 2}}));
    EXPECT_EQ(margins_of(kit::widget<Gtk::Grid>(app, "gridGameControl")), (Margins{0, 0, 0, 0}));
  });
}

TEST_F(Pitch, ThePitchGrowsAndShrinksWithThePlayingArea) {
  with_game([](Game& app) {
    kit::widget<Gtk::Grid>(app, "gridGameControl").set_margin_start(7);  // no match: the margins are left alone

    allocate_playing_area(app, 1733, 1045);
    EXPECT_EQ(app.resize_factor(), 1.25);
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{
             &kit::widget<Gtk::Image>(app, "imgArrowLeft"), &kit::widget<Gtk::Image>(app, "imgArrowRight"),
             &kit::widget<Gtk::Label>(app, "lblShirtA"), &kit::widget<Gtk::Label>(app, "lblShirtB")}) {
      EXPECT_EQ(width_request(*widget), 94);
      EXPECT_EQ(height_request(*widget), 94);
    }
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), 125);
    EXPECT_EQ(height_request(kit::widget<Gtk::Image>(app, "imgFootball")), 125);
    EXPECT_EQ(width_request(kit::widget<Gtk::Box>(app, "boxField")), 1630);
    for (Gtk::Widget* goal : std::initializer_list<Gtk::Widget*>{&kit::widget<Gtk::TextView>(app, "goalA"),
                                                                 &kit::widget<Gtk::TextView>(app, "goalB")}) {
      EXPECT_EQ(width_request(*goal), 39);
      EXPECT_EQ(height_request(*goal), 110);
    }
    EXPECT_EQ(kit::widget<Gtk::Grid>(app, "gridGameControl").get_margin_start(), 7);
    EXPECT_EQ(app.last_field_width(), 1733);
    EXPECT_EQ(app.last_field_height(), 1045);

    // The same size again is not handled again.
    kit::widget<Gtk::Image>(app, "imgFootball").set_size_request(1, 1);
    allocate_playing_area(app, 1733, 1045);
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), 1);

    // Smaller than the base: smaller sizes, and the pitch fits the room.
    allocate_playing_area(app, 1000, 700);
    EXPECT_EQ(app.resize_factor(), 1000.0 / 1386);
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), 72);
    EXPECT_EQ(width_request(kit::widget<Gtk::Box>(app, "boxField")), 941);
    EXPECT_EQ(width_request(kit::widget<Gtk::TextView>(app, "goalA")), 22);
    EXPECT_EQ(app.last_field_width(), 1000);
    EXPECT_EQ(app.last_field_height(), 700);

    // Far smaller: the floor.
    allocate_playing_area(app, 600, 300);
    EXPECT_EQ(app.resize_factor(), 0.5);
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), 50);
    EXPECT_EQ(width_request(kit::widget<Gtk::Box>(app, "boxField")), 652);
    EXPECT_EQ(height_request(kit::widget<Gtk::TextView>(app, "goalB")), 44);
  });
}

TEST_F(Pitch, DuringAMatchAResizeMovesOnlyTheGrid) {
  with_game([](Game& app) {
    start_match(app);
    app.match().put_ball(3);
    const Corners before = corners(app);

    allocate_playing_area(app, 1733, 1045);
    EXPECT_EQ(margins_of(kit::widget<Gtk::Grid>(app, "gridGameControl")), (Margins{1312, 0, 0, 438}));
    EXPECT_EQ(corners(app), before);
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowLeft").get_name(), "arrow_left_down");

    allocate_playing_area(app, 1920, 1000);  // the height decides: 1000 / 836
    EXPECT_EQ(margins_of(kit::widget<Gtk::Grid>(app, "gridGameControl")), (Margins{1256, 0, 0, 419}));
    EXPECT_EQ(width_request(kit::widget<Gtk::Label>(app, "lblShirtA")), 90);
    EXPECT_EQ(width_request(kit::widget<Gtk::TextView>(app, "goalB")), 37);
    EXPECT_EQ(height_request(kit::widget<Gtk::TextView>(app, "goalB")), 105);
    EXPECT_EQ(corners(app), before);
  });
}

TEST_F(Pitch, ResizingTheWindowResizesThePitch) {
  with_game([](Game& app) {
    ASSERT_TRUE(wait_until(
        [&] { return app.last_field_width() == kit::widget<Gtk::Box>(app, "boxGame").get_allocated_width(); }));
    const double at_start = app.resize_factor();
    EXPECT_EQ(at_start, core::pitch_resize_factor(kit::widget<Gtk::Box>(app, "boxGame").get_allocated_width(),
                                                  kit::widget<Gtk::Box>(app, "boxGame").get_allocated_height()));
    kit::widget<Gtk::Window>(app, "winGame").resize(2400, 1600);
    ASSERT_TRUE(wait_until([&] { return app.resize_factor() > 1; }));
    ASSERT_TRUE(wait_until(
        [&] { return app.last_field_width() == kit::widget<Gtk::Box>(app, "boxGame").get_allocated_width(); }));
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), core::scaled(100, app.resize_factor()));
    // And back: the window becomes smaller again, and the pitch with it.
    kit::widget<Gtk::Window>(app, "winGame").resize(1000, 700);
    ASSERT_TRUE(wait_until([&] { return app.resize_factor() < at_start; }));
    ASSERT_TRUE(wait_until(
        [&] { return app.last_field_width() == kit::widget<Gtk::Box>(app, "boxGame").get_allocated_width(); }));
    EXPECT_LT(kit::widget<Gtk::Window>(app, "winGame").get_allocated_width(), 1100);
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), core::scaled(100, app.resize_factor()));
  });
}

// The handler's own size requests during the window's allocation must not
// leave the window deaf to later changes of its content.
TEST_F(Pitch, ContentChangedAfterAResizeIsLaidOut) {
  with_game([](Game& app) {
    kit::widget<Gtk::Window>(app, "winGame").resize(1800, 1200);
    ASSERT_TRUE(wait_until([&] { return app.resize_factor() > 1; }));
    wait_for_layout(kit::widget<Gtk::Window>(app, "winGame"));
    const int before = kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_allocated_height();
    kit::widget<Gtk::Label>(app, "lblVocabularyTop").set_text("one\ntwo\nthree\nfour");
    wait_for_layout(kit::widget<Gtk::Window>(app, "winGame"));
    int minimum = 0, natural = 0;
    kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_preferred_height(minimum, natural);
    EXPECT_GT(minimum, before);
    EXPECT_GE(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_allocated_height(), minimum);
  });
}

}  // namespace
}  // namespace kicklex::test
