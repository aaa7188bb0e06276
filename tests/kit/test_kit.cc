// The kit's reading of the main window's objects by their ID, which tests
// use where the window keeps its widgets to itself.

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/liststore.h>

#include <stdexcept>
#include <string>

#include "gui/support.h"
#include "kit/game.h"

namespace kicklex::test {
namespace {

// The error's text, or empty when reading the object threw nothing.
template <class T>
std::string error_reading(game::Game& g, const char* id) {
  try {
    kit::widget<T>(g, id);
  } catch (const std::logic_error& error) {
    return error.what();
  }
  return {};
}

TEST(Kit, ReadsTheMainWindowsObjectsByIdAndNamesAMissingOrWrongOne) {
  with_game([](game::Game& g) {
    EXPECT_EQ(G_OBJECT(kit::widget<Gtk::Button>(g, "btnGame").gobj()), g.main_window().object("btnGame"));
    EXPECT_EQ(G_OBJECT(kit::widget<Gtk::Widget>(g, "btnGame").gobj()), g.main_window().object("btnGame"));
    EXPECT_EQ(G_OBJECT(kit::widget<Gtk::ListStore>(g, "listTeamA").gobj()), g.main_window().object("listTeamA"));

    const std::string missing = error_reading<Gtk::Button>(g, "btnNoSuchButton");
    EXPECT_NE(missing.find("\"btnNoSuchButton\""), std::string::npos) << missing;
    const std::string wrong = error_reading<Gtk::Label>(g, "btnGame");
    EXPECT_NE(wrong.find("\"btnGame\""), std::string::npos) << wrong;
    EXPECT_NE(wrong.find("GtkButton"), std::string::npos) << wrong;
    EXPECT_NE(wrong.find("Gtk::Label"), std::string::npos) << wrong;
  });
}

}  // namespace
}  // namespace kicklex::test
