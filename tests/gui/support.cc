#include "support.h"

#include <glibmm/main.h>
#include <gtest/gtest.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/preferences.h"
#include "game/game.h"
#include "game/match.h"
#include "game/options.h"
#include "game/state.h"
#include "game/team.h"
#include "app/language.h"
#include "app/locations.h"
#include "app/preferences.h"

namespace kicklex::test {

namespace {

TestFolders test_folders;

// A browser that only notes the addresses it is asked to open, registered
// as the desktop's handler of web addresses for this process alone.
void install_fake_browser(const std::string& root) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(root) / "xdg-data";
  const fs::path config = fs::path(root) / "xdg-config";
  fs::create_directories(data / "applications");
  fs::create_directories(config);
  const fs::path browser = fs::path(root) / "fake-browser";
  test_folders.browser_record = (fs::path(root) / "opened-addresses").string();
  write_file(browser.string(), "#!/bin/sh\necho \"$1\" >> '" + test_folders.browser_record + "'\n");
  fs::permissions(browser, fs::perms::owner_all);
  write_file((data / "applications" / "fake-browser.desktop").string(),
             "[Desktop Entry]\nType=Application\nName=Fake browser\nExec=" + browser.string() +
                 " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n");
  write_file((config / "mimeapps.list").string(),
             "[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\n"
             "x-scheme-handler/https=fake-browser.desktop\ntext/html=fake-browser.desktop\n");
}

std::string current_test_name() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "(between tests)";
}

// A test that waits for something that never comes must fail, not hang.
class Watchdog : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { alarm(60); }
  void OnTestEnd(const testing::TestInfo&) override { alarm(0); }
};

void on_alarm(int) {
  const std::string message = "\nkicklex test timed out: " + current_test_name() + "\n";
  ssize_t ignored = write(STDERR_FILENO, message.data(), message.size());
  (void)ignored;
  _exit(EXIT_FAILURE);
}

std::vector<GtkWindow*> toplevels() {
  std::vector<GtkWindow*> windows;
  GList* list = gtk_window_list_toplevels();
  for (GList* item = list; item != nullptr; item = item->next) windows.push_back(GTK_WINDOW(item->data));
  g_list_free(list);
  return windows;
}

void send_escape(GtkWidget* window) {
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
  event->key.keyval = GDK_KEY_Escape;
  event->key.time = GDK_CURRENT_TIME;
  GdkKeymapKey* keys = nullptr;
  gint n_keys = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), GDK_KEY_Escape, &keys,
                                        &n_keys) &&
      n_keys > 0) {
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
  }
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// The buttons of a dialog that give a response, in the order they stand.
std::vector<GtkWidget*> response_buttons(GtkDialog* dialog) {
  struct Search {
    GtkDialog* dialog;
    std::vector<GtkWidget*> found;
    static void visit(GtkWidget* widget, gpointer data) {
      auto& search = *static_cast<Search*>(data);
      if (GTK_IS_BUTTON(widget) && gtk_dialog_get_response_for_widget(search.dialog, widget) != GTK_RESPONSE_NONE)
        search.found.push_back(widget);
      else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), &Search::visit, data);
    }
  } search{dialog, {}};
  gtk_container_forall(GTK_CONTAINER(dialog), &Search::visit, &search);
  return search.found;
}

}  // namespace

const TestFolders& folders() { return test_folders; }

DialogAnswerer::DialogAnswerer(Answer answer) : answer_(answer), present_before_(toplevels()) {
  source_ = g_timeout_add(20, &DialogAnswerer::poll, this);
}

DialogAnswerer::DialogAnswerer(std::vector<Answer> answers) : DialogAnswerer(answers.front()) {
  following_.assign(answers.begin() + 1, answers.end());
}

DialogAnswerer::~DialogAnswerer() {
  if (source_ != 0) g_source_remove(source_);
}

gboolean DialogAnswerer::poll(gpointer data) {
  auto* self = static_cast<DialogAnswerer*>(data);
  for (GtkWindow* window : toplevels()) {
    if (!GTK_IS_DIALOG(window) || !gtk_widget_get_mapped(GTK_WIDGET(window))) continue;
    if (std::find(self->present_before_.begin(), self->present_before_.end(), window) != self->present_before_.end())
      continue;
    if (!self->answer_.file.empty() && GTK_IS_FILE_CHOOSER(window)) {
      // The chooser takes the file once it has read its folder: wait for it,
      // without moving it to the folder again meanwhile (that would start
      // the reading afresh), unless it seems to have missed the file.
      GtkFileChooser* chooser = GTK_FILE_CHOOSER(window);
      const std::string file = self->answer_.file;
      const std::string folder = std::filesystem::path(file).parent_path().string();
      const std::string name = std::filesystem::path(file).filename().string();
      const bool save = gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE;
      gchar* chosen = gtk_file_chooser_get_filename(chooser);
      gchar* shown = gtk_file_chooser_get_current_folder(chooser);
      // A name to save under counts once the chooser stands in its folder.
      const bool ready = chosen != nullptr && file == chosen && (!save || (shown != nullptr && folder == shown));
      g_free(chosen);
      g_free(shown);
      const auto now = std::chrono::steady_clock::now();
      if (!ready && self->chooser_ == window && now - self->chosen_at_ < std::chrono::seconds(2))
        return G_SOURCE_CONTINUE;
      if (!ready) {
        self->chooser_ = window;
        self->chosen_at_ = now;
        if (save) {
          gtk_file_chooser_set_current_folder(chooser, folder.c_str());
          gtk_file_chooser_set_current_name(chooser, name.c_str());
        } else {
          gtk_file_chooser_set_filename(chooser, file.c_str());
        }
        return G_SOURCE_CONTINUE;
      }
    }
    SeenDialog seen;
    seen.seen = true;
    if (const char* title = gtk_window_get_title(window)) seen.title = title;
    seen.transient_for = gtk_window_get_transient_for(window);
    if (GTK_IS_MESSAGE_DIALOG(window)) {
      gchar *text = nullptr, *secondary = nullptr;
      g_object_get(window, "text", &text, "secondary-text", &secondary, "message-type", &seen.message_type, nullptr);
      seen.text = text != nullptr ? text : "";
      seen.secondary_text = secondary != nullptr ? secondary : "";
      g_free(text);
      g_free(secondary);
    }
    for (GtkWidget* button : response_buttons(GTK_DIALOG(window))) {
      const char* label = gtk_button_get_label(GTK_BUTTON(button));
      seen.buttons.push_back(
          {label != nullptr ? label : "", gtk_dialog_get_response_for_widget(GTK_DIALOG(window), button),
           gtk_style_context_has_class(gtk_widget_get_style_context(button), "destructive-action") != 0});
    }

    if (self->seen_all_.empty()) self->seen_ = seen;
    self->seen_all_.push_back(seen);
    const Answer answer = self->answer_;
    const bool more = !self->following_.empty();
    if (more) {
      // The next dialog is any other that appears from now on.
      self->answer_ = self->following_.front();
      self->following_.erase(self->following_.begin());
      self->present_before_ = toplevels();
    } else {
      self->source_ = 0;
    }
    switch (answer.kind) {
      case Answer::Kind::click: {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(window), answer.response);
        if (button != nullptr)
          gtk_button_clicked(GTK_BUTTON(button));
        else
          ADD_FAILURE() << "the dialog has no button for response " << answer.response;
        break;
      }
      case Answer::Kind::escape:
        send_escape(GTK_WIDGET(window));
        break;
      case Answer::Kind::close:
        gtk_window_close(window);
        break;
    }
    return more ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

bool wait_until(const std::function<bool()>& done, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (gtk_events_pending())
      gtk_main_iteration();
    else
      g_usleep(5000);
  }
  return true;
}

void flush_events() {
  while (gtk_events_pending()) gtk_main_iteration();
}

namespace {

GdkEvent* key_event(Gtk::Window& window, guint keyval, GdkEventType type, GdkModifierType state = GdkModifierType(0)) {
  GdkEvent* event = gdk_event_new(type);
  event->key.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
  event->key.keyval = keyval;
  event->key.state = state;
  event->key.time = GDK_CURRENT_TIME;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &count) &&
      count > 0)
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
  g_free(keys);
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
  return event;
}

void deliver(GdkEvent* event) {
  gtk_main_do_event(event);
  gdk_event_free(event);
}

}  // namespace

void type_key(Gtk::Window& window, guint keyval, GdkModifierType state) {
  deliver(key_event(window, keyval, GDK_KEY_PRESS, state));
  deliver(key_event(window, keyval, GDK_KEY_RELEASE, state));
}

void release_key(Gtk::Window& window, guint keyval) { deliver(key_event(window, keyval, GDK_KEY_RELEASE)); }

void queue_key(Gtk::Window& window, guint keyval) {
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* event = key_event(window, keyval, type);
    gdk_event_put(event);
    gdk_event_free(event);
  }
}

void wait_for_layout(Gtk::Widget& widget) {
  GdkFrameClock* clock = gtk_widget_get_frame_clock(widget.gobj());
  if (clock == nullptr) return;
  bool painted = false;
  const gulong handler =
      g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](bool* done) { *done = true; }), &painted);
  gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_LAYOUT);
  wait_until([&] { return painted; });
  g_signal_handler_disconnect(clock, handler);
}

guint32 middle_colour(Gtk::Widget& widget) {
  wait_for_layout(widget);
  const int width = widget.get_allocated_width(), height = widget.get_allocated_height();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  gtk_widget_draw(GTK_WIDGET(widget.gobj()), cr);
  cairo_surface_flush(surface);
  const auto* row = cairo_image_surface_get_data(surface) + (height / 2) * cairo_image_surface_get_stride(surface);
  const guint32 colour = reinterpret_cast<const guint32*>(row)[width / 2] & 0xffffff;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return colour;
}

Glib::RefPtr<game::Game> new_game() { return Glib::RefPtr<game::Game>(new game::Game(Gio::APPLICATION_NON_UNIQUE)); }

void release_game(Glib::RefPtr<game::Game>& app) {
  // A window holds its application; once they part, the application object
  // goes with the test's reference and takes its window with it.
  for (Gtk::Window* window : app->get_windows()) app->remove_window(*window);
  flush_events();
  EXPECT_EQ(G_OBJECT(app->gobj())->ref_count, 1u) << "something still holds the application";
  app.reset();
  flush_events();
}

bool run_game(const Glib::RefPtr<game::Game>& app, const std::function<void()>& script) {
  bool ended_by_test = false;
  // A script that quits the program leaves the test's own end unrun: it must
  // not run later, when this frame is gone.
  sigc::connection end;
  app->signal_activate().connect(
      [&] {
        Glib::signal_idle().connect_once([&] {
          script();
          end = Glib::signal_idle().connect([&] {
            ended_by_test = true;
            app->quit();
            return false;
          });
        });
      },
      true);
  app->run();
  end.disconnect();
  return !ended_by_test;
}

void with_game(const std::function<void(game::Game&)>& script) {
  auto app = new_game();
  run_game(app, [&] { script(*app.operator->()); });
  release_game(app);
}

void forget_match_state() {
  game::teamA.reset();
  game::teamB.reset();
  game::players.clear();
  game::voc_active.clear();
  game::absent_numbers.clear();
  game::units_in_match.clear();
  game::answer.clear();
  game::voc_units.clear();
  game::voc_file_path.clear();
  game::voc_list_current = {};
  game::ballpos = 0;
}

void start_match(game::Game& app, std::vector<core::VocablePair> pairs) {
  app.entTeamA->set_text("Lions");
  app.entTeamB->set_text("Tigers");
  game::make_teams(app);
  game::voc_active = std::move(pairs);
  game::setup_game(app);
}

}  // namespace kicklex::test

int main(int argc, char** argv) {
  using namespace kicklex;
  testing::InitGoogleTest(&argc, argv);
  const std::string root = test::make_temporary_folder("kicklex-test");
  test::test_folders.home = root + "/home";
  std::filesystem::create_directories(test::test_folders.home);
  setenv("HOME", test::test_folders.home.c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/xdg-data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/xdg-config").c_str(), 1);
  // The system's data without its applications: no other handler of the
  // desktop may answer for the fake browser.
  const std::string system_data = root + "/system-data";
  std::filesystem::create_directories(system_data);
  for (const char* folder : {"mime", "icons", "themes", "glib-2.0", "fonts"})
    if (std::filesystem::exists(std::string("/usr/share/") + folder))
      std::filesystem::create_directory_symlink(std::string("/usr/share/") + folder, system_data + "/" + folder);
  setenv("XDG_DATA_DIRS", system_data.c_str(), 1);
  setenv("XDG_CONFIG_DIRS", system_data.c_str(), 1);
  setenv("GSETTINGS_BACKEND", "memory", 1);
  // Without a session bus an application is simply not unique, and a
  // registered application object is never exported, so that one process can
  // build as many as its tests need. Uniqueness itself is tested on the real
  // program in a session of its own.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kicklex-tests-use-no-bus", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  if (std::getenv("KICKLEX_TEST_NO_BROWSER") == nullptr) test::install_fake_browser(root);

  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "these tests need a display (run them under xvfb-run)\n");
    return EXIT_FAILURE;
  }
  // gtkmm's wrappers, for tests that make widgets before any application.
  Gtk::Main::init_gtkmm_internals();
  app::fix_locations();
  // A language stored in config.ini before the start, the output of
  // `locale -a` and a missing catalogue, for the runs that try languages.
  if (const char* language = std::getenv("KICKLEX_TEST_LANGUAGE")) {
    auto stored = core::default_preferences(app::HOME_DIR);
    stored.language = language;
    std::filesystem::create_directories(app::CONFIG_DIR);
    test::write_file(app::CONFIG_FILE, core::format_config(stored));
  }
  if (std::getenv("KICKLEX_TEST_NO_CATALOGUE") != nullptr) app::LOCALE_DIR = root + "/no-catalogues";
  app::get_settings();
  if (const char* locales = std::getenv("KICKLEX_TEST_LOCALES"))
    app::setup_language(locales);
  else
    app::setup_language();

  std::signal(SIGALRM, test::on_alarm);
  testing::UnitTest::GetInstance()->listeners().Append(new test::Watchdog);
  const int status = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return status;
}
