// The main window as game.ui starts it, before any match.

#include <glibmm/miscutils.h>
#include <gtest/gtest.h>

#include <regex>

#include "game/game.h"
#include "app/locations.h"
#include "support.h"

namespace kicklex::test {
namespace {

using game::Game;

std::pair<int, int> attachment(Gtk::Grid& grid, Gtk::Widget& child) {
  int left = -1, top = -1;
  gtk_container_child_get(GTK_CONTAINER(grid.gobj()), child.gobj(), "left-attach", &left, "top-attach", &top, nullptr);
  return {left, top};
}

GtkPackType pack_type(Gtk::HeaderBar& bar, Gtk::Widget& child) {
  GtkPackType type;
  gtk_container_child_get(GTK_CONTAINER(bar.gobj()), child.gobj(), "pack-type", &type, nullptr);
  return type;
}

std::vector<std::string> combo_entries(Gtk::ComboBox& combo) {
  std::vector<std::string> entries;
  GtkTreeModel* model = gtk_combo_box_get_model(combo.gobj());
  GtkTreeIter iter;
  for (gboolean more = gtk_tree_model_get_iter_first(model, &iter); more;
       more = gtk_tree_model_iter_next(model, &iter)) {
    gchar* text = nullptr;
    gtk_tree_model_get(model, &iter, 0, &text, -1);
    entries.push_back(text != nullptr ? text : "");
    g_free(text);
  }
  return entries;
}

TEST(MainWindow, StartsShownWithItsHeaderBarAndTheIdlePhase) {
  with_game([](Game& app) {
    EXPECT_TRUE(app.winGame->get_realized());
    EXPECT_TRUE(app.winGame->get_visible());
    EXPECT_EQ(app.winGame->get_titlebar(), app.headGame);
    EXPECT_EQ(app.get_windows().size(), 1u);

    EXPECT_EQ(app.btnGame->get_label(), "New Game");
    EXPECT_TRUE(app.btnGame->get_sensitive());
    EXPECT_TRUE(app.btnMenu->get_sensitive());
    EXPECT_FALSE(app.menuGameOptions->get_sensitive());
    EXPECT_TRUE(app.lblGame->get_visible());
    EXPECT_FALSE(app.lblGoal->get_visible());
    EXPECT_FALSE(app.lblScore->get_visible());
    EXPECT_FALSE(app.imgScoreA->get_visible());
    EXPECT_FALSE(app.imgScoreB->get_visible());
    EXPECT_EQ(app.lblVocabularyTop->get_text(), "");
    EXPECT_EQ(app.lblVocabularyBottom->get_text(), "");

    const std::pair<const char*, Gtk::Widget*> hidden_by_opacity[] = {{"evntArrowLeft", app.evntArrowLeft},
                                                                      {"evntArrowRight", app.evntArrowRight},
                                                                      {"imgFootball", app.imgFootball},
                                                                      {"goalA", app.goalA},
                                                                      {"goalB", app.goalB},
                                                                      {"lblShirtA", app.lblShirtA},
                                                                      {"lblShirtB", app.lblShirtB}};
    for (const auto& [id, widget] : hidden_by_opacity) EXPECT_EQ(widget->get_opacity(), 0.0) << id;
  });
}

// The options popover comes right after the window is first shown; the
// window shows as it does with it, its menu at hand, and a click that needs
// the popover before then builds it at once.
TEST(MainWindow, TheOptionsPopoverIsBuiltOnceTheWindowIsUp) {
  for (const bool click_first : {false, true}) {
    SCOPED_TRACE(click_first ? "New Game clicked at once" : "left to itself");
    auto app = new_game();
    bool before = false;
    app->signal_activate().connect(
        [&] {
          before = app->popOptions == nullptr && app->entTeamA == nullptr;
          EXPECT_TRUE(app->btnMenu->get_sensitive());
          EXPECT_EQ(app->btnMenu->get_popover(), app->popMenu);
          if (click_first) app->btnGame->clicked();
        },
        true);
    run_game(app, [&] {
      ASSERT_NE(app->popOptions, nullptr);
      EXPECT_EQ(app->popOptions->get_visible(), click_first);
      EXPECT_TRUE(app->build_popovers());
      EXPECT_EQ(app->start_failure, "");
      // Then, still hidden, it is made ready to show, its unit list too.
      EXPECT_TRUE(wait_until([&] { return app->treeUnits->get_realized(); }, 2000));
      EXPECT_EQ(app->popOptions->get_visible(), click_first);
    });
    EXPECT_TRUE(before);
    release_game(app);
  }
}

TEST(MainWindow, OverlayLabelsJoinTheirOverlaysAtStartUp) {
  with_game([](Game& app) {
    EXPECT_EQ(app.lblGame->get_parent(), app.overHeaderBar);
    EXPECT_EQ(app.lblGoal->get_parent(), app.overGameControl);
    EXPECT_TRUE(app.overHeaderBar->is_ancestor(*app.headGame));
    EXPECT_TRUE(app.lblScore->is_ancestor(*app.headGame));

    // In the definition itself both have no parent, or they could not be added.
    const std::string file = Glib::build_filename(app::UI_DIR, "game.ui");
    GtkBuilder* builder = gtk_builder_new_from_file(file.c_str());
    for (const char* id : {"lblGame", "lblGoal"})
      EXPECT_EQ(gtk_widget_get_parent(GTK_WIDGET(gtk_builder_get_object(builder, id))), nullptr) << id;
    gtk_widget_destroy(GTK_WIDGET(gtk_builder_get_object(builder, "winGame")));
    g_object_unref(builder);
  });
}

TEST(MainWindow, PitchIsLaidOutForTheBallAtTheCentre) {
  with_game([](Game& app) {
    EXPECT_EQ(app.imgArrowLeft->get_name(), "arrow_left_up");
    EXPECT_EQ(app.imgArrowRight->get_name(), "arrow_right_down");
    EXPECT_EQ(app.evntArrowLeft->get_name(), "arrow_left");
    EXPECT_NE(app.evntArrowRight->get_name(), "arrow_left");

    Gtk::Grid& grid = *app.gridGameControl;
    const std::tuple<const char*, Gtk::Widget*, std::pair<int, int>> cells[] = {
        {"evntArrowLeft", app.evntArrowLeft, {0, 0}},
        {"evntArrowRight", app.evntArrowRight, {2, 2}},
        {"lblShirtA", app.lblShirtA, {2, 0}},
        {"lblShirtB", app.lblShirtB, {0, 2}},
        {"imgFootball", app.imgFootball, {1, 1}}};
    for (const auto& [id, widget, cell] : cells) {
      EXPECT_EQ(widget->get_parent(), &grid) << id;
      EXPECT_EQ(attachment(grid, *widget), cell) << id;
    }
    EXPECT_EQ(grid.get_margin_start(), 0);
    EXPECT_EQ(grid.get_margin_end(), 0);
    EXPECT_EQ(grid.get_margin_top(), 0);
    EXPECT_EQ(grid.get_margin_bottom(), 0);
    EXPECT_EQ(grid.get_halign(), Gtk::ALIGN_CENTER);
    EXPECT_EQ(grid.get_valign(), Gtk::ALIGN_CENTER);
    EXPECT_TRUE(grid.is_ancestor(*app.boxField));
    EXPECT_TRUE(app.boxField->is_ancestor(*app.boxGame));
  });
}

TEST(MainWindow, GoalsCarryDistinctStyleClassNames) {
  with_game([](Game& app) {
    const std::regex style_class("-?[_a-zA-Z][_a-zA-Z0-9-]*");
    const std::string a = app.goalA->get_name(), b = app.goalB->get_name();
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::regex_match(a, style_class)) << a;
    EXPECT_TRUE(std::regex_match(b, style_class)) << b;
  });
}

TEST(MainWindow, OptionsStartWithScoresAtNilAndListButtonsOff) {
  with_game([](Game& app) {
    const std::vector<std::string> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (Gtk::ComboBox* score : {app.cmbScoreA, app.cmbScoreB}) {
      EXPECT_EQ(combo_entries(*score), digits);
      EXPECT_EQ(score->get_active_row_number(), 0);
    }
    EXPECT_GE(app.cmbPlayerNr->get_active_row_number(), 0);

    for (Gtk::Button* button : {app.btnListSelectAll, app.btnListDeselectAll, app.btnListTop, app.btnListUp,
                                app.btnListDown, app.btnListBottom})
      EXPECT_FALSE(button->get_sensitive()) << button->get_tooltip_text();

    const Gtk::ModelButton* recent[] = {app.menuRecent1, app.menuRecent2, app.menuRecent3, app.menuRecent4};
    for (int position = 1; position <= 4; ++position) {
      const std::string name = recent[position - 1]->get_name();
      ASSERT_FALSE(name.empty());
      EXPECT_EQ(name.back(), '0' + position) << name;
    }
  });
}

TEST(MainWindow, MenuButtonAtTheEndAndGameButtonAtTheStartOfTheHeaderBar) {
  with_game([](Game& app) {
    EXPECT_EQ(app.btnMenu->get_parent(), app.headGame);
    EXPECT_EQ(app.btnGame->get_parent(), app.headGame);
    EXPECT_EQ(pack_type(*app.headGame, *app.btnMenu), GTK_PACK_END);
    EXPECT_EQ(pack_type(*app.headGame, *app.btnGame), GTK_PACK_START);
    EXPECT_EQ(app.btnMenu->get_popover(), app.popMenu);
  });
}

}  // namespace
}  // namespace kicklex::test
