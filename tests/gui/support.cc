#include "support.h"

#include <glibmm/convert.h>
#include <glibmm/exceptionhandler.h>
#include <glibmm/main.h>
#include <gtest/gtest.h>
#include <gtkmm/liststore.h>
#include <gtkmm/modelbutton.h>
#include <gtkmm/window.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/locations.h"
#include "app/preferences.h"
#include "core/preferences.h"
#include "game/game.h"
#include "game/options.h"
#include "game/team.h"
#include "kit/home.h"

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

// A test that waits for something that never comes must fail, not hang: it
// has a minute, times KICKLEX_TEST_TIME_FACTOR where the build runs slower
// (under the sanitizers).
class Watchdog : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    const char* factor = std::getenv("KICKLEX_TEST_TIME_FACTOR");
    alarm(60 * std::clamp(factor != nullptr ? std::atoi(factor) : 1, 1, 10));
  }
  void OnTestEnd(const testing::TestInfo&) override { alarm(0); }
};

void on_alarm(int) {
  const std::string message = "\nkicklex test timed out: " + current_test_name() + "\n";
  ssize_t ignored = write(STDERR_FILENO, message.data(), message.size());
  (void)ignored;
  _exit(EXIT_FAILURE);
}

}  // namespace

const TestFolders& folders() { return test_folders; }

void resize(Gtk::Window& window, int width, int height) {
  const int before_width = window.get_allocated_width(), before_height = window.get_allocated_height();
  window.resize(width, height);
  wait_until(
      [&] { return window.get_allocated_width() != before_width || window.get_allocated_height() != before_height; },
      1000);
  wait_for_layout(window);
}

int drawn_text_height(Gtk::Label& label) {
  Pango::Rectangle ink, logical;
  label.get_layout()->get_pixel_extents(ink, logical);
  return ink.get_height();
}

namespace {

// The widget drawn as it is on show, each pixel 0xrrggbb, row by row.
std::vector<guint32> drawn_pixels(Gtk::Widget& widget) {
  wait_for_layout(widget);
  const int width = widget.get_allocated_width(), height = widget.get_allocated_height();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  gtk_widget_draw(GTK_WIDGET(widget.gobj()), cr);
  cairo_surface_flush(surface);
  std::vector<guint32> pixels;
  for (int y = 0; y < height; ++y) {
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    for (int x = 0; x < width; ++x) pixels.push_back(reinterpret_cast<const guint32*>(row)[x] & 0xffffff);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return pixels;
}

}  // namespace

guint32 middle_color(Gtk::Widget& widget) {
  const std::vector<guint32> pixels = drawn_pixels(widget);
  const int width = widget.get_allocated_width(), height = widget.get_allocated_height();
  return pixels.empty() ? 0 : pixels[static_cast<std::size_t>((height / 2) * width + width / 2)];
}

double color_share(Gtk::Widget& widget, guint32 color) {
  const std::vector<guint32> pixels = drawn_pixels(widget);
  if (pixels.empty()) return 0;
  return static_cast<double>(std::count(pixels.begin(), pixels.end(), color)) / static_cast<double>(pixels.size());
}

void store_preferences(const std::function<void(core::Preferences&)>& change) {
  core::Preferences values = app::preferences.values();
  change(values);
  app::preferences.assign(values);
}

void release_game(Glib::RefPtr<game::Game>& app) {
  // Nothing the test had written may land in the next one.
  EXPECT_TRUE(kit::wait_for_files());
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
          // The test's hand acts once the start's idle work is done, as a
          // teacher's does: that work would otherwise fall into what the
          // test times (it takes a second under the sanitizers).
          kit::wait_until([&] { return kit::start_up_work_done(*app.operator->()); }, 30000);
          const auto end_program = [&] {
            end = Glib::signal_idle().connect([&] {
              ended_by_test = true;
              app->quit();
              return false;
            });
          };
          // A script that fails by throwing ends the program as well, so
          // that its test fails at once instead of waiting for its time limit.
          try {
            script();
          } catch (...) {
            end_program();
            throw;
          }
          end_program();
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

std::string file_opened_by_help(game::Game& app) {
  std::filesystem::remove(folders().browser_record);
  kit::widget<Gtk::ModelButton>(app, "menuHelp").clicked();
  if (!wait_until([] { return !read_file(folders().browser_record).empty(); })) return {};
  // The desktop hands a local file to the browser as its path or its
  // address.
  std::string opened = read_file(folders().browser_record);
  opened.pop_back();
  if (opened.rfind("file://", 0) == 0) opened = Glib::filename_from_uri(opened);
  return opened;
}

void save_screen(const std::string& picture) {
  GdkWindow* root = gdk_get_default_root_window();
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(gdk_pixbuf_save(shot, picture.c_str(), "png", nullptr, nullptr));
  g_object_unref(shot);
}

std::vector<std::string> rows_of(Gtk::ListStore& list) {
  GtkTreeModel* model = GTK_TREE_MODEL(list.gobj());
  std::vector<std::string> rows;
  GtkTreeIter iter;
  for (bool more = gtk_tree_model_get_iter_first(model, &iter); more; more = gtk_tree_model_iter_next(model, &iter)) {
    std::string text;
    for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column) {
      GValue value = G_VALUE_INIT, as_text = G_VALUE_INIT;
      gtk_tree_model_get_value(model, &iter, column, &value);
      g_value_init(&as_text, G_TYPE_STRING);
      g_value_transform(&value, &as_text);
      const char* shown = g_value_get_string(&as_text);
      text += (column ? "|" : "") + std::string(shown ? shown : "");
      g_value_unset(&as_text);
      g_value_unset(&value);
    }
    rows.push_back(text);
  }
  return rows;
}

}  // namespace kicklex::test

int main(int argc, char** argv) {
  using namespace kicklex;
  testing::InitGoogleTest(&argc, argv);
  const kit::TemporaryHome temporary("kicklex-test");
  const std::string& root = temporary.root();
  test::test_folders.home = temporary.home();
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

  kit::Start start;
  // A language stored in config.ini before the start, the output of
  // `locale -a` and a missing catalogue, for the runs that try languages.
  start.before_preferences = [&] {
    if (const char* language = std::getenv("KICKLEX_TEST_LANGUAGE")) {
      auto stored = core::default_preferences(app::HOME_DIR);
      stored.language = language;
      std::filesystem::create_directories(app::CONFIG_DIR);
      test::write_file(app::CONFIG_FILE, core::format_config(stored));
    }
    if (std::getenv("KICKLEX_TEST_NO_CATALOGUE") != nullptr) app::LOCALE_DIR = root + "/no-catalogues";
  };
  if (const char* locales = std::getenv("KICKLEX_TEST_LOCALES")) start.locales = locales;
  if (!kit::start_services(start)) return EXIT_FAILURE;

  // What a test's code throws in the main loop's handlers (the kit's, when a
  // dialog or an object is not as expected) fails that test.
  Glib::add_exception_handler([] {
    try {
      throw;
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    } catch (...) {
      ADD_FAILURE() << "an exception of an unknown kind";
    }
  });
  std::signal(SIGALRM, test::on_alarm);
  testing::UnitTest::GetInstance()->listeners().Append(new test::Watchdog);
  return RUN_ALL_TESTS();
}
