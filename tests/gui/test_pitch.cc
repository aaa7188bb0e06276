// The pitch in the real main window: the grid around the ball for a ball
// position, and the pitch growing with the playing area.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/stylesheet.h"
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
  app.main_window().pitch().fit_to_room();
}

int width_request(Gtk::Widget& widget) { return widget.property_width_request(); }
int height_request(Gtk::Widget& widget) { return widget.property_height_request(); }

class Pitch : public testing::Test {};

TEST_F(Pitch, EachBallPositionPutsArrowsShirtsAndGridInPlace) {
  with_game([](Game& app) {
    EXPECT_EQ(corners(app), (Corners{{0, 0}, {2, 2}, {2, 0}, {0, 2}})) << "the kick-off layout from the start";

    // One press to the right of the kick-off spot, at the base size.
    start_match(app);
    allocate_playing_area(app, core::BASE_FIELD_WIDTH, core::BASE_FIELD_HEIGHT);
    kit::drive_ball_to(app.match(), 1);
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowLeft").get_name(), "arrow_left_up");
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowRight").get_name(), "arrow_right_up");
    EXPECT_EQ(corners(app), (Corners{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_EQ(margins_of(kit::widget<Gtk::Grid>(app, "gridGameControl")), (Margins{350, 0, 350, 0}));
    EXPECT_TRUE(kit::widget<Gtk::Image>(app, "imgArrowLeft").get_style_context()->has_class("arrowLeft"));
    EXPECT_TRUE(kit::widget<Gtk::Image>(app, "imgArrowRight").get_style_context()->has_class("arrowRight"));

    // Before the right goal, at a larger pitch.
    allocate_playing_area(app, 1733, 1045);
    kit::drive_ball_to(app.match(), 3);
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowLeft").get_name(), "arrow_left_down");
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowRight").get_name(), "arrow_right_down");
    EXPECT_EQ(corners(app), (Corners{{0, 2}, {2, 2}, {2, 0}, {0, 0}}));
    EXPECT_EQ(margins_of(kit::widget<Gtk::Grid>(app, "gridGameControl")), (Margins{1312, 0, 0, 438}));

    // A goal: back to the kick-off layout.
    kit::score_goal(app, core::Direction::right);
    EXPECT_EQ(corners(app), (Corners{{0, 0}, {2, 2}, {2, 0}, {0, 2}}));
    EXPECT_EQ(margins_of(kit::widget<Gtk::Grid>(app, "gridGameControl")), (Margins{0, 0, 0, 0}));
  });
}

TEST_F(Pitch, ThePitchGrowsAndShrinksWithThePlayingArea) {
  with_game([](Game& app) {
    kit::widget<Gtk::Grid>(app, "gridGameControl").set_margin_start(7);  // no match: the margins are left alone

    allocate_playing_area(app, 1733, 1045);
    EXPECT_EQ(app.main_window().pitch().resize_factor(), 1.25);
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
    EXPECT_EQ(app.main_window().pitch().last_field_width(), 1733);
    EXPECT_EQ(app.main_window().pitch().last_field_height(), 1045);

    // The same size again is not handled again.
    kit::widget<Gtk::Image>(app, "imgFootball").set_size_request(1, 1);
    allocate_playing_area(app, 1733, 1045);
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), 1);

    // Smaller than the base: smaller sizes, and the pitch fits the room.
    allocate_playing_area(app, 1000, 700);
    EXPECT_EQ(app.main_window().pitch().resize_factor(), 1000.0 / 1386);
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), 72);
    EXPECT_EQ(width_request(kit::widget<Gtk::Box>(app, "boxField")), 941);
    EXPECT_EQ(width_request(kit::widget<Gtk::TextView>(app, "goalA")), 22);
    EXPECT_EQ(app.main_window().pitch().last_field_width(), 1000);
    EXPECT_EQ(app.main_window().pitch().last_field_height(), 700);

    // Far smaller: the floor.
    allocate_playing_area(app, 600, 300);
    EXPECT_EQ(app.main_window().pitch().resize_factor(), 0.5);
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), 50);
    EXPECT_EQ(width_request(kit::widget<Gtk::Box>(app, "boxField")), 652);
    EXPECT_EQ(height_request(kit::widget<Gtk::TextView>(app, "goalB")), 44);
  });
}

TEST_F(Pitch, DuringAMatchAResizeMovesOnlyTheGrid) {
  with_game([](Game& app) {
    start_match(app);
    kit::drive_ball_to(app.match(), 3);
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
        [&] { return app.main_window().pitch().last_field_width() == kit::widget<Gtk::Box>(app, "boxGame").get_allocated_width(); }));
    const double at_start = app.main_window().pitch().resize_factor();
    EXPECT_EQ(at_start, core::pitch_resize_factor(kit::widget<Gtk::Box>(app, "boxGame").get_allocated_width(),
                                                  kit::widget<Gtk::Box>(app, "boxGame").get_allocated_height()));
    kit::widget<Gtk::Window>(app, "winGame").resize(2400, 1600);
    ASSERT_TRUE(wait_until([&] { return app.main_window().pitch().resize_factor() > 1; }));
    ASSERT_TRUE(wait_until(
        [&] { return app.main_window().pitch().last_field_width() == kit::widget<Gtk::Box>(app, "boxGame").get_allocated_width(); }));
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), core::scaled(100, app.main_window().pitch().resize_factor()));
    // And back: the window becomes smaller again, and the pitch with it.
    kit::widget<Gtk::Window>(app, "winGame").resize(1000, 700);
    ASSERT_TRUE(wait_until([&] { return app.main_window().pitch().resize_factor() < at_start; }));
    ASSERT_TRUE(wait_until(
        [&] { return app.main_window().pitch().last_field_width() == kit::widget<Gtk::Box>(app, "boxGame").get_allocated_width(); }));
    EXPECT_LT(kit::widget<Gtk::Window>(app, "winGame").get_allocated_width(), 1100);
    EXPECT_EQ(width_request(kit::widget<Gtk::Image>(app, "imgFootball")), core::scaled(100, app.main_window().pitch().resize_factor()));
  });
}

// The handler's own size requests during the window's allocation must not
// leave the window deaf to later changes of its content.
TEST_F(Pitch, ContentChangedAfterAResizeIsLaidOut) {
  with_game([](Game& app) {
    kit::widget<Gtk::Window>(app, "winGame").resize(1800, 1200);
    ASSERT_TRUE(wait_until([&] { return app.main_window().pitch().resize_factor() > 1; }));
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

// The window resized until the pitch is drawn at about `factor`, the width
// deciding and the height to spare for the texts that grow with it.
void resize_for_factor(Game& app, double factor) {
  Gtk::Window& window = kit::widget<Gtk::Window>(app, "winGame");
  const Gtk::Widget& room = *kit::widget<Gtk::Box>(app, "boxGame").get_parent();
  const int width = core::scaled(core::BASE_FIELD_WIDTH, factor);
  for (int round = 0; round < 3 && std::abs(app.main_window().pitch().resize_factor() - factor) > 0.005; ++round) {
    const int spare = window.get_allocated_width() - room.get_allocated_width();
    const int before = room.get_allocated_width();
    resize(window, width + spare, core::scaled(core::BASE_FIELD_HEIGHT, factor) + 1000);
    if (room.get_allocated_width() == before) break;  // as small as the window becomes
  }
  // A growth set in one frame's allocation restyles the texts in the next
  // and lays them out in the one after.
  for (int frame = 0; frame < 3; ++frame) wait_for_layout(window);
}

// What pupils read, each as tall as it is drawn.
std::map<std::string, int> board_heights(Game& app) {
  std::map<std::string, int> heights;
  for (const char* label : {"lblVocabularyTop", "lblAnswerTop", "lblGoal", "lblShirtA", "lblScoreA", "lblScore"})
    heights[label] = drawn_text_height(kit::widget<Gtk::Label>(app, label));
  int minimum = 0, natural = 0;
  kit::widget<Gtk::Image>(app, "imgScoreA").get_preferred_height(minimum, natural);
  heights["imgScoreA"] = natural;
  heights["headGame"] = kit::widget<Gtk::HeaderBar>(app, "headGame").get_allocated_height();
  return heights;
}

TEST_F(Pitch, WhatPupilsReadGrowsWithThePitchAboveItsBaseSize) {
  with_game([](Game& app) {
    start_match(app);
    for (const char* label : {"lblVocabularyTop", "lblAnswerTop", "lblGoal", "lblShirtA"}) {
      kit::widget<Gtk::Label>(app, label).set_text("Ägypten 10");
      kit::widget<Gtk::Label>(app, label).show();
    }
    resize_for_factor(app, 1);
    ASSERT_NEAR(app.main_window().pitch().resize_factor(), 1, 0.01);
    ASSERT_EQ(app.main_window().pitch().board_growth(), 1);
    const std::map<std::string, int> base = board_heights(app);
    for (const double factor : {0.5, 1.0, 1.5, 2.0, 2.5}) {
      SCOPED_TRACE(testing::Message() << "factor " << factor);
      resize_for_factor(app, factor);
      const double growth = app.main_window().pitch().board_growth();
      if (factor <= 1) {
        EXPECT_NEAR(app.main_window().pitch().resize_factor(), std::max(factor, 0.6), 0.1) << "as near as the window can shrink";
        EXPECT_EQ(growth, 1);
        EXPECT_EQ(board_heights(app), base) << "below the base size every text keeps its size";
        continue;
      }
      EXPECT_NEAR(app.main_window().pitch().resize_factor(), factor, 0.05);

      EXPECT_NEAR(growth, app.main_window().pitch().resize_factor(), core::BOARD_GROWTH_STEP);
      for (const auto& [name, height] : board_heights(app)) {
        // The header bar's own margins do not grow; all it holds does.
        const double at_least = name == "headGame" ? 0.9 : 0.94;
        EXPECT_GE(height, at_least * growth * base.at(name)) << name << ": " << height << " from " << base.at(name);
        EXPECT_LE(height, 1.06 * growth * base.at(name)) << name << ": " << height << " from " << base.at(name);
      }
    }
  });
}

// Where the board grows, a picture on it is drawn from its file at the size
// it is shown: the arrow's pixels are those of the file rendered at that size.
TEST_F(Pitch, AGrownBoardDrawsItsPicturesAtTheirSize) {
  with_game([](Game& app) {
    start_match(app);
    resize_for_factor(app, 2.2);
    ASSERT_GT(app.main_window().pitch().board_growth(), 2);
    Gtk::Image& arrow = kit::widget<Gtk::Image>(app, "imgArrowLeft");
    const int size = arrow.get_allocated_width();
    ASSERT_EQ(size, core::scaled(75, app.main_window().pitch().resize_factor()));
    auto drawn = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, size, size);
    gtk_widget_draw(GTK_WIDGET(arrow.gobj()), Cairo::Context::create(drawn)->cobj());
    drawn->flush();
    GdkPixbuf* shown = gdk_pixbuf_get_from_surface(drawn->cobj(), 0, 0, size, size);
    GdkPixbuf* file = gdk_pixbuf_new_from_file_at_scale(app::picture_path(arrow.get_name() + ".svg").c_str(), size,
                                                        size, FALSE, nullptr);
    ASSERT_NE(file, nullptr);
    int worst = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        for (int channel = 0; channel < 4; ++channel) {
          const guchar a = gdk_pixbuf_get_pixels(shown)[y * gdk_pixbuf_get_rowstride(shown) + x * 4 + channel];
          const guchar b = gdk_pixbuf_get_pixels(file)[y * gdk_pixbuf_get_rowstride(file) + x * 4 + channel];
          // Colours of pixels that are all but transparent say nothing.
          const guchar alpha = gdk_pixbuf_get_pixels(file)[y * gdk_pixbuf_get_rowstride(file) + x * 4 + 3];
          if (channel == 3 || alpha > 16) worst = std::max(worst, std::abs(a - b));
        }
    EXPECT_LE(worst, 8) << "an enlarged bitmap differs along every edge";
    g_object_unref(shown);
    g_object_unref(file);
    // The score digits too: a picture of the grown size, not a small one
    // stretched.
    int minimum = 0, natural = 0;
    kit::widget<Gtk::Image>(app, "imgScoreA").get_preferred_height(minimum, natural);
    EXPECT_EQ(natural, core::scaled(60, app.main_window().pitch().board_growth()));
  });
}

}  // namespace
}  // namespace kicklex::test
