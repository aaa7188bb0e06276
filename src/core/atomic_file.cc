#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kicklex::core {

namespace {

using Step = WriteFailure::Step;

WriteFailure failed(Step step) { return WriteFailure{step, errno}; }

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
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string WriteFailure::describe() const { return std::strerror(error_number); }

WriteFailure write_file_atomically(const std::string& path, std::string_view content) {
  const std::string target = resolve_target(path);
  const std::string temporary = target + "~";

  struct stat info;
  const bool target_exists = ::stat(target.c_str(), &info) == 0;
  const mode_t mode = target_exists ? (info.st_mode & 07777) : 0666;

  // A stale "~" entry must not redirect the write; O_EXCL|O_NOFOLLOW below
  // refuses whatever reappears in its place.
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return failed(Step::create);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return failed(Step::create);

  auto abandon = [&](Step step) {
    const WriteFailure failure = failed(step);
    ::unlink(temporary.c_str());
    return failure;
  };
  if (target_exists && ::fchmod(fd, mode) != 0) {
    const WriteFailure failure = abandon(Step::create);
    ::close(fd);
    return failure;
  }
  if (!write_all(fd, content)) {
    const WriteFailure failure = abandon(Step::write);
    ::close(fd);
    return failure;
  }
  if (::fsync(fd) != 0) {
    const WriteFailure failure = abandon(Step::sync);
    ::close(fd);
    return failure;
  }
  if (::close(fd) != 0) return abandon(Step::close);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(Step::rename);
  sync_folder(target);
  return {};
}

}  // namespace kicklex::core
