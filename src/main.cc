// The launcher: sets up the toolkit, the settings and the language, builds
// the application and runs it with the process's command line.

#include <glibmm/error.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"
#include "app/writer.h"
#include "game/game.h"
#include "ui/messages.h"

namespace {

using namespace kicklex;

// A data file the program cannot do without is missing or broken: say so on
// standard error and in a message dialog, then end.
int fail_to_start(const std::string& message) {
  std::fprintf(stderr, "kicklex: %s\n", message.c_str());
  ui::show_error(nullptr, app::_("Kicklex cannot start."), message);
  return EXIT_FAILURE;
}

// For checking an installation: KICKLEX_PRINT_LOCATIONS makes the program
// print where it looks for its files and end.
void print_locations() {
  std::printf("installed=%s\ndata=%s\nlocale=%s\nui=%s\nconfig=%s\n", app::installed ? "true" : "false",
              app::DATA_DIR.c_str(), app::LOCALE_DIR.c_str(), app::UI_DIR.c_str(), app::CONFIG_DIR.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
  app::fix_locations();
  if (std::getenv("KICKLEX_PRINT_LOCATIONS") != nullptr) {
    print_locations();
    return EXIT_SUCCESS;
  }
  // The command line goes to the application as it came.
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "kicklex: no display to show the game on\n");
    return EXIT_FAILURE;
  }
  ui::report_config_refusal(app::get_settings(), nullptr);
  app::setup_language();

  Glib::RefPtr<game::Game> app;
  try {
    app = Glib::RefPtr<game::Game>(new game::Game(app::preferences));
  } catch (const std::exception& error) {
    return fail_to_start(error.what());
  } catch (const Glib::Exception& error) {
    return fail_to_start(error.what());
  }
  std::signal(SIGINT, SIG_DFL);
  app->offer_resume_at_start = true;
  const int status = app->run(argc, argv);
  // What is still to be written waits a while for a slow disk; the program
  // ends in any case.
  app::finish_writing(std::chrono::seconds(10));
  if (!app->main_window().start_failure().empty()) return fail_to_start(app->main_window().start_failure());
  return status;
}
