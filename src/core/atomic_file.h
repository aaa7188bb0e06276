#pragma once

#include <string>
#include <string_view>

namespace kicklex::core {

// What went wrong while replacing a file; `step` is none on success.
struct WriteFailure {
  enum class Step { none, create, write, sync, close, rename };
  Step step = Step::none;
  int error_number = 0;

  explicit operator bool() const { return step != Step::none; }
  std::string describe() const;  // the system's text for the error
};

// Replaces the file at `path` by `content` in one step: the text goes into
// "<path>~" first, which is synced and renamed over the target, so that the
// target is at every moment either the old or the complete new file. On any
// failure the target stays as it was and no "~" file is left. A target that
// is a symbolic link has the file it points to replaced; an existing target
// keeps its permission bits.
WriteFailure write_file_atomically(const std::string& path, std::string_view content);

}  // namespace kicklex::core
