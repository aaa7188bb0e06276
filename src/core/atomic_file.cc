#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace kicklex::core {

namespace {

using Step = WriteFailure::Step;

constexpr std::size_t BUFFER_SIZE = 256 * 1024;

std::atomic<DiskCallHook> disk_call_hook{nullptr};

// The file that writing `path` must replace: the end of a chain of links.
std::string resolve_target(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  std::error_code error;
  const auto resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

bool write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    // The system may take fewer bytes than offered: if it takes 4 of 10, the loop offers the
    // remaining 6.
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void sync_folder(const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  before_disk_call(DiskCall::sync, folder);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string WriteFailure::describe() const { return std::strerror(error_number); }

AtomicFile::AtomicFile(const std::string& path) : target_(resolve_target(path)), temporary_(target_ + "~") {
  struct stat info;
  const bool target_exists = ::stat(target_.c_str(), &info) == 0;
  const mode_t mode = target_exists ? (info.st_mode & 07777) : 0666;
  before_disk_call(DiskCall::create, temporary_);
  if (::unlink(temporary_.c_str()) != 0 && errno != ENOENT) {
    failure_ = {Step::create, errno};
    return;
  }
  fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd_ < 0) {
    failure_ = {Step::create, errno};
    return;
  }
  // The umask must not take bits that the old file had.
  if (target_exists && ::fchmod(fd_, mode) != 0) fail(Step::create);
  buffer_.reserve(BUFFER_SIZE);
}

AtomicFile::~AtomicFile() {
  // Without a successful commit() the temporary file is dropped and the target stays as it was.
  if (!committed_ && !failure_) fail(Step::close);
}

void AtomicFile::fail(Step step) {
  // errno is read before close and unlink can change it.
  if (!failure_) failure_ = {step, errno};
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
  }
}

void AtomicFile::flush() {
  if (!failure_ && !write_all(fd_, buffer_)) fail(Step::write);
  buffer_.clear();
}

void AtomicFile::write(std::string_view text) {
  if (failure_) return;
  // Flushing first keeps the order: with 200 KiB waiting, a further 100 KiB exceeds 256, so the
  // old bytes leave before the new ones are buffered.
  if (buffer_.size() + text.size() > BUFFER_SIZE) flush();
  if (text.size() > BUFFER_SIZE) {
    if (!failure_ && !write_all(fd_, text)) fail(Step::write);
  } else {
    buffer_.append(text);
  }
}

WriteFailure AtomicFile::commit() {
  flush();
  if (failure_) return failure_;
  before_disk_call(DiskCall::sync, temporary_);
  if (::fsync(fd_) != 0) {
    fail(Step::sync);
    return failure_;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    failure_ = {Step::close, errno};
    ::unlink(temporary_.c_str());
    return failure_;
  }
  before_disk_call(DiskCall::rename, target_);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    failure_ = {Step::rename, errno};
    ::unlink(temporary_.c_str());
    return failure_;
  }
  committed_ = true;
  sync_folder(target_);
  return {};
}

WriteFailure write_file_atomically(const std::string& path, std::string_view content) {
  AtomicFile file(path);
  file.write(content);
  return file.commit();
}

WriteFailure remove_file(const std::string& path) {
  before_disk_call(DiskCall::remove, path);
  if (std::remove(path.c_str()) != 0 && errno != ENOENT) return {WriteFailure::Step::remove, errno};
  return {};
}

void set_disk_call_hook(DiskCallHook hook) { disk_call_hook.store(hook); }

void before_disk_call(DiskCall call, const std::string& path) {
  if (const DiskCallHook hook = disk_call_hook.load()) hook(call, path);
}

}  // namespace kicklex::core
