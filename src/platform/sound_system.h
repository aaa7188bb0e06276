#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kicklex::platform {

// Sounds through a backend that takes a while to start (GStreamer reads its
// plugins, all of them on a first run): the backend starts on a thread of
// its own, and nothing on the main loop waits for it. Sounds asked for
// before it is ready are played, in order, once it is; a backend that could
// not start plays nothing. Used on the main loop's thread.
class SoundSystem {
 public:
  enum class State { not_started, starting, ready, failed };
  struct Backend {
    // On the starting thread: true once sounds can be played.
    std::function<bool()> start;
    // On the main loop's thread, once started.
    std::function<void(const std::string& path)> play;
  };

  explicit SoundSystem(Backend backend);
  ~SoundSystem();  // waits for a start under way
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Both return at once.
  void start();
  void play(const std::string& path);

  State state() const { return state_; }
  // The sounds asked for while the backend starts.
  std::size_t waiting() const { return waiting_.size(); }

 private:
  void started(bool ready);

  Backend backend_;
  State state_ = State::not_started;
  std::vector<std::string> waiting_;
  std::thread starter_;
  // What the starting thread's message to the main loop finds: this system,
  // or nothing once it has gone.
  std::shared_ptr<SoundSystem*> self_;
};

// The program's sound system, with GStreamer as its backend; a test puts a
// backend of its own in place, in a new system that has not started (an
// empty backend: GStreamer again).
SoundSystem& sound_system();
void replace_sound_backend(SoundSystem::Backend backend);

}  // namespace kicklex::platform
