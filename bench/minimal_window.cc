// The baseline of the start-up benchmark: the smallest gtkmm application
// with a window and a header bar, stamping its first frame as the game does.

#include <gtk/gtk.h>
#include <gtkmm/application.h>
#include <gtkmm/button.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/window.h>

#include "platform/first_frame.h"

int main(int argc, char* argv[]) {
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
    app->add_window(*window);
    kicklex::platform::report_first_frame_if_asked(*window, [&] { app->quit(); });
    window->show_all();
  });
  const int status = app->run(argc, argv);
  delete window;
  return status;
}
