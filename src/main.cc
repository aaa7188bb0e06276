// The launcher: sets up the toolkit, the settings and the language, builds
// the application and runs it with the process's command line.

#include <glibmm/error.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "game/game.h"
#include "settings/language.h"
#include "settings/locations.h"
#include "settings/preferences.h"
#include "ui/messages.h"

namespace {

using namespace kicklex;

// A data file the program cannot do without is missing or broken: say so on
// standard error and in a message dialog, then end.
int fail_to_start(const std::string& message) {
  std::fprintf(stderr, "kicklex: %s\n", message.c_str());
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GtkDialogFlags(0), GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s",
                                             settings::_("Kicklex cannot start.").c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Kicklex");
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  return EXIT_FAILURE;
}

// For checking an installation: KICKLEX_PRINT_LOCATIONS makes the program
// print where it looks for its files and end.
void print_locations() {
  std::printf("installed=%s\ndata=%s\nlocale=%s\nui=%s\nconfig=%s\n", settings::installed ? "true" : "false",
              settings::DATA_DIR.c_str(), settings::LOCALE_DIR.c_str(), settings::UI_DIR.c_str(),
              settings::CONFIG_DIR.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
  settings::fix_locations();
  if (std::getenv("KICKLEX_PRINT_LOCATIONS") != nullptr) {
    print_locations();
    return EXIT_SUCCESS;
  }
  // The command line goes to the application as it came.
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "kicklex: no display to show the game on\n");
    return EXIT_FAILURE;
  }
  settings::get_settings();
  settings::setup_language();

  Glib::RefPtr<game::Game> app;
  try {
    app = Glib::RefPtr<game::Game>(new game::Game());
  } catch (const std::exception& error) {
    return fail_to_start(error.what());
  } catch (const Glib::Exception& error) {
    return fail_to_start(error.what());
  }
  std::signal(SIGINT, SIG_DFL);
  app->offer_resume_at_start = true;
  return app->run(argc, argv);
}
