#pragma once

#include <string>
#include <string_view>

namespace kicklex::core {

// What went wrong while replacing a file; `step` is none on success.
struct WriteFailure {
  enum class Step { none, create, write, sync, close, rename, remove };
  Step step = Step::none;
  int error_number = 0;

  explicit operator bool() const { return step != Step::none; }
  std::string describe() const;  // the system's text for the error
};

// Replaces a file in one step: the new text goes into "<path>~", which is
// synced and renamed over the target, so that the target is at every moment
// either the old or the complete new file. On any failure the target stays
// as it was and the "~" file is removed. A target that is a symbolic link has
// the file it points to replaced; an existing target keeps its permission
// bits. A stale "~" entry is removed first, and whatever reappears in its
// place is never followed.
class AtomicFile {
 public:
  explicit AtomicFile(const std::string& path);
  ~AtomicFile();  // abandons the new file unless it was committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Appends text; nothing more is written after a failure.
  void write(std::string_view text);
  // Puts the new file in place of the old one.
  WriteFailure commit();

 private:
  void fail(WriteFailure::Step step);
  void flush();

  std::string target_, temporary_;
  int fd_ = -1;
  std::string buffer_;
  WriteFailure failure_;
  bool committed_ = false;
};

// The whole of a small file, written through an AtomicFile.
WriteFailure write_file_atomically(const std::string& path, std::string_view content);

// Removes a file; one that is not there is no failure.
WriteFailure remove_file(const std::string& path);

// The calls through which the writers change the disk.
enum class DiskCall { create, sync, rename, remove };
// Called before each of those calls with the path of the file it is for, on
// the thread that makes it, so that a test or a benchmark can see, delay or
// hold what the disk is asked. Unset, nothing is called.
using DiskCallHook = void (*)(DiskCall call, const std::string& path);
void set_disk_call_hook(DiskCallHook hook);
// Calls the hook, when one is set. A writer that reaches the disk through a
// library of its own (the class store through SQLite) calls it too.
void before_disk_call(DiskCall call, const std::string& path);

}  // namespace kicklex::core
