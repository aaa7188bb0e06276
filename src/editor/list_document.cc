/*
 * Holds the vocabulary list being edited: its path, the unit names in order, the pairs by unit,
 * and a copy of the pairs as last saved. A name may stand in unit_names before it has an entry in
 * voc_units; prepare_save() evens that out. Saving goes in three steps, prepare_save(),
 * write_file() and saved(), where the middle one works on a copy alone, and the counter list_
 * tells whether the list is still the same one at the end.
 */
#include "editor/list_document.h"

#include <algorithm>
#include <optional>

#include "app/language.h"
#include "core/atomic_file.h"
#include "core/imported.h"
#include "core/platform.h"
#include "core/text.h"

namespace kicklex::editor {

using app::_;

namespace {

// Removes one occurrence of a name.
void erase_one(std::vector<std::string>& names, const std::string& name) {
  if (const auto found = std::find(names.begin(), names.end(), name); found != names.end()) names.erase(found);
}

}  // namespace

void ListDocument::reset() {
  // A new number makes saved() turn down a save prepared for the list that was here before.
  ++list_;
  voc_file_path.clear();
  voc_units.clear();
  mark_saved();
  unit_names = {""};
}

void ListDocument::open(const std::string& path, core::ListContent content, bool converted) {
  ++list_;
  // A converted list gets no path, so it does not pass for the file it was read from.
  voc_file_path = converted ? std::string() : path;
  voc_units = std::move(content.units);
  unit_names = std::move(content.unit_order);
  if (converted) voc_units_orig = core::VocUnits{};
}

bool ListDocument::has_unit(const std::string& name) const {
  return std::find(unit_names.begin(), unit_names.end(), name) != unit_names.end();
}

// The renamed unit moves to the end of the names. new_name has to be free, or equal to old_name,
// since the pairs stored under it are replaced.
void ListDocument::rename_unit(const std::string& old_name, const std::string& new_name) {
  unit_names.push_back(new_name);
  erase_one(unit_names, old_name);
  // Taken out before the erase, which would destroy them; this also keeps them when both names are
  // equal.
  auto pairs = std::move(voc_units[old_name]);
  voc_units.erase(old_name);
  voc_units[new_name] = std::move(pairs);
}

void ListDocument::remove_unit(const std::string& name) {
  erase_one(unit_names, name);
  voc_units.erase(name);
}

std::vector<std::string> ListDocument::add_units(core::ListContent content) {
  // An unnamed unit makes way for the added ones only if it holds no pairs.
  if (const auto unnamed = voc_units.find(""); unnamed == voc_units.end() || unnamed->second.empty()) {
    std::erase(unit_names, std::string());
    voc_units.erase("");
  }
  std::vector<std::string> added;
  for (const std::string& name : content.unit_order) {
    // Each name joins unit_names before the next is looked at, so the added units cannot clash
    // with one another either.
    std::string free = core::free_unit_name(name, [this](const std::string& taken) { return has_unit(taken); });
    unit_names.push_back(free);
    voc_units[free] = std::move(content.units[name]);
    added.push_back(std::move(free));
  }
  return added;
}

ListDocument::Saving ListDocument::prepare_save(const std::string& path) {
  // Sorts the list's own names, not just the copy, so the order changes for the editor too.
  core::sort_natural(unit_names);
  // A name without pairs yet gets its empty list here, so that the copy
  // tells the list as it stands.
  for (const std::string& name : unit_names) voc_units[name];
  return {.path = path, .unit_names = unit_names, .units = voc_units, .list = list_};
}

std::string ListDocument::write_file(const Saving& saving) {
  // The new file is made with its first line, so that an empty list touches
  // nothing on disk; the lines go to it as they come.
  std::optional<core::AtomicFile> file;
  saving.units.write_list_lines(saving.unit_names, core::line_end(core::THIS_PLATFORM), [&](std::string_view piece) {
    if (!file) file.emplace(saving.path);
    file->write(piece);
  });
  // No line was written, so no file was made and one already at the path is untouched.
  if (!file) return _("Could not save vocabulary list: List is empty.");
  const core::WriteFailure failure = file->commit();
  if (failure.step == core::WriteFailure::Step::create)
    return _("Could not save vocabulary list: No write permissions.");
  if (failure) return core::fill(_("Could not save vocabulary list: {}"), {failure.describe()});
  return {};
}

bool ListDocument::saved(Saving saving) {
  if (saving.list != list_) return false;
  voc_file_path = std::move(saving.path);
  // Takes the pairs as they were written, not voc_units, so edits made since the copy still differ
  // from the saved state.
  voc_units_orig = std::move(saving.units);
  return true;
}

std::string ListDocument::write_vocabulary(const std::string& path) {
  Saving saving = prepare_save(path);
  // An empty message means success; after a failure the path and the saved copy stay as they were.
  std::string message = write_file(saving);
  if (message.empty()) saved(std::move(saving));
  return message;
}

ListDocument& the_list() {
  // Made at the first call and shared by all callers from then on.
  static ListDocument list;
  return list;
}

}  // namespace kicklex::editor
