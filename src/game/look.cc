#include "game/look.h"

#include <gtkmm/box.h>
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
  if (gtk_settings->property_gtk_application_prefer_dark_theme() != preferences_.dark_theme())
    gtk_settings->property_gtk_application_prefer_dark_theme() = preferences_.dark_theme();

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

bool Game::on_winGame_window_state_event(Gtk::Widget*, GdkEventWindowState* event) {
  if (event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN)
    keep_scoreboard_in_view((event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0);
  return false;
}

// In full screen GTK hides a window's title bar, and with it the scoreboard,
// the phase button and the menu: there the header bar stands at the top of
// the window instead, and goes back when the window leaves full screen.
void Game::keep_scoreboard_in_view(bool full_screen) {
  GtkWindow* window = winGame->gobj();
  GtkWidget* bar = GTK_WIDGET(headGame->gobj());
  if (full_screen == (gtk_window_get_titlebar(window) != bar)) return;
  g_object_ref(bar);
  // F11 leaves full screen: the window's own buttons have nothing to do there.
  headGame->set_show_close_button(!full_screen);
  if (full_screen) {
    // A stand-in keeps a title bar on the window: one taken away or added
    // to a shown window makes GTK build the window anew.
    gtk_window_set_titlebar(window, GTK_WIDGET(Gtk::make_managed<Gtk::Box>()->gobj()));
    boxWindow->pack_start(*headGame, Gtk::PACK_SHRINK);
    boxWindow->reorder_child(*headGame, 0);
  } else {
    boxWindow->remove(*headGame);
    gtk_window_set_titlebar(window, bar);
  }
  g_object_unref(bar);
}

}  // namespace kicklex::game
