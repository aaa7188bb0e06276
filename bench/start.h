#pragma once

// What the benchmarks that drive the real windows share: the program's
// services started as the launcher starts them, in a home folder of their
// own, and the process's peak memory.

#include <glibmm/main.h>
#include <gtkmm/main.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/match.h"
#include "game/state.h"
#include "game/team.h"
#include "platform/sound.h"
#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"

namespace kicklex::bench {

// Starts GTK and the settings in a new temporary home folder, whose path it
// returns; empty when no folder could be made.
inline std::string start_in_temporary_home(int& argc, char**& argv) {
  char home[] = "/tmp/kicklex-bench-XXXXXX";
  if (mkdtemp(home) == nullptr) return {};
  setenv("HOME", home, 1);
  gtk_init(&argc, &argv);
  Gtk::Main::init_gtkmm_internals();
  app::fix_locations();
  app::get_settings();
  app::setup_language();
  return home;
}

inline double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One frame of `widget`'s window laid out and painted.
inline void next_frame(Gtk::Widget& widget) {
  GdkFrameClock* clock = gtk_widget_get_frame_clock(widget.gobj());
  bool painted = false;
  const gulong handler =
      g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](bool* done) { *done = true; }), &painted);
  gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
  while (!painted) gtk_main_iteration();
  g_signal_handler_disconnect(clock, handler);
}

// The main loop run for a while, as the window is left alone until the user
// acts: the expose events and redraws that follow the first frame are done.
inline void run_main_loop_for(std::chrono::milliseconds span) {
  bool done = false;
  Glib::signal_timeout().connect_once([&] { done = true; }, span.count());
  while (!done) gtk_main_iteration();
}

// A match of the Lions against the Tigers set up as Apply sets it up, with
// one pair, its sounds silent.
inline void start_match(game::Game& g) {
  platform::sound_player = [](const std::string&) {};
  g.build_popovers();
  g.entTeamA->set_text("Lions");
  g.entTeamB->set_text("Tigers");
  game::make_teams(g);
  game::voc_active = {{"the ball", "der Ball"}};
  game::setup_game(g);
}

// The process's peak memory so far, in MiB.
inline double peak_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Answers the next file dialog with `path`, as the user would choose it,
// and notes when. The chooser takes the file once it has read its folder: it
// is told the file once and answered when it holds it (told again only when
// it seems to have missed it), until the dialog has gone.
inline void choose_in_next_dialog(const std::string& path, std::chrono::steady_clock::time_point& answered) {
  Glib::signal_timeout().connect(
      [path, &answered, told = std::optional<std::chrono::steady_clock::time_point>()]() mutable {
        GList* windows = gtk_window_list_toplevels();
        GtkWidget* dialog = nullptr;
        for (GList* l = windows; l != nullptr; l = l->next)
          if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data)))
            dialog = GTK_WIDGET(l->data);
        g_list_free(windows);
        if (dialog == nullptr) return !told;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gchar* chosen = gtk_file_chooser_get_filename(chooser);
        const bool holds_it = chosen != nullptr && path == chosen;
        g_free(chosen);
        const auto now = std::chrono::steady_clock::now();
        if (!holds_it) {
          if (!told || now - *told > std::chrono::seconds(2)) {
            gtk_file_chooser_set_filename(chooser, path.c_str());
            told = now;
          }
          return true;
        }
        answered = now;
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        return true;
      },
      50);
}

}  // namespace kicklex::bench
