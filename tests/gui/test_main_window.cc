// The main window as game.ui starts it, before any match.

#include <glibmm/miscutils.h>
#include <gtest/gtest.h>

#include <regex>

#include "app/locations.h"
#include "game/game.h"
#include "support.h"

namespace kicklex::test {
namespace {

using game::Game;

// Starts the game and compares its widgets with the state expected before a match: what is shown,
// what can be clicked, where things sit and which names they bear. Widgets are looked up by their
// id in the running game, and small helpers read grid cells, header bar sides and combo box
// entries through GTK's C interface. The checks run inside the started application; the popover
// test starts it by hand, because it has to hook into activation before the run begins.
std::pair<int, int> attachment(Gtk::Grid& grid, Gtk::Widget& child) {
  // The result gives the column before the row, so {2, 0} is column 2 of row 0.
  int left = -1, top = -1;
  gtk_container_child_get(GTK_CONTAINER(grid.gobj()), child.gobj(), "left-attach", &left, "top-attach", &top, nullptr);
  return {left, top};
}

// The child must sit directly in the bar, as the pack type is kept by the container for each of
// its children.
GtkPackType pack_type(Gtk::HeaderBar& bar, Gtk::Widget& child) {
  GtkPackType type;
  gtk_container_child_get(GTK_CONTAINER(bar.gobj()), child.gobj(), "pack-type", &type, nullptr);
  return type;
}

// Column 0 of the model must hold strings, since it is read into a char pointer.
std::vector<std::string> combo_entries(Gtk::ComboBox& combo) {
  std::vector<std::string> entries;
  GtkTreeModel* model = gtk_combo_box_get_model(combo.gobj());
  GtkTreeIter iter;
  // For an empty model the first call already returns FALSE, and the result is an empty vector.
  for (gboolean more = gtk_tree_model_get_iter_first(model, &iter); more;
       more = gtk_tree_model_iter_next(model, &iter)) {
    gchar* text = nullptr;
    // The text is a new copy that must be freed; -1 ends the list of columns.
    gtk_tree_model_get(model, &iter, 0, &text, -1);
    // A row without text yields null, from which a std::string must not be built.
    entries.push_back(text != nullptr ? text : "");
    g_free(text);
  }
  return entries;
}

TEST(MainWindow, StartsShownWithItsHeaderBarAndTheIdlePhase) {
  with_game([](Game& app) {
    EXPECT_TRUE(kit::widget<Gtk::Window>(app, "winGame").get_realized());
    EXPECT_TRUE(kit::widget<Gtk::Window>(app, "winGame").get_visible());
    // Compares addresses, so the title bar has to be this very widget and not just one of the same
    // type.
    EXPECT_EQ(kit::widget<Gtk::Window>(app, "winGame").get_titlebar(), &kit::widget<Gtk::HeaderBar>(app, "headGame"));
    EXPECT_EQ(app.get_windows().size(), 1u);

    EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnGame").get_label(), "New Game");
    EXPECT_TRUE(kit::widget<Gtk::Button>(app, "btnGame").get_sensitive());
    EXPECT_TRUE(kit::widget<Gtk::MenuButton>(app, "btnMenu").get_sensitive());
    // The options entry is off although the menu button itself works.
    EXPECT_FALSE(kit::widget<Gtk::ModelButton>(app, "menuGameOptions").get_sensitive());
    // Before a match the title label takes the place of the score, whose label and two pictures
    // are hidden.
    EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblGame").get_visible());
    EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblGoal").get_visible());
    EXPECT_FALSE(kit::widget<Gtk::Label>(app, "lblScore").get_visible());
    EXPECT_FALSE(kit::widget<Gtk::Image>(app, "imgScoreA").get_visible());
    EXPECT_FALSE(kit::widget<Gtk::Image>(app, "imgScoreB").get_visible());
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyTop").get_text(), "");
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblVocabularyBottom").get_text(), "");

    // These widgets are made invisible by opacity, not by hiding them. A hidden widget gives up
    // its space, while one with opacity 0 keeps it, so the layout does not jump when it appears.
    const std::pair<const char*, Gtk::Widget*> hidden_by_opacity[] = {
        {"evntArrowLeft", &kit::widget<Gtk::EventBox>(app, "evntArrowLeft")},
        {"evntArrowRight", &kit::widget<Gtk::EventBox>(app, "evntArrowRight")},
        {"imgFootball", &kit::widget<Gtk::Image>(app, "imgFootball")},
        {"goalA", &kit::widget<Gtk::TextView>(app, "goalA")},
        {"goalB", &kit::widget<Gtk::TextView>(app, "goalB")},
        {"lblShirtA", &kit::widget<Gtk::Label>(app, "lblShirtA")},
        {"lblShirtB", &kit::widget<Gtk::Label>(app, "lblShirtB")}};
    for (const auto& [id, widget] : hidden_by_opacity) EXPECT_EQ(widget->get_opacity(), 0.0) << id;
  });
}

// The options popover comes right after the window is first shown; the
// window shows as it does with it, its menu at hand, and a click that needs
// the popover before then builds it at once.
TEST(MainWindow, TheOptionsPopoverIsBuiltOnceTheWindowIsUp) {
  // Two complete runs, each with its own application: one in which nobody clicks, and one in which
  // the click comes before the popover exists.
  for (const bool click_first : {false, true}) {
    SCOPED_TRACE(click_first ? "New Game clicked at once" : "left to itself");
    auto app = new_game();
    bool before = false;
    // The final argument true connects the handler after the default one, so the main window has
    // already been made when it runs.
    app->signal_activate().connect(
        [&] {
          // object() gives null for an id that is not built yet. The result is kept in a flag and
          // checked after the run; as it starts out false, the check also fails if the handler
          // never ran.
          before = app->main_window().object("popOptions") == nullptr && app->main_window().object("entTeamA") == nullptr;
          EXPECT_TRUE(kit::widget<Gtk::MenuButton>(*app.operator->(), "btnMenu").get_sensitive());
          EXPECT_EQ(kit::widget<Gtk::MenuButton>(*app.operator->(), "btnMenu").get_popover(),
                    &kit::widget<Gtk::PopoverMenu>(*app.operator->(), "popMenu"));
          // Clicking inside the activation handler is what forces the popover to be built early.
          if (click_first) kit::widget<Gtk::Button>(*app.operator->(), "btnGame").clicked();
        },
        true);
    run_game(app, [&] {
      ASSERT_TRUE(app->main_window().popovers_built());
      // The popover is open exactly in the run with the click; being built must not open it by
      // itself.
      EXPECT_EQ(kit::widget<Gtk::Popover>(*app.operator->(), "popOptions").get_visible(), click_first);
      // Asking again once everything is built still reports success and leaves no failure message.
      EXPECT_TRUE(app->main_window().build_popovers());
      EXPECT_EQ(app->main_window().start_failure(), "");
      // Then, still hidden, it is made ready to show, its unit list too.
      EXPECT_TRUE(
          wait_until([&] { return kit::widget<Gtk::TreeView>(*app.operator->(), "treeUnits").get_realized(); }, 2000));
      // Checked a second time, because realizing the unit list must not make the popover appear.
      EXPECT_EQ(kit::widget<Gtk::Popover>(*app.operator->(), "popOptions").get_visible(), click_first);
    });
    EXPECT_TRUE(before);
    release_game(app);
  }
}

TEST(MainWindow, OverlayLabelsJoinTheirOverlaysAtStartUp) {
  with_game([](Game& app) {
    // Both labels are put into their overlays by code at start-up, not by the window definition,
    // as the second half of the test shows.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblGame").get_parent(), &kit::widget<Gtk::Overlay>(app, "overHeaderBar"));
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblGoal").get_parent(), &kit::widget<Gtk::Overlay>(app, "overGameControl"));
    EXPECT_TRUE(
        kit::widget<Gtk::Overlay>(app, "overHeaderBar").is_ancestor(kit::widget<Gtk::HeaderBar>(app, "headGame")));
    EXPECT_TRUE(kit::widget<Gtk::Label>(app, "lblScore").is_ancestor(kit::widget<Gtk::HeaderBar>(app, "headGame")));

    // In the definition itself both have no parent, or they could not be added.
    const std::string file = Glib::build_filename(app::UI_DIR, "game.ui");
    // Loads the definition again with a plain builder, so none of the game's own start-up code
    // touches these widgets.
    GtkBuilder* builder = gtk_builder_new_from_file(file.c_str());
    for (const char* id : {"lblGame", "lblGoal"})
      EXPECT_EQ(gtk_widget_get_parent(GTK_WIDGET(gtk_builder_get_object(builder, id))), nullptr) << id;
    // GTK itself keeps a reference to a toplevel window, so releasing the builder would not remove
    // it; it has to be destroyed explicitly.
    gtk_widget_destroy(GTK_WIDGET(gtk_builder_get_object(builder, "winGame")));
    g_object_unref(builder);
  });
}

TEST(MainWindow, PitchIsLaidOutForTheBallAtTheCentre) {
  with_game([](Game& app) {
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowLeft").get_name(), "arrow_left_up");
    EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgArrowRight").get_name(), "arrow_right_down");
    EXPECT_EQ(kit::widget<Gtk::EventBox>(app, "evntArrowLeft").get_name(), "arrow_left");
    // The two event boxes must be distinguishable by name.
    EXPECT_NE(kit::widget<Gtk::EventBox>(app, "evntArrowRight").get_name(), "arrow_left");

    Gtk::Grid& grid = kit::widget<Gtk::Grid>(app, "gridGameControl");
    // Cells are column, then row, in a grid of three by three: the arrows at the top left and
    // bottom right, the shirts on the other diagonal, the ball in the middle.
    const std::tuple<const char*, Gtk::Widget*, std::pair<int, int>> cells[] = {
        {"evntArrowLeft", &kit::widget<Gtk::EventBox>(app, "evntArrowLeft"), {0, 0}},
        {"evntArrowRight", &kit::widget<Gtk::EventBox>(app, "evntArrowRight"), {2, 2}},
        {"lblShirtA", &kit::widget<Gtk::Label>(app, "lblShirtA"), {2, 0}},
        {"lblShirtB", &kit::widget<Gtk::Label>(app, "lblShirtB"), {0, 2}},
        {"imgFootball", &kit::widget<Gtk::Image>(app, "imgFootball"), {1, 1}}};
    for (const auto& [id, widget, cell] : cells) {
      // Comes before the cell is read, since a widget has a cell only as a direct child of this
      // grid.
      EXPECT_EQ(widget->get_parent(), &grid) << id;
      EXPECT_EQ(attachment(grid, *widget), cell) << id;
    }
    // With all margins at zero and both alignments centred, nothing moves the grid off the middle
    // of the field.
    EXPECT_EQ(grid.get_margin_start(), 0);
    EXPECT_EQ(grid.get_margin_end(), 0);
    EXPECT_EQ(grid.get_margin_top(), 0);
    EXPECT_EQ(grid.get_margin_bottom(), 0);
    EXPECT_EQ(grid.get_halign(), Gtk::ALIGN_CENTER);
    EXPECT_EQ(grid.get_valign(), Gtk::ALIGN_CENTER);
    EXPECT_TRUE(grid.is_ancestor(kit::widget<Gtk::Box>(app, "boxField")));
    EXPECT_TRUE(kit::widget<Gtk::Box>(app, "boxField").is_ancestor(kit::widget<Gtk::Box>(app, "boxGame")));
  });
}

TEST(MainWindow, GoalsCarryDistinctStyleClassNames) {
  with_game([](Game& app) {
    // Describes a plain CSS class name: an optional hyphen, a letter or underscore, then letters,
    // digits, underscores and hyphens. A name such as 1goal or one with a space fails, as
    // regex_match needs the whole string to fit.
    const std::regex style_class("-?[_a-zA-Z][_a-zA-Z0-9-]*");
    const std::string a = kit::widget<Gtk::TextView>(app, "goalA").get_name(),
                      b = kit::widget<Gtk::TextView>(app, "goalB").get_name();
    // With equal names, a style rule for one goal would apply to the other as well.
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::regex_match(a, style_class)) << a;
    EXPECT_TRUE(std::regex_match(b, style_class)) << b;
  });
}

TEST(MainWindow, OptionsStartWithScoresAtNilAndListButtonsOff) {
  with_game([](Game& app) {
    const std::vector<std::string> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (Gtk::ComboBox* score :
         {&kit::widget<Gtk::ComboBox>(app, "cmbScoreA"), &kit::widget<Gtk::ComboBox>(app, "cmbScoreB")}) {
      // Since the digits are complete and in order, the row number is the score itself, and row 0
      // below means nil.
      EXPECT_EQ(combo_entries(*score), digits);
      EXPECT_EQ(score->get_active_row_number(), 0);
    }
    // GTK gives -1 when no row is chosen; which player number is preselected is left open.
    EXPECT_GE(kit::widget<Gtk::ComboBox>(app, "cmbPlayerNr").get_active_row_number(), 0);

    // The buttons have no message of their own in the loop, so the tooltip tells which one failed.
    for (Gtk::Button* button :
         {&kit::widget<Gtk::Button>(app, "btnListSelectAll"), &kit::widget<Gtk::Button>(app, "btnListDeselectAll"),
          &kit::widget<Gtk::Button>(app, "btnListTop"), &kit::widget<Gtk::Button>(app, "btnListUp"),
          &kit::widget<Gtk::Button>(app, "btnListDown"), &kit::widget<Gtk::Button>(app, "btnListBottom")})
      EXPECT_FALSE(button->get_sensitive()) << button->get_tooltip_text();

    const Gtk::ModelButton* recent[] = {
        &kit::widget<Gtk::ModelButton>(app, "menuRecent1"), &kit::widget<Gtk::ModelButton>(app, "menuRecent2"),
        &kit::widget<Gtk::ModelButton>(app, "menuRecent3"), &kit::widget<Gtk::ModelButton>(app, "menuRecent4")};
    // Positions count from 1 and the array from 0, hence the - 1 below.
    for (int position = 1; position <= 4; ++position) {
      const std::string name = recent[position - 1]->get_name();
      // back() on an empty string is undefined, so the test must stop here in that case.
      ASSERT_FALSE(name.empty());
      // The name ends in the digit of its position: for position 3 the last character is '0' + 3,
      // that is '3'.
      EXPECT_EQ(name.back(), '0' + position) << name;
    }
  });
}

TEST(MainWindow, MenuButtonAtTheEndAndGameButtonAtTheStartOfTheHeaderBar) {
  with_game([](Game& app) {
    // Both buttons must be direct children of the bar, which is also what makes reading their pack
    // type below meaningful.
    EXPECT_EQ(kit::widget<Gtk::MenuButton>(app, "btnMenu").get_parent(), &kit::widget<Gtk::HeaderBar>(app, "headGame"));
    EXPECT_EQ(kit::widget<Gtk::Button>(app, "btnGame").get_parent(), &kit::widget<Gtk::HeaderBar>(app, "headGame"));
    EXPECT_EQ(pack_type(kit::widget<Gtk::HeaderBar>(app, "headGame"), kit::widget<Gtk::MenuButton>(app, "btnMenu")),
              GTK_PACK_END);
    EXPECT_EQ(pack_type(kit::widget<Gtk::HeaderBar>(app, "headGame"), kit::widget<Gtk::Button>(app, "btnGame")),
              GTK_PACK_START);
    // The menu button opens popMenu from the start.
    EXPECT_EQ(kit::widget<Gtk::MenuButton>(app, "btnMenu").get_popover(),
              &kit::widget<Gtk::PopoverMenu>(app, "popMenu"));
  });
}

}  // namespace
}  // namespace kicklex::test
