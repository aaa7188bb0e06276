#include "ui/background.h"

#include <glibmm/main.h>
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <thread>

namespace kicklex::ui {

namespace {

// While the work runs, the events of the user's input are dropped; all
// others (drawing, sizes, timers' redraws) go on as usual.
void drop_input(GdkEvent* event, gpointer) {
  switch (event->type) {
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_SCROLL:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
    case GDK_DELETE:
      return;
    default:
      gtk_main_do_event(event);
  }
}

// As GTK handles events by itself.
void pass_on(GdkEvent* event, gpointer) { gtk_main_do_event(event); }

// The busy window: what is being done, and a bar that moves.
class BusyWindow {
 public:
  BusyWindow(Gtk::Window& parent, const std::string& what) : window_(Gtk::WINDOW_TOPLEVEL) {
    window_.set_transient_for(parent);
    window_.set_modal(true);
    window_.set_deletable(false);
    window_.set_resizable(false);
    window_.set_title(parent.get_title());
    window_.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    box_.set_margin_top(18);
    box_.set_margin_bottom(18);
    box_.set_margin_start(24);
    box_.set_margin_end(24);
    box_.set_spacing(12);
    label_.set_text(what);
    label_.set_max_width_chars(50);
    label_.set_ellipsize(Pango::ELLIPSIZE_MIDDLE);
    bar_.set_pulse_step(0.1);
    box_.pack_start(label_);
    box_.pack_start(bar_);
    window_.add(box_);
    window_.show_all();
    pulse_ = Glib::signal_timeout().connect(
        [this] {
          bar_.pulse();
          return true;
        },
        100);
  }
  ~BusyWindow() { pulse_.disconnect(); }

 private:
  Gtk::Window window_;
  Gtk::Box box_{Gtk::ORIENTATION_VERTICAL};
  Gtk::Label label_;
  Gtk::ProgressBar bar_;
  sigc::connection pulse_;
};

}  // namespace

void let_windows_draw() {
  gdk_event_handler_set(drop_input, nullptr, nullptr);
  // A bounded number of rounds: a source that is always ready must not keep
  // the work from going on.
  for (int round = 0; round < 64 && g_main_context_iteration(nullptr, FALSE); ++round) {
  }
  gdk_event_handler_set(pass_on, nullptr, nullptr);
}

void run_in_background(Gtk::Window* parent, const std::string& what, const std::function<void()>& work,
                       const std::function<void()>& meanwhile) {
  std::promise<void> finished;
  const std::future<void> done = finished.get_future();
  std::exception_ptr failure;
  GMainContext* context = g_main_context_default();
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    finished.set_value();
    g_main_context_wakeup(context);
  });
  if (meanwhile) meanwhile();
  // Short work is waited for, no longer than a third of a frame. Longer work
  // lets the main loop go on.
  const auto ready = [&](auto wait) { return done.wait_for(wait) == std::future_status::ready; };
  if (!ready(std::chrono::milliseconds(5))) {
    gdk_event_handler_set(drop_input, nullptr, nullptr);
    std::unique_ptr<BusyWindow> busy;
    sigc::connection show_busy;
    if (parent != nullptr)
      show_busy = Glib::signal_timeout().connect(
          [&] {
            busy = std::make_unique<BusyWindow>(*parent, what);
            return false;
          },
          485);
    while (!ready(std::chrono::seconds(0))) g_main_context_iteration(context, TRUE);
    show_busy.disconnect();
    busy.reset();
    gdk_event_handler_set(pass_on, nullptr, nullptr);
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kicklex::ui
