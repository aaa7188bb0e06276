// The baselines of the start-up benchmark: the smallest gtkmm application
// with a window and a header bar, stamping its first frame as the game does;
// with `--picture SVG`, the same window with one box of the pitch's size that
// the stylesheet draws with that picture, as the game's pitch is drawn.

#include <gtk/gtk.h>
#include <gtkmm/application.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/stylecontext.h>
#include <gtkmm/window.h>

#include <string>

#include "platform/first_frame.h"

int main(int argc, char* argv[]) {
  const std::string picture = argc == 3 && std::string(argv[1]) == "--picture" ? argv[2] : "";
  gtk_init_check(nullptr, nullptr);
  auto app = Gtk::Application::create("org.kicklex.StartupBaseline");
  Gtk::Window* window = nullptr;
  app->signal_activate().connect([&] {
    window = new Gtk::Window;
    auto* bar = Gtk::make_managed<Gtk::HeaderBar>();
    bar->set_show_close_button(true);
    bar->set_title("Baseline");
    bar->pack_start(*Gtk::make_managed<Gtk::Button>("New Game"));
    window->set_titlebar(*bar);
    window->set_default_size(1386, 836);
    if (!picture.empty()) {
      auto css = Gtk::CssProvider::create();
      css->load_from_data(".field { background-color: #358a38; background-image: url('" + picture +
                          "'); background-repeat: no-repeat; background-size: 100% auto;"
                          " background-position: center; border-radius: 6px; }");
      Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), css,
                                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
      auto* field = Gtk::make_managed<Gtk::Box>();
      field->set_size_request(1304, 700);
      field->set_halign(Gtk::ALIGN_CENTER);
      field->set_valign(Gtk::ALIGN_CENTER);
      field->get_style_context()->add_class("field");
      window->add(*field);
    }
    app->add_window(*window);
    kicklex::platform::report_first_frame_if_asked(*window, [&] { app->quit(); });
    window->show_all();
  });
  const int status = app->run(1, argv);
  delete window;
  return status;
}
