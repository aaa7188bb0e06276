#pragma once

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
// the rule above or read.
std::optional<std::string> read_regular_file(const std::string& path);

}  // namespace kicklex::core
