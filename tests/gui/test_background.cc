// Work in the background: the windows go on drawing, the user's input waits,
// a busy window appears when it takes a while, and the work's result or
// exception comes back; work done in slices lets the windows run between
// them.

#include <glibmm/main.h>
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "support.h"
#include "ui/background.h"

namespace kicklex::test {
namespace {

// The label of a visible window transient for `parent`, if any.
std::string busy_text(Gtk::Window& parent) {
  std::string text;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    if (gtk_window_get_transient_for(window) != parent.gobj() || !gtk_widget_get_visible(GTK_WIDGET(window))) continue;
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(window));
    GList* children = gtk_container_get_children(GTK_CONTAINER(box));
    if (children != nullptr && GTK_IS_LABEL(children->data)) text = gtk_label_get_text(GTK_LABEL(children->data));
    g_list_free(children);
  }
  g_list_free(windows);
  return text;
}

// A window with an entry that has the focus.
class Background : public testing::Test {
 protected:
  void SetUp() override {
    window.add(entry);
    window.show_all();
    wait_for_layout(window);
    entry.grab_focus();
  }
  Gtk::Window window;
  Gtk::Entry entry;
};

TEST_F(Background, InputWaitsAndABusyWindowShowsAfterHalfASecond) {
  std::atomic<bool> finish{false};
  std::string early, late;
  Glib::signal_timeout().connect_once(
      [&] {
        queue_key(window, GDK_KEY_x);
        early = busy_text(window);
      },
      100);
  Glib::signal_timeout().connect_once(
      [&] {
        late = busy_text(window);
        finish = true;
      },
      900);
  const int result = ui::in_background<int>(&window, "Reading Latin-English.csv …", [&] {
    while (!finish) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 42;
  });
  EXPECT_EQ(result, 42);
  EXPECT_EQ(early, "") << "no busy window at once";
  EXPECT_EQ(late, "Reading Latin-English.csv …");
  flush_events();
  EXPECT_EQ(entry.get_text(), "") << "the key typed meanwhile was dropped";
  EXPECT_EQ(busy_text(window), "") << "the busy window is gone";
  // Afterwards keys reach the window again.
  queue_key(window, GDK_KEY_x);
  EXPECT_TRUE(wait_until([&] { return entry.get_text() == "x"; }, 2000));
}

TEST_F(Background, AnExceptionOfTheWorkComesBack) {
  EXPECT_THROW(ui::run_in_background(nullptr, "", [] { throw std::runtime_error("the disk went away"); }),
               std::runtime_error);
  // The handler of events is the toolkit's own again.
  queue_key(window, GDK_KEY_y);
  EXPECT_TRUE(wait_until([&] { return entry.get_text() == "y"; }, 2000));
}

TEST_F(Background, BetweenSlicesOfWorkTheWindowsRunButInputIsDropped) {
  bool ticked = false;
  Glib::signal_timeout().connect_once([&] { ticked = true; }, 0);
  queue_key(window, GDK_KEY_x);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ui::let_windows_draw();
  EXPECT_TRUE(ticked) << "a timer that was due ran";
  EXPECT_EQ(entry.get_text(), "") << "the key typed meanwhile was dropped";
  queue_key(window, GDK_KEY_y);
  EXPECT_TRUE(wait_until([&] { return entry.get_text() == "y"; }, 2000));
}

}  // namespace
}  // namespace kicklex::test
