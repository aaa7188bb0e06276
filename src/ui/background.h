#pragma once

#include <gtkmm/window.h>

#include <functional>
#include <optional>
#include <string>

namespace kicklex::ui {

// Runs `work` on a thread of its own and returns when it is done. Meanwhile
// the windows go on drawing themselves, but the user's input waits (clicks,
// keys and closing a window are dropped), so that nothing changes under the
// work; should it take longer than half a second, a small window over
// `parent` says `what` and shows that Kicklex is busy. `work` must not touch
// the toolkit. An exception it throws comes out here.
void run_in_background(Gtk::Window* parent, const std::string& what, const std::function<void()>& work);

// The same for work with a result.
template <class Result>
Result in_background(Gtk::Window* parent, const std::string& what, const std::function<Result()>& work) {
  std::optional<Result> result;
  run_in_background(parent, what, [&] { result.emplace(work()); });
  return std::move(*result);
}

}  // namespace kicklex::ui
