#include "game/look.h"

#include <gtkmm/box.h>
#include <gtkmm/settings.h>
#include <gtkmm/stylecontext.h>

#include "app/preferences.h"
#include "app/stylesheet.h"
#include "core/stylesheet.h"
#include "core/text.h"

namespace kicklex::game {

void load_css_image(const std::string& selector, const std::string& image_file, Gtk::Widget& widget) {
  app::set_class_rules(selector, core::css_image_rule(selector, app::picture_path(image_file)));
  widget.get_style_context()->add_class(selector);
}

Look::Look(const LookWidgets& widgets, const app::Preferences& preferences)
    : widgets_(widgets), preferences_(preferences) {}

void Look::setup_theme_and_headerbar() {
  auto gtk_settings = Gtk::Settings::get_default();
  // Setting the preference, even to the value it has, reloads the whole theme.
  if (gtk_settings->property_gtk_application_prefer_dark_theme() != preferences_.dark_theme())
    gtk_settings->property_gtk_application_prefer_dark_theme() = preferences_.dark_theme();

  if (core::controls_at_start(gtk_settings->property_gtk_decoration_layout().get_value().raw())) {
    gtk_container_child_set(GTK_CONTAINER(widgets_.headGame.gobj()), GTK_WIDGET(widgets_.btnMenu.gobj()), "pack-type",
                            GTK_PACK_START, nullptr);
    gtk_container_child_set(GTK_CONTAINER(widgets_.headGame.gobj()), GTK_WIDGET(widgets_.btnGame.gobj()), "pack-type",
                            GTK_PACK_END, nullptr);
  }

  GdkRGBA* background = nullptr;
  gtk_style_context_get(widgets_.headGame.get_style_context()->gobj(), GTK_STATE_FLAG_NORMAL,
                        GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &background, nullptr);
  const bool light = background != nullptr && core::header_bar_is_light(background->blue);
  if (background != nullptr) gdk_rgba_free(background);
  headerbar_color_ = light ? HeaderBar::light : HeaderBar::dark;
  widgets_.lblScore.set_markup(
      core::fill(light ? "<span foreground='#000000'>{}</span>" : "<span foreground='#ffffff'>{}</span>", {":"}));
  headerbar_color_set_.emit();
}

// In full screen GTK hides a window's title bar, and with it the scoreboard,
// the phase button and the menu: there the header bar stands at the top of
// the window instead, and goes back when the window leaves full screen.
void Look::keep_scoreboard_in_view(bool full_screen) {
  GtkWindow* window = widgets_.winGame.gobj();
  GtkWidget* bar = GTK_WIDGET(widgets_.headGame.gobj());
  if (full_screen == (gtk_window_get_titlebar(window) != bar)) return;
  g_object_ref(bar);
  // F11 leaves full screen: the window's own buttons have nothing to do there.
  widgets_.headGame.set_show_close_button(!full_screen);
  if (full_screen) {
    // A stand-in keeps a title bar on the window: one taken away or added
    // to a shown window makes GTK build the window anew.
    gtk_window_set_titlebar(window, GTK_WIDGET(Gtk::make_managed<Gtk::Box>()->gobj()));
    widgets_.boxWindow.pack_start(widgets_.headGame, Gtk::PACK_SHRINK);
    widgets_.boxWindow.reorder_child(widgets_.headGame, 0);
  } else {
    widgets_.boxWindow.remove(widgets_.headGame);
    gtk_window_set_titlebar(window, bar);
  }
  g_object_unref(bar);
}

void Look::toggle_full_screen() {
  const auto state = gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(widgets_.winGame.gobj())));
  if (state & GDK_WINDOW_STATE_FULLSCREEN)
    widgets_.winGame.unfullscreen();
  else
    widgets_.winGame.fullscreen();
}

}  // namespace kicklex::game
