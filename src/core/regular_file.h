#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace kicklex::core {

// Opens a file for reading only when it is a regular file, following
// symbolic links, without ever waiting: a FIFO, a socket, a folder or a
// device (endless ones like /dev/zero among them) is refused at once, as is a
// dangling or looping link. Returns the open descriptor, or -1 with errno set
// (EINVAL for an entry that is no regular file).
int open_regular_file(const std::string& path);

// The whole content of a regular file, or nothing when it cannot be opened by
// the rule above or read, or holds more than `limit` bytes (errno EFBIG).
std::optional<std::string> read_regular_file(const std::string& path,
                                             std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace kicklex::core
