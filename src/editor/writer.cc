#include "editor/writer.h"

#include <optional>

#include "core/atomic_file.h"
#include "core/platform.h"
#include "core/text.h"
#include "editor/state.h"
#include "app/language.h"

namespace kicklex::editor {

using app::_;

std::string write_vocabulary(const std::string& path) {
  core::sort_natural(unit_names);
  // The new file is made with its first line, so that an empty list touches
  // nothing on disk; the lines go to it as they come.
  std::optional<core::AtomicFile> file;
  core::write_list_lines(unit_names, voc_units, core::line_end(core::THIS_PLATFORM), [&](std::string_view piece) {
    if (!file) file.emplace(path);
    file->write(piece);
  });
  if (!file) return _("Could not save vocabulary list: List is empty.");
  const core::WriteFailure failure = file->commit();
  if (failure.step == core::WriteFailure::Step::create)
    return _("Could not save vocabulary list: No write permissions.");
  if (failure) return core::fill(_("Could not save vocabulary list: {}"), {failure.describe()});
  voc_units_orig = voc_units;
  return {};
}

}  // namespace kicklex::editor
