#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/atomic_file.h"

namespace kicklex::core {

// What a file is to become: its new content, or gone.
struct FileChange {
  std::string path;
  std::optional<std::string> content;  // none: the file is removed
  bool make_folder = false;            // the file's folder is made first where it is missing
  bool keep_read_only = false;         // a file the user may not write is not replaced
};

// Applies a change on the calling thread: through the atomic writer, or by
// removing the file.
WriteFailure apply_file_change(const FileChange& change);

// Writes files on a thread of its own, so that whoever hands them over never
// waits for the disk. Per file only the newest change waits: one handed over
// while an older one waits takes its place, so that the file goes from its
// content now straight to the newest, and never an older content lands after
// a newer one. Files are written in the order they were first handed over.
class BackgroundWriter {
 public:
  // Told on the writer's thread once a change has been applied or has failed;
  // a change that a newer one replaced before it was written is never told.
  using Landed = std::function<void(const FileChange&, const WriteFailure&)>;
  using Apply = std::function<WriteFailure(const FileChange&)>;

  explicit BackgroundWriter(Apply apply = apply_file_change);
  // Waits for what is being written and what waits, unless `abandon` came
  // first.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void put(FileChange change, Landed landed = nullptr);

  // True once nothing waits or is being written, within `limit`.
  bool wait_until_idle(std::chrono::milliseconds limit);
  // How many changes have been applied since the writer started.
  std::size_t applied() const;

  // Leaves what has not been written to the writer's thread, which is no
  // longer waited for: for a program that must end while the disk does not
  // answer. The writer takes nothing more.
  void abandon();

 private:
  struct Job {
    FileChange change;
    Landed landed;
  };
  // Shared with the thread, which may outlive an abandoned writer.
  struct State {
    Apply apply;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> order;
    std::map<std::string, Job> waiting;
    std::optional<std::string> writing;
    std::size_t applied = 0;
    bool stopping = false;
  };
  static void run(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace kicklex::core
