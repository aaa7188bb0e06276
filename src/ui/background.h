#pragma once

#include <gtkmm/window.h>

#include <functional>
#include <optional>
#include <string>

namespace kicklex::ui {

// Runs `work` on a thread of its own and returns when it is done. Work that
// takes longer than a frame lets the windows go on drawing themselves
// meanwhile, but the user's input waits (clicks, keys and closing a window
// are dropped), so that nothing changes under the work; should it take longer
// than half a second, a small window over `parent` says `what` and shows
// that Kicklex is busy. `work` must not touch
// the toolkit. An exception it throws comes out here. `meanwhile`, if
// given, runs here while the work has begun.
void run_in_background(Gtk::Window* parent, const std::string& what, const std::function<void()>& work,
                       const std::function<void()>& meanwhile = nullptr);

// Lets the main loop run what is due now (drawing, timers) while the user's
// input is dropped as above: long work on the main thread, done in slices
// with this between them, keeps the windows answering.
void let_windows_draw();

// The same for work with a result.
template <class Result>
Result in_background(Gtk::Window* parent, const std::string& what, const std::function<Result()>& work,
                     const std::function<void()>& meanwhile = nullptr) {
  std::optional<Result> result;
  run_in_background(
      parent, what, [&] { result.emplace(work()); }, meanwhile);
  return std::move(*result);
}

}  // namespace kicklex::ui
