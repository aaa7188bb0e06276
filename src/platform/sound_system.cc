/*
 * Starts a sound backend on a thread of its own and queues the sounds asked for meanwhile. The
 * thread posts its result to the main loop, where the state is set and the queue played; state_
 * and waiting_ have no lock, so the other calls belong on that thread too.
 */
#include "platform/sound_system.h"

#include <glib.h>

namespace kicklex::platform {

SoundSystem::SoundSystem(Backend backend) : backend_(std::move(backend)), self_(std::make_shared<SoundSystem*>(this)) {}

// An idle call still pending shares self_ and finds null there, so it leaves the destroyed object
// alone. The join waits for a start still running.
SoundSystem::~SoundSystem() {
  *self_ = nullptr;
  if (starter_.joinable()) starter_.join();
}

void SoundSystem::start() {
  if (state_ != State::not_started) return;
  state_ = State::starting;
  // The thread works on copies and does not touch the object itself.
  starter_ = std::thread([start = backend_.start, self = self_] {
    const bool ready = start();
    // Told on the main loop's thread; g_idle_add may be called from any.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          auto* told = static_cast<std::pair<std::shared_ptr<SoundSystem*>, bool>*>(data);
          if (SoundSystem* system = *told->first) system->started(told->second);
          return G_SOURCE_REMOVE;
        },
        new std::pair<std::shared_ptr<SoundSystem*>, bool>(self, ready),
        [](gpointer data) { delete static_cast<std::pair<std::shared_ptr<SoundSystem*>, bool>*>(data); });
  });
}

void SoundSystem::play(const std::string& path) {
  switch (state_) {
    case State::not_started:
      waiting_.push_back(path);
      start();
      break;
    case State::starting:
      waiting_.push_back(path);
      break;
    case State::ready:
      backend_.play(path);
      break;
    case State::failed:
      break;
  }
}

void SoundSystem::started(bool ready) {
  if (starter_.joinable()) starter_.join();
  state_ = ready ? State::ready : State::failed;
  std::vector<std::string> waiting;
  // After a failed start the waiting sounds are dropped unplayed.
  waiting.swap(waiting_);
  if (ready)
    for (const std::string& path : waiting) backend_.play(path);
}

}  // namespace kicklex::platform
