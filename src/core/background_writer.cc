/*
 * Runs file changes on one worker thread, which shares a mutex-guarded state with the writer
 * object. A change handed in is stored in a map under its path, and a queue of paths keeps the
 * order; the worker takes the front path, applies its change and reports the outcome. One
 * condition variable announces new work, finished work and stopping alike, so each wait tests its
 * own predicate.
 */
#include "core/background_writer.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace kicklex::core {

WriteFailure apply_file_change(const FileChange& change) {
  if (!change.content) return remove_file(change.path);
  if (change.make_folder) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(change.path).parent_path(), ignored);
  }
  if (change.keep_read_only && access(change.path.c_str(), F_OK) == 0 && access(change.path.c_str(), W_OK) != 0 &&
      (errno == EACCES || errno == EPERM))
    return {WriteFailure::Step::create, errno};
  return write_file_atomically(change.path, *change.content);
}

BackgroundWriter::BackgroundWriter(Apply apply) : state_(std::make_shared<State>()) {
  state_->apply = std::move(apply);
  thread_ = std::thread(run, state_);
}

BackgroundWriter::~BackgroundWriter() {
  {
    const std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->changed.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::put(FileChange change, Landed landed) {
  {
    const std::lock_guard lock(state_->mutex);
    if (!thread_.joinable()) return;
    // A path that already waits keeps its turn and only its job is replaced, so a path stands in
    // the queue once and the lookup in `run` finds its job. With the worker busy, a, b, a is
    // written as the newer a, then b.
    auto [job, added] = state_->waiting.insert_or_assign(change.path, Job{change, std::move(landed)});
    if (added) state_->order.push_back(change.path);
  }
  state_->changed.notify_all();
}

bool BackgroundWriter::wait_until_idle(std::chrono::milliseconds limit) {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, limit, [&] { return state_->order.empty() && !state_->writing; });
}

std::size_t BackgroundWriter::applied() const {
  const std::lock_guard lock(state_->mutex);
  return state_->applied;
}

void BackgroundWriter::abandon() {
  const std::lock_guard lock(state_->mutex);
  if (thread_.joinable()) thread_.detach();
}

void BackgroundWriter::run(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    state->changed.wait(lock, [&] { return state->stopping || !state->order.empty(); });
    if (state->order.empty()) return;  // stopping, with nothing left
    const std::string path = std::move(state->order.front());
    state->order.pop_front();
    auto found = state->waiting.find(path);
    Job job = std::move(found->second);
    state->waiting.erase(found);
    state->writing = path;
    lock.unlock();
    // Unlocked here, so that `put` does not wait for the disk and `landed` may itself call `put`.
    const WriteFailure failure = state->apply(job.change);
    if (job.landed) job.landed(job.change, failure);
    lock.lock();
    state->writing.reset();
    ++state->applied;
    state->changed.notify_all();
  }
}

}  // namespace kicklex::core
