#include "game/team.h"

#include <gdkmm/pixbufloader.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <algorithm>
#include <iostream>

#include "app/language.h"
#include "app/locations.h"
#include "app/stylesheet.h"
#include "core/pitch.h"
#include "core/stylesheet.h"
#include "core/team_colors.h"
#include "core/text.h"
#include "game/look.h"
#include "ui/access.h"

namespace kicklex::game {

namespace {

// A picture from its file's text, `enlarge` times the size the file
// declares; the loader recognises the format.
Glib::RefPtr<Gdk::Pixbuf> picture_from_text(const std::string& text, double enlarge = 1) {
  auto loader = Gdk::PixbufLoader::create();
  if (enlarge != 1) {
    GdkPixbufLoader* raw = loader->gobj();
    loader->signal_size_prepared().connect([raw, enlarge](int width, int height) {
      gdk_pixbuf_loader_set_size(raw, core::scaled(width, enlarge), core::scaled(height, enlarge));
    });
  }
  GError* error = nullptr;
  const bool written =
      gdk_pixbuf_loader_write(loader->gobj(), reinterpret_cast<const guchar*>(text.data()), text.size(), &error);
  // Closed whatever happened: a loader left open complains as it goes.
  gdk_pixbuf_loader_close(loader->gobj(), written ? &error : nullptr);
  if (error != nullptr) throw Glib::Error(error);
  return loader->get_pixbuf();
}

// Shows a picture drawn for a display scale at its size in the window's
// pixels, so that a display of scale 2 shows every one of its pixels.
void show_picture(Gtk::Image& image, const Glib::RefPtr<Gdk::Pixbuf>& picture, int scale) {
  if (scale == 1) {
    image.set(picture);
    return;
  }
  cairo_surface_t* surface = gdk_cairo_surface_create_from_pixbuf(picture->gobj(), scale, nullptr);
  gtk_image_set_from_surface(image.gobj(), surface);
  cairo_surface_destroy(surface);
}

}  // namespace

std::string team_color(const Gdk::RGBA& rgba) {
  return core::team_color(rgba.get_red(), rgba.get_green(), rgba.get_blue());
}

core::Team read_team(Gtk::Entry& entName, Gtk::ColorButton& colbtn, Gtk::ComboBox& cmbScore) {
  // The score list always has an entry chosen; should it have none, the
  // team starts at 0 rather than at a digit without a picture.
  return {entName.get_text(), team_color(colbtn.get_rgba()), std::max(cmbScore.get_active_row_number(), 0)};
}

void color_goal(Gtk::TextView& goal, const core::Team& team, bool striped) {
  const std::string goal_name = goal.get_name();
  app::set_class_rules(goal_name, core::goal_rule(goal_name, team.color, striped));
  goal.get_style_context()->add_class(goal_name);
  ui::describe(goal, core::fill(app::_("Goal of {}"), {team.name}));
}

void color_score_label(Gtk::Label& lblScore, const core::Team& team, bool striped) {
  lblScore.set_markup(core::score_label_markup(team.color, team.name));
  // One striped team at a time: the class's rule is that team's.
  constexpr const char* STRIPED = "striped-name";
  if (striped) {
    app::set_class_rules(STRIPED, core::striped_name_rule(STRIPED, team.color));
    lblScore.get_style_context()->add_class(STRIPED);
  } else {
    lblScore.get_style_context()->remove_class(STRIPED);
  }
}

void show_number_on_shirt(Gtk::Label& lblShirt, const core::Team& team, int number) {
  lblShirt.set_markup(core::shirt_markup(team.color, number));
  lblShirt.set_opacity(1);
}

void update_score(Gtk::Image& imgScore, const core::Team& team, HeaderBar header_bar, double growth) {
  // A screen reader reads the score by the picture's name.
  ui::describe(imgScore, core::fill(app::_("{}: {}"), {team.name, std::to_string(team.score)}));
  const std::string path = Glib::build_filename(app::PIXMAPS_DIR, "score" + std::to_string(team.score) + ".svg");
  if (header_bar == HeaderBar::dark && growth == 1) {
    imgScore.set(path);
    return;
  }
  try {
    std::string picture = Glib::file_get_contents(path);
    // The digits are drawn for a dark header bar: on a light one their white
    // parts turn black and their black parts light grey.
    if (header_bar == HeaderBar::light) picture = core::recolor_for_light_bar(std::move(picture));
    if (growth == 1) {
      imgScore.set(picture_from_text(picture));
    } else {
      const int scale = imgScore.get_scale_factor();
      show_picture(imgScore, picture_from_text(picture, growth * scale), scale);
    }
  } catch (const Glib::Error& error) {
    // Shown like an unreadable picture on a dark header bar.
    std::cerr << path << ": " << error.what() << '\n';
    imgScore.set_from_icon_name("image-missing", Gtk::ICON_SIZE_DIALOG);
  }
}

}  // namespace kicklex::game
