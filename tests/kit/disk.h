#pragma once

// A disk that does not answer at once: every call through which the writers
// change a file under a folder (create, sync, rename, remove) waits a while,
// or until it is let go.

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace kicklex::kit {

class SlowDisk {
 public:
  // Calls for files under `folder` are slowed while this object lives; only
  // one may live at a time. The thread that makes it counts as the main
  // thread.
  explicit SlowDisk(std::string folder);
  ~SlowDisk();  // lets everything go
  SlowDisk(const SlowDisk&) = delete;
  SlowDisk& operator=(const SlowDisk&) = delete;

  // Each call waits this long (none at first).
  void delay(std::chrono::milliseconds each);
  // Calls wait until `let_go`, at most a minute each.
  void hold();
  void let_go();

  // The calls made for files under the folder, and those of them the main
  // thread made.
  std::size_t calls() const;
  std::size_t main_thread_calls() const;
  // Waits until a call is held or the time is up.
  bool wait_until_held(std::chrono::milliseconds limit) const;
};

}  // namespace kicklex::kit
