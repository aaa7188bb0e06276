// The two team records on the real widgets of the main window: the
// scoreboard, the goals, the shirts and the score digits in both header-bar
// colours.

#include <gtest/gtest.h>
#include <gtkmm/settings.h>

#include <filesystem>

#include "app/locations.h"
#include "app/preferences.h"
#include "core/team_colors.h"
#include "game/game.h"
#include "game/look.h"
#include "game/team.h"
#include "support.h"

namespace fs = std::filesystem;

namespace kicklex::test {
namespace {

using game::Game;

// Only the widgets change here. The match reads them when it is set up, so this has to run before
// set_up_match. The score is picked by its row in the combo box, and the tests count on row 9
// giving the score 9.
void set_team(Gtk::ColorButton& button, Gtk::Entry& entry, Gtk::ComboBox& score, const Gdk::RGBA& color,
              const std::string& name, int score_index) {
  button.set_rgba(color);
  entry.set_text(name);
  score.set_active(score_index);
}

// Channels run from 0.0 to 1.0; the colour is opaque, as set_rgba takes an alpha of 1 when none is
// given.
Gdk::RGBA rgba(double red, double green, double blue) {
  Gdk::RGBA color;
  color.set_rgba(red, green, blue);
  return color;
}

// Each test leaves the module as a new program finds it.
class Teams : public testing::Test {
 protected:
  // The preferences and the default Gtk::Settings belong to the whole process and outlive the Game
  // of a test, so a dark theme left on would reach the tests that follow.
  void TearDown() override {
    app::preferences.set_dark_theme(false);
    Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = false;
  }
  // Setting the dark theme preference is only the first half of a theme change; the tests call
  // this after it to bring the window into line.
  static void setup_theme(Game& app) { app.main_window().look().setup_theme_and_headerbar(); }
};

TEST_F(Teams, ARecordTakesNameColourAndScoreFromThePopoverWhenMade) {
  with_game([](Game& app) {
    // The name holds characters that are special in Pango markup, to show that the scoreboard
    // escapes them. The colour has a channel between two bytes: 0.5 * 255 = 127.5, expected as
    // 128, which is 80 in hex.
    set_team(kit::widget<Gtk::ColorButton>(app, "colbtnTeamA"), kit::widget<Gtk::Entry>(app, "entTeamA"),
             kit::widget<Gtk::ComboBox>(app, "cmbScoreA"), rgba(1.0, 0.5, 0.0), "Tom & <Jerry>", 9);
    set_team(kit::widget<Gtk::ColorButton>(app, "colbtnTeamB"), kit::widget<Gtk::Entry>(app, "entTeamB"),
             kit::widget<Gtk::ComboBox>(app, "cmbScoreB"), rgba(0.0, 0.0, 0.25), "Lions", 0);
    set_up_match(app);
    EXPECT_EQ(app.match().teamA().color, "#ff8000");
    EXPECT_EQ(app.match().teamA().name, "Tom & <Jerry>");
    EXPECT_EQ(app.match().teamA().score, 9);
    // Here 0.25 * 255 = 63.75 has to round up to 64, hex 40; cutting the fraction off would give
    // 3f.
    EXPECT_EQ(app.match().teamB().color, "#000040");
    EXPECT_EQ(app.match().teamB().score, 0);
    // get_text returns what the user reads, with the markup resolved, while get_label below
    // returns the raw markup. Together they prove that the name is escaped once and not twice.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblScoreA").get_text(), "Tom & <Jerry>");
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblScoreA").get_label(),
              "<span background='#ff8000' foreground='#000000'>Tom &amp; &lt;Jerry&gt;</span>");
    // The text colour depends on the background: black on the orange above, white on this dark
    // blue.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblScoreB").get_label(),
              "<span background='#000040' foreground='#ffffff'>Lions</span>");

    // Later changes in the popover wait for the next set-up.
    kit::widget<Gtk::Entry>(app, "entTeamA").set_text("Cats");
    kit::widget<Gtk::ComboBox>(app, "cmbScoreA").set_active(3);
    EXPECT_EQ(app.match().teamA().name, "Tom & <Jerry>");
    EXPECT_EQ(app.match().teamA().score, 9);

    // After 9 comes 0.
    score_goal(app, core::Direction::left);
    // A ball driven to the left end counts for team A and one driven to the right end for team B.
    // A's 9 wraps round to 0, as the score is a single digit.
    EXPECT_EQ(app.match().teamA().score, 0);
    score_goal(app, core::Direction::right);
    EXPECT_EQ(app.match().teamB().score, 1);
  });
}

TEST_F(Teams, EachGoalShowsItsTeamsLatestColour) {
  with_game([](Game& app) {
    set_team(kit::widget<Gtk::ColorButton>(app, "colbtnTeamA"), kit::widget<Gtk::Entry>(app, "entTeamA"),
             kit::widget<Gtk::ComboBox>(app, "cmbScoreA"), rgba(1, 0, 0), "Red", 0);
    set_team(kit::widget<Gtk::ColorButton>(app, "colbtnTeamB"), kit::widget<Gtk::Entry>(app, "entTeamB"),
             kit::widget<Gtk::ComboBox>(app, "cmbScoreB"), rgba(0, 0, 1), "Blue", 0);
    set_up_match(app);
    // The set-up may leave work for the main loop, so that is run before the colours of the goals
    // are read.
    flush_events();
    EXPECT_EQ(middle_color(kit::widget<Gtk::TextView>(app, "goalA")), 0xff0000u);
    EXPECT_EQ(middle_color(kit::widget<Gtk::TextView>(app, "goalB")), 0x0000ffu);

    // The next match's colours replace the earlier ones.
    kit::widget<Gtk::ColorButton>(app, "colbtnTeamA").set_rgba(rgba(0, 0.5, 0));
    // A new colour in the button reaches the goal only through another set-up. Team A's button
    // alone was changed, so team B's goal has to come out blue again.
    set_up_match(app);
    flush_events();
    EXPECT_EQ(middle_color(kit::widget<Gtk::TextView>(app, "goalA")), 0x008000u);
    EXPECT_EQ(middle_color(kit::widget<Gtk::TextView>(app, "goalB")), 0x0000ffu);
  });
}

TEST_F(Teams, BothShirtsShowTheDrawnNumber) {
  with_game([](Game& app) {
    // Dividing each byte by 255 makes the colour come back as exactly the same bytes: 0xf5 is 245,
    // and 245 / 255 * 255 is 245 again.
    set_team(kit::widget<Gtk::ColorButton>(app, "colbtnTeamA"), kit::widget<Gtk::Entry>(app, "entTeamA"),
             kit::widget<Gtk::ComboBox>(app, "cmbScoreA"), rgba(0xf5 / 255.0, 0xc2 / 255.0, 0x11 / 255.0), "A", 0);
    set_team(kit::widget<Gtk::ColorButton>(app, "colbtnTeamB"), kit::widget<Gtk::Entry>(app, "entTeamB"),
             kit::widget<Gtk::ComboBox>(app, "cmbScoreB"), rgba(1, 1, 1), "B", 0);
    set_up_match(app);
    // The contrast check below is about this very yellow, so the test stops here if the record
    // holds another colour.
    ASSERT_EQ(app.match().teamA().color, "#f5c211");
    // The number on the shirts is the player of the current turn, so a turn has to start before
    // there is one to compare.
    ASSERT_TRUE(app.match().start_turn(1, core::Selection::source));
    const std::string number = std::to_string(app.match().player());
    for (Gtk::Label* shirt : {&kit::widget<Gtk::Label>(app, "lblShirtA"), &kit::widget<Gtk::Label>(app, "lblShirtB")}) {
      EXPECT_EQ(shirt->get_text(), number);
      EXPECT_EQ(shirt->get_opacity(), 1.0);
    }
    // A yellow team's number in a darker yellow that reads on the shirt.
    const std::string yellow = kit::widget<Gtk::Label>(app, "lblShirtA").get_label();
    // The text foreground=' is 12 characters long and a colour such as #f5c211 is 7. In a label
    // that begins with <span foreground=' the match is at 6, so the colour is read from 18 on.
    const std::string fill = yellow.substr(yellow.find("foreground='") + 12, 7);
    // The exact shade is left open: any colour passes that has enough contrast with the shirt.
    EXPECT_GE(core::contrast_ratio(fill, core::SHIRT_COLOR), core::READABLE_CONTRAST) << yellow;
    // Building the whole label again from the colour found shows that it holds nothing besides the
    // colour and the number.
    EXPECT_EQ(yellow, "<span foreground='" + fill + "'>" + number + "</span>");
    // White would not show on the shirt, so a white team's number is expected in black.
    EXPECT_EQ(kit::widget<Gtk::Label>(app, "lblShirtB").get_label(),
              "<span foreground='#000000'>" + number + "</span>");
  });
}

// How a shown score digit is coloured, compared with its picture (drawn for
// a dark header bar) at the picture's plain white and plain black points.
enum class Colouring { for_dark_bar, for_light_bar, other };

// The picture is read from PIXMAPS_DIR at each call and serves as the reference. An empty pixbuf,
// another size or a pixbuf without alpha counts as `other`; the loop relies on this, since it
// reads both at the same x and y with 4 bytes a pixel.
Colouring colouring(const Glib::RefPtr<Gdk::Pixbuf>& shown, int digit) {
  auto picture = Gdk::Pixbuf::create_from_file(app::PIXMAPS_DIR + "/score" + std::to_string(digit) + ".svg");
  if (!shown || shown->get_width() != picture->get_width() || shown->get_height() != picture->get_height() ||
      shown->get_n_channels() != 4 || picture->get_n_channels() != 4)
    return Colouring::other;
  int dark = 0, light = 0, points = 0;
  for (int y = 0; y < picture->get_height(); ++y)
    for (int x = 0; x < picture->get_width(); ++x) {
      // Rows are stepped by each pixbuf's own rowstride, because a row may be padded beyond width
      // * 4 bytes and the two need not be padded alike.
      const guint8* p = picture->get_pixels() + y * picture->get_rowstride() + x * 4;
      const guint8* s = shown->get_pixels() + y * shown->get_rowstride() + x * 4;
      // True only for a fully opaque grey of this value. The blended pixels along the edges of a
      // digit match neither white nor black and so are left out of the count.
      const auto is = [](const guint8* px, int value) {
        return px[0] == value && px[1] == value && px[2] == value && px[3] == 255;
      };
      if (is(p, 255)) {
        ++points;
        dark += is(s, 255);
        // For a light bar the white of the picture becomes black, and its black becomes the light
        // grey 0xc0 tested below.
        light += is(s, 0);
      } else if (is(p, 0)) {
        ++points;
        dark += is(s, 0);
        light += is(s, 0xc0);
      }
    }
  // Every counted point has to agree, so one wrong pixel gives `other`. Without the check for
  // points > 0, a picture with no plain white or black would pass as drawn for a dark bar.
  if (points > 0 && dark == points) return Colouring::for_dark_bar;
  if (points > 0 && light == points) return Colouring::for_light_bar;
  return Colouring::other;
}

TEST_F(Teams, ScoreDigitsFollowTheHeaderBarAndAThemeChangeDuringAMatch) {
  with_game([](Game& app) {
    set_team(kit::widget<Gtk::ColorButton>(app, "colbtnTeamA"), kit::widget<Gtk::Entry>(app, "entTeamA"),
             kit::widget<Gtk::ComboBox>(app, "cmbScoreA"), rgba(1, 0, 0), "A", 4);
    set_team(kit::widget<Gtk::ColorButton>(app, "colbtnTeamB"), kit::widget<Gtk::Entry>(app, "entTeamB"),
             kit::widget<Gtk::ComboBox>(app, "cmbScoreB"), rgba(0, 0, 1), "B", 9);
    set_up_match(app);
    ASSERT_EQ(app.main_window().look().headerbar_color(), game::HeaderBar::light);
    // Team B goes from 9 to 0 and team A keeps its 4, so the digits to look for are 4 and 0.
    score_goal(app, core::Direction::right);
    EXPECT_EQ(colouring(kit::widget<Gtk::Image>(app, "imgScoreA").get_pixbuf(), 4), Colouring::for_light_bar);
    EXPECT_EQ(colouring(kit::widget<Gtk::Image>(app, "imgScoreB").get_pixbuf(), 0), Colouring::for_light_bar);

    // A match is running: a theme change draws both digits again at once.
    app::preferences.set_dark_theme(true);
    setup_theme(app);
    ASSERT_EQ(app.main_window().look().headerbar_color(), game::HeaderBar::dark);
    EXPECT_EQ(colouring(kit::widget<Gtk::Image>(app, "imgScoreA").get_pixbuf(), 4), Colouring::for_dark_bar);
    EXPECT_EQ(colouring(kit::widget<Gtk::Image>(app, "imgScoreB").get_pixbuf(), 0), Colouring::for_dark_bar);

    // No match: the digits wait for the next one.
    app.match().reset();
    // The file as it stands has the colours for a dark bar. Were the digit drawn again for the
    // light bar set below, its colours would change and give that away.
    kit::widget<Gtk::Image>(app, "imgScoreA").set(app::PIXMAPS_DIR + "/score4.svg");
    app::preferences.set_dark_theme(false);
    setup_theme(app);
    ASSERT_EQ(app.main_window().look().headerbar_color(), game::HeaderBar::light);
    // Dark-bar colours under a light bar are right here: they prove that the theme change left the
    // image alone.
    EXPECT_EQ(colouring(kit::widget<Gtk::Image>(app, "imgScoreA").get_pixbuf(), 4), Colouring::for_dark_bar);
  });
}

TEST_F(Teams, AnUnreadableScorePictureShowsAsMissingOnALightBar) {
  with_game([](Game& app) {
    // PIXMAPS_DIR is shared by the whole program, so its value is kept here and put back at the
    // end.
    const std::string pixmaps = app::PIXMAPS_DIR;
    app::PIXMAPS_DIR = folders().home + "/broken-pixmaps";
    fs::create_directories(app::PIXMAPS_DIR);
    write_file(app::PIXMAPS_DIR + "/score1.svg", "<svg this is not");
    write_file(app::PIXMAPS_DIR + "/score2.svg", "fill:#ffffff");
    ASSERT_EQ(app.main_window().look().headerbar_color(), game::HeaderBar::light);
    for (int score : {0, 1, 2}) {  // missing, broken, not a picture at all
      // The message about the picture is expected on stderr; capturing it allows the check and
      // keeps it out of the test's output.
      testing::internal::CaptureStderr();
      // The record is made on the spot from name, colour and score, so no match is needed.
      game::update_score(kit::widget<Gtk::Image>(app, "imgScoreA"), {"A", "#ff0000", score}, app.main_window().look().headerbar_color());
      const std::string errors = testing::internal::GetCapturedStderr();
      // An icon name in place of a pixbuf means that the image shows a themed icon and not a
      // digit.
      EXPECT_EQ(kit::widget<Gtk::Image>(app, "imgScoreA").get_storage_type(), Gtk::IMAGE_ICON_NAME) << score;
      EXPECT_NE(errors.find("score" + std::to_string(score) + ".svg"), std::string::npos) << errors;
    }
    app::PIXMAPS_DIR = pixmaps;
  });
}

}  // namespace
}  // namespace kicklex::test
