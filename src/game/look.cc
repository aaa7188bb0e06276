#include "game/look.h"

#include <gtkmm/settings.h>
#include <gtkmm/stylecontext.h>

#include "app/preferences.h"
#include "app/stylesheet.h"
#include "core/stylesheet.h"
#include "core/text.h"
#include "game/game.h"
#include "game/team.h"

namespace kicklex::game {

void load_css_image(const std::string& selector, const std::string& image_file, Gtk::Widget& widget) {
  app::set_class_rules(selector, core::css_image_rule(selector, app::picture_path(image_file)));
  widget.get_style_context()->add_class(selector);
}

void Game::setup_theme_and_headerbar() {
  auto gtk_settings = Gtk::Settings::get_default();
  // Setting the preference, even to the value it has, reloads the whole theme.
  if (gtk_settings->property_gtk_application_prefer_dark_theme() != app::preferences.dark_theme)
    gtk_settings->property_gtk_application_prefer_dark_theme() = app::preferences.dark_theme;

  if (core::controls_at_start(gtk_settings->property_gtk_decoration_layout().get_value().raw())) {
    gtk_container_child_set(GTK_CONTAINER(headGame->gobj()), GTK_WIDGET(btnMenu->gobj()), "pack-type", GTK_PACK_START,
                            nullptr);
    gtk_container_child_set(GTK_CONTAINER(headGame->gobj()), GTK_WIDGET(btnGame->gobj()), "pack-type", GTK_PACK_END,
                            nullptr);
  }

  GdkRGBA* background = nullptr;
  gtk_style_context_get(headGame->get_style_context()->gobj(), GTK_STATE_FLAG_NORMAL,
                        GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &background, nullptr);
  const bool light = background != nullptr && core::header_bar_is_light(background->blue);
  if (background != nullptr) gdk_rgba_free(background);
  set_headerbar_color(light ? HeaderBar::light : HeaderBar::dark);
  lblScore->set_markup(
      core::fill(light ? "<span foreground='#000000'>{}</span>" : "<span foreground='#ffffff'>{}</span>", {":"}));
  // During a match the score digits are drawn anew for the new colour.
  if (match_.running()) draw_scores();
}

}  // namespace kicklex::game
