/*
 * Slows or blocks the writers' disk calls through a hook, with one global state behind one mutex
 * and one condition variable. The constructor resets that state before it installs the hook;
 * delay, hold and let_go then change it while calls from other threads sleep inside the hook. The
 * destructor empties the folder name, after which the hook, still installed, returns at once.
 */
#include "disk.h"

#include <condition_variable>
#include <mutex>

#include "core/atomic_file.h"

namespace kicklex::kit {

namespace {

// What the hook, a plain function, works with.
struct Disk {
  std::mutex mutex;
  std::condition_variable changed;
  std::string folder;
  std::thread::id main_thread;
  std::chrono::milliseconds each{0};
  bool held = false;
  std::size_t waiting = 0, calls = 0, main_thread_calls = 0;
};

Disk disk;

void slow_call(core::DiskCall, const std::string& path) {
  std::unique_lock lock(disk.mutex);
  if (disk.folder.empty() || path.compare(0, disk.folder.size(), disk.folder) != 0) return;
  ++disk.calls;
  if (std::this_thread::get_id() == disk.main_thread) {
    // Counted, never held: a test that sees it fails instead of hanging.
    ++disk.main_thread_calls;
    return;
  }
  ++disk.waiting;
  disk.changed.notify_all();
  // Both waits give up the mutex while they sleep, so a test can change the state and read the
  // counters meanwhile. Only emptying the folder cuts the delay short; let_go does not. With a
  // delay of 50 ms on a held disk, a call sleeps 50 ms and then up to a minute more.
  disk.changed.wait_for(lock, disk.each, [] { return disk.folder.empty(); });
  disk.changed.wait_for(lock, std::chrono::minutes(1), [] { return !disk.held; });
  --disk.waiting;
}

}  // namespace

SlowDisk::SlowDisk(std::string folder) {
  {
    const std::lock_guard lock(disk.mutex);
    disk.folder = std::move(folder);
    disk.main_thread = std::this_thread::get_id();
    disk.each = std::chrono::milliseconds(0);
    disk.held = false;
    disk.calls = disk.main_thread_calls = 0;
  }
  core::set_disk_call_hook(slow_call);
}

SlowDisk::~SlowDisk() {
  {
    const std::lock_guard lock(disk.mutex);
    disk.folder.clear();
    disk.held = false;
  }
  disk.changed.notify_all();
}

void SlowDisk::delay(std::chrono::milliseconds each) {
  const std::lock_guard lock(disk.mutex);
  disk.each = each;
}

void SlowDisk::hold() {
  const std::lock_guard lock(disk.mutex);
  disk.held = true;
}

void SlowDisk::let_go() {
  {
    const std::lock_guard lock(disk.mutex);
    disk.held = false;
  }
  disk.changed.notify_all();
}

std::size_t SlowDisk::calls() const {
  const std::lock_guard lock(disk.mutex);
  return disk.calls;
}

std::size_t SlowDisk::main_thread_calls() const {
  const std::lock_guard lock(disk.mutex);
  return disk.main_thread_calls;
}

bool SlowDisk::wait_until_held(std::chrono::milliseconds limit) const {
  std::unique_lock lock(disk.mutex);
  return disk.changed.wait_for(lock, limit, [] { return disk.held && disk.waiting > 0; });
}

}  // namespace kicklex::kit
