// Pictures on widgets, the theme and the header bar, with the real widgets.

#include <gtest/gtest.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/settings.h>

#include <filesystem>

#include "app/locations.h"
#include "app/preferences.h"
#include "app/stylesheet.h"
#include "core/stylesheet.h"
#include "game/game.h"
#include "game/look.h"
#include "support.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

using game::Game;

// Loads the shipped pictures, sets style rules on live widgets and reads back the colours and
// positions that result. Pictures are decoded directly with GdkPixbuf, from a file or from text in
// memory, and each caller releases what it gets. The rule and theme tests run inside a started
// game and change state shared by the whole process, namely the pictures folder, GTK's settings
// and the preferences. That state has to be put back afterwards, or later tests in the same
// process would see it.
GdkPixbuf* load_picture(const std::string& path) {
  GError* error = nullptr;
  GdkPixbuf* picture = gdk_pixbuf_new_from_file(path.c_str(), &error);
  if (error != nullptr) {
    // ADD_FAILURE records the error and carries on, so the caller receives null and has to check
    // for it.
    ADD_FAILURE() << path << ": " << error->message;
    g_error_free(error);
  }
  return picture;
}

// Decodes a picture from memory, for text that was changed after reading. The caller owns the
// result, which is null if nothing could be decoded.
GdkPixbuf* load_svg_text(const std::string& text) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GError* error = nullptr;
  gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(text.data()), text.size(), &error);
  // The loader must be closed even after a failed write. The error slot is passed only while it is
  // still empty, because GLib does not allow one error to be set over another.
  gdk_pixbuf_loader_close(loader, error == nullptr ? &error : nullptr);
  if (error != nullptr) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
  }
  GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader);
  // The loader owns this picture, so a reference of our own is needed before the loader is
  // released.
  if (picture != nullptr) g_object_ref(picture);
  g_object_unref(loader);
  return picture;
}

TEST(Pictures, EveryPictureLoadsThroughTheSvgLoader) {
  std::vector<std::string> names{"football_field",  "football",       "football_shirt",  "arrow_left_up",
                                 "arrow_left_down", "arrow_right_up", "arrow_right_down"};
  for (const std::string& name : names) {
    GdkPixbuf* picture = load_picture(app::PIXMAPS_DIR + "/" + name + ".svg");
    ASSERT_NE(picture, nullptr) << name;
    g_object_unref(picture);
  }
  GdkPixbuf* icon = load_picture(app::DATA_DIR + "/icons/hicolor/scalable/apps/" + app::APP_ID + ".svg");
  ASSERT_NE(icon, nullptr);
  // The application icon has to be square.
  EXPECT_EQ(gdk_pixbuf_get_width(icon), gdk_pixbuf_get_height(icon));
  g_object_unref(icon);
}

TEST(Pictures, ScoreDigitsShareOneCanvasAndStillLoadRecolouredForALightBar) {
  // -1 means that no size is known yet; the first picture, digit 0 as shipped, sets the measure
  // for the other 19.
  int width = -1, height = -1;
  for (int digit = 0; digit <= 9; ++digit) {
    const std::string path = app::PIXMAPS_DIR + "/score" + std::to_string(digit) + ".svg";
    const std::string text = read_file(path);
    EXPECT_NE(text.find("fill:#ffffff"), std::string::npos) << digit;
    EXPECT_NE(text.find("fill:#000000"), std::string::npos) << digit;
    // Each digit is loaded twice, as the file stands and with its text recoloured, and both must
    // have the common size.
    for (GdkPixbuf* picture : {load_picture(path), load_svg_text(core::recolor_for_light_bar(text))}) {
      ASSERT_NE(picture, nullptr) << digit;
      if (width < 0) {
        width = gdk_pixbuf_get_width(picture);
        height = gdk_pixbuf_get_height(picture);
      }
      EXPECT_EQ(gdk_pixbuf_get_width(picture), width) << digit;
      EXPECT_EQ(gdk_pixbuf_get_height(picture), height) << digit;
      g_object_unref(picture);
    }
  }
}

TEST(PictureRules, TheLaterRuleForAClassWins) {
  with_game([](Game& app) {
    // The folder is a global that the game reads, so it is pointed at scratch pictures and
    // restored at the end. Only EXPECT checks lie in between, so a failed one does not skip the
    // restoring.
    const std::string pixmaps = app::PIXMAPS_DIR;
    app::PIXMAPS_DIR = folders().home + "/colours";
    fs::create_directories(app::PIXMAPS_DIR);
    // Each picture is one flat colour, so a single pixel from the middle tells which rule is in
    // force.
    for (const auto& [name, color] : {std::pair{"red", "#ff0000"}, std::pair{"blue", "#0000ff"}})
      write_file(app::PIXMAPS_DIR + "/" + name + ".svg",
                 std::string("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' "
                             "height='10' fill='") +
                     color + "'/></svg>");
    Gtk::Image& ball = kit::widget<Gtk::Image>(app, "imgFootball");
    // The ball starts with opacity 0 and would show no colour.
    ball.set_opacity(1);
    game::load_css_image("probe", "red.svg", ball);
    EXPECT_TRUE(ball.get_style_context()->has_class("probe"));
    // The new style has to be worked off by the main loop before the widget's colour can be read.
    flush_events();
    EXPECT_EQ(middle_color(ball), 0xff0000u);
    // Taken after the first rule for the class, so the count already includes its provider and
    // must not grow from here on.
    const std::size_t providers = app::class_rule_providers();
    game::load_css_image("probe", "blue.svg", ball);
    flush_events();
    EXPECT_EQ(middle_color(ball), 0x0000ffu);
    // However often a class gets a picture, it keeps one provider: a long
    // match does not slow down with the rules it sets.
    for (int i = 0; i < 50; ++i) game::load_css_image("probe", i % 2 ? "red.svg" : "blue.svg", ball);
    EXPECT_EQ(app::class_rule_providers(), providers);
    flush_events();
    // The last round has i = 49, which is odd, so red.svg is the rule that remains.
    EXPECT_EQ(middle_color(ball), 0xff0000u);
    app::PIXMAPS_DIR = pixmaps;
  });
}

// Reads a child property, which exists only for a direct child of the bar; the argument list ends
// with nullptr.
GtkPackType pack_type(Gtk::HeaderBar& bar, Gtk::Widget& child) {
  GtkPackType type;
  gtk_container_child_get(GTK_CONTAINER(bar.gobj()), child.gobj(), "pack-type", &type, nullptr);
  return type;
}

// GTK's settings are one object for the whole process, so each change is taken back after the
// test, even if it failed.
class Theme : public testing::Test {
 protected:
  void TearDown() override {
    auto gtk_settings = Gtk::Settings::get_default();
    gtk_settings->property_gtk_decoration_layout() = layout;
    gtk_settings->property_gtk_application_prefer_dark_theme() = false;
    app::preferences.set_dark_theme(false);
  }
  // The tests call this again after changing a setting, to have the look worked out anew.
  void setup(Game& app) { app.main_window().look().setup_theme_and_headerbar(); }
  // Initialised when the fixture is constructed, before the test body can change the layout, so it
  // holds the value to go back to.
  Glib::ustring layout = Gtk::Settings::get_default()->property_gtk_decoration_layout();
};

TEST_F(Theme, WindowControlsAtTheStartPutTheMenuButtonThere) {
  with_game([&](Game& app) {
    // Names left of the colon stand at the start of the bar, those right of it at the end. The
    // close button is at the end here, so the menu button stays there too.
    Gtk::Settings::get_default()->property_gtk_decoration_layout() = "menu:minimize,maximize,close";
    setup(app);
    EXPECT_EQ(pack_type(kit::widget<Gtk::HeaderBar>(app, "headGame"), kit::widget<Gtk::MenuButton>(app, "btnMenu")),
              GTK_PACK_END);
    EXPECT_EQ(pack_type(kit::widget<Gtk::HeaderBar>(app, "headGame"), kit::widget<Gtk::Button>(app, "btnGame")),
              GTK_PACK_START);
    // Now the window controls are left of the colon, and the two buttons change sides.
    Gtk::Settings::get_default()->property_gtk_decoration_layout() = "close,minimize,maximize:";
    setup(app);
    EXPECT_EQ(pack_type(kit::widget<Gtk::HeaderBar>(app, "headGame"), kit::widget<Gtk::MenuButton>(app, "btnMenu")),
              GTK_PACK_START);
    EXPECT_EQ(pack_type(kit::widget<Gtk::HeaderBar>(app, "headGame"), kit::widget<Gtk::Button>(app, "btnGame")),
              GTK_PACK_END);
    // The swap is never undone.
    Gtk::Settings::get_default()->property_gtk_decoration_layout() = "menu:close";
    // With the controls at the end again, a first call would leave the menu button at the end, but
    // the buttons stay where the second call put them.
    setup(app);
    EXPECT_EQ(pack_type(kit::widget<Gtk::HeaderBar>(app, "headGame"), kit::widget<Gtk::MenuButton>(app, "btnMenu")),
              GTK_PACK_START);
  });
}

TEST_F(Theme, TheScoreSeparatorFollowsTheHeaderBarsColour) {
  with_game([&](Game& app) {
    EXPECT_EQ(app.main_window().look().headerbar_color(), game::HeaderBar::light) << "the light theme's header bar, at start-up";
    // get_label returns the markup with its colour, whereas get_text would give just the colon.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblScore").get_label(), "<span foreground='#000000'>:</span>");

    app::preferences.set_dark_theme(true);
    setup(app);
    // Only the preference was set above, so this shows that the setup passes it on to GTK.
    EXPECT_TRUE(Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme().get_value());
    EXPECT_EQ(app.main_window().look().headerbar_color(), game::HeaderBar::dark);
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblScore").get_label(), "<span foreground='#ffffff'>:</span>");
  });
}

TEST_F(Theme, ATransparentHeaderBarCountsAsDark) {
  with_game([&](Game& app) {
    // The provider is attached to this header bar at user priority, which outranks the theme. The
    // theme is still the light one, so the dark result comes from the missing background alone.
    auto provider = Gtk::CssProvider::create();
    provider->load_from_data("headerbar { background: transparent; }");
    kit::widget<Gtk::HeaderBar>(app, "headGame")
        .get_style_context()
        ->add_provider(provider, GTK_STYLE_PROVIDER_PRIORITY_USER);
    setup(app);
    EXPECT_EQ(app.main_window().look().headerbar_color(), game::HeaderBar::dark);
    kit::widget<Gtk::HeaderBar>(app, "headGame").get_style_context()->remove_provider(provider);
  });
}

}  // namespace
}  // namespace kicklex::test
