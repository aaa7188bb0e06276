#include "game/team.h"

#include <gdkmm/pixbufloader.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <algorithm>
#include <iostream>

#include "core/stylesheet.h"
#include "core/team_colours.h"
#include "game/game.h"
#include "game/look.h"
#include "game/state.h"
#include "app/locations.h"
#include "app/stylesheet.h"

namespace kicklex::game {

namespace {

// A picture from its file's text; the loader recognises the format.
Glib::RefPtr<Gdk::Pixbuf> picture_from_text(const std::string& text) {
  auto loader = Gdk::PixbufLoader::create();
  GError* error = nullptr;
  const bool written =
      gdk_pixbuf_loader_write(loader->gobj(), reinterpret_cast<const guchar*>(text.data()), text.size(), &error);
  // Closed whatever happened: a loader left open complains as it goes.
  gdk_pixbuf_loader_close(loader->gobj(), written ? &error : nullptr);
  if (error != nullptr) throw Glib::Error(error);
  return loader->get_pixbuf();
}

}  // namespace

std::optional<Team> teamA;
std::optional<Team> teamB;

void make_teams(Game& app) {
  teamA.emplace(*app.cmbScoreA, *app.colbtnTeamA, *app.entTeamA, *app.goalA, *app.imgScoreA, *app.lblScoreA,
                *app.lblShirtA);
  teamB.emplace(*app.cmbScoreB, *app.colbtnTeamB, *app.entTeamB, *app.goalB, *app.imgScoreB, *app.lblScoreB,
                *app.lblShirtB);
}

Team::Team(Gtk::ComboBox& cmbScore, Gtk::ColorButton& colbtn, Gtk::Entry& entName, Gtk::TextView& goal,
           Gtk::Image& imgScore, Gtk::Label& lblScore, Gtk::Label& lblShirt)
    : cmbScore(&cmbScore),
      colbtn(&colbtn),
      entName(&entName),
      goal(&goal),
      imgScore(&imgScore),
      lblScore(&lblScore),
      lblShirt(&lblShirt),
      name(entName.get_text()),
      // The score list always has an entry chosen; should it have none, the
      // team starts at 0 rather than at a digit without a picture.
      score(std::max(cmbScore.get_active_row_number(), 0)) {
  const Gdk::RGBA rgba = colbtn.get_rgba();
  color = core::team_colour(rgba.get_red(), rgba.get_green(), rgba.get_blue());
}

void Team::color_goal() {
  const std::string goal_name = goal->get_name();
  app::set_class_rules(goal_name, core::goal_rule(goal_name, color));
  goal->get_style_context()->add_class(goal_name);
}

void Team::color_score_label() { lblScore->set_markup(core::score_label_markup(color, name)); }

void Team::show_number_on_shirt(std::size_t player) {
  lblShirt->set_markup(core::shirt_markup(color, players.at(player)));
  lblShirt->set_opacity(1);
}

void Team::update_score(bool goal_scored) {
  if (goal_scored) score = (score + 1) % 10;
  const std::string path = Glib::build_filename(app::PIXMAPS_DIR, "score" + std::to_string(score) + ".svg");
  if (headerbar_color == "dark") {
    imgScore->set(path);
    return;
  }
  // The digits are drawn for a dark header bar: on a light one their white
  // parts turn black and their black parts light grey.
  try {
    imgScore->set(picture_from_text(core::recolour_for_light_bar(Glib::file_get_contents(path))));
  } catch (const Glib::Error& error) {
    // Shown like an unreadable picture on a dark header bar.
    std::cerr << path << ": " << error.what() << '\n';
    imgScore->set_from_icon_name("image-missing", Gtk::ICON_SIZE_DIALOG);
  }
}

}  // namespace kicklex::game
