/*
 * Hands the ended turns of a match to the stored record of its class, and works out from that
 * record which pairs are due. Changes signalled by the match lead to write_ended_turns, with
 * written_ marking how far the turns are dealt with. The store is opened on a thread of its own
 * and taken over on the main loop; until then turns wait in the match and lookups find nothing.
 * What is computed from a class's turns is kept in memories_ and dropped when the record changes.
 */
#include "game/class_record.h"

#include <glibmm/convert.h>
#include <glibmm/datetime.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "app/class_store.h"
#include "app/language.h"
#include "app/locations.h"
#include "app/writer.h"
#include "core/class_memory.h"
#include "core/text.h"

namespace kicklex::game {

// In local time, so a turn just after midnight belongs to the new day. With year first and leading
// zeros, days compare as text in order of time.
std::string lesson_day(std::int64_t time) {
  return Glib::DateTime::create_now_local(time).format("%Y-%m-%d").raw();
}

ClassRecord::ClassRecord(core::Match& match, std::function<std::string(const core::VocablePair&)> unit_of)
    : match_(match), unit_of_(std::move(unit_of)) {
  // written_ counts the turns at the front of the match that need no more handling. With 5 handed
  // over, a sixth turn leaves it at 5, while a new match without turns brings it down to 0.
  followed_ = match_.signal_changed().connect([this](core::Change change) {
    // A resumed match's turns were handed over in the lesson before; a new
    // match starts its turns anew.
    if (change == core::Change::resumed)
      written_ = match_.turns().size();
    else
      written_ = std::min(written_, match_.turns().size());
    write_ended_turns();
  });
}

ClassRecord::~ClassRecord() {
  // The callbacks of the opening thread share alive_ and return before they touch this object once
  // it is false.
  followed_.disconnect();
  *alive_ = false;
}

void ClassRecord::open(bool create) {
  // Further calls do nothing while the store is open or on its way, so write_ended_turns may ask
  // at each change.
  if (store_ || opening_) return;
  std::error_code error;
  // Without `create` a missing file stays missing. An error in looking counts as missing too,
  // instead of throwing.
  if (!create && !std::filesystem::exists(app::CLASSES_FILE, error)) return;
  opening_ = true;
  // The opening thread hands the record to the main loop, where it is taken
  // unless this object has gone meanwhile.
  std::thread([alive = alive_, this] {
    // Both callbacks run on the main loop, where the object is alive or not.
    auto opened = std::make_shared<std::unique_ptr<core::ClassStore>>(
        app::open_class_store([alive, this](const std::string& reason) {
          if (*alive)
            trouble_.emit(app::_("The classes' record could not be saved."),
                          core::fill(app::_("{} The lesson goes on; its turns are kept until the program ends."),
                                     {reason}));
        }));
    app::on_main_thread([alive, this, opened] {
      if (!*alive) return;
      opening_ = false;
      store_ = std::move(*opened);
      // A class asked about before the store came has an empty memory kept here, which would hide
      // its recorded turns.
      memories_.clear();
      if (!store_->moved_aside().empty())
        trouble_.emit(app::_("The classes' record could not be read."),
                      core::fill(app::_("It was moved to {}, and a new record was started."),
                                 {Glib::filename_display_name(store_->moved_aside()).raw()}));
      // The turns that waited go in before opened_ is told, so its listeners find them in the
      // record.
      write_ended_turns();
      opened_.emit();
    });
  }).detach();
}

std::vector<std::string> ClassRecord::class_names() const {
  return store_ ? store_->class_names() : std::vector<std::string>{};
}

std::vector<core::ClassTurn> ClassRecord::turns_of(const std::string& class_name) const {
  return store_ ? store_->turns_of(class_name) : std::vector<core::ClassTurn>{};
}

const core::ClassMemory& ClassRecord::memory_of(const std::string& class_name) const {
  auto kept = memories_.find(class_name);
  // Computed from all the class's turns at the first question, then kept. Use the reference at
  // once: new turns, a renaming or a removal drop the entry.
  if (kept == memories_.end()) kept = memories_.emplace(class_name, core::remember(turns_of(class_name))).first;
  return kept->second;
}

std::vector<core::VocablePair> ClassRecord::due(const std::string& class_name,
                                                const std::vector<core::VocablePair>& chosen) const {
  // A match without a class has no record to look in.
  if (class_name.empty()) return {};
  return core::due_pairs(memory_of(class_name), lesson_day(match_.now()), chosen);
}

std::vector<core::VocablePair> ClassRecord::coming_back(const std::string& class_name,
                                                        const std::vector<core::VocablePair>& chosen) const {
  if (class_name.empty()) return {};
  return core::coming_back(memory_of(class_name), lesson_day(match_.now()), chosen);
}

bool ClassRecord::rename_class(const std::string& old_name, const std::string& new_name) {
  // All memories go, since both the old and the new name may have one; the next question computes
  // them again.
  memories_.clear();
  return store_ && store_->rename_class(old_name, new_name);
}

void ClassRecord::remove_class(const std::string& class_name) {
  memories_.clear();
  if (store_) store_->remove_class(class_name);
}

const std::string& ClassRecord::moved_aside() const {
  // A reference is returned, so the empty answer needs a string that outlives the call.
  static const std::string none;
  return store_ ? store_->moved_aside() : none;
}

void ClassRecord::write_ended_turns() {
  const std::vector<core::TurnRecord>& turns = match_.turns();
  const std::string& class_name = match_.class_name();
  if (class_name.empty()) {
    // Turns played without a class are passed over for good; a class named later does not get
    // them.
    written_ = turns.size();
    return;
  }
  // Turns end in order: the record waits for the one going on.
  std::vector<core::ClassTurn> ended;
  // With written_ at 2, turns 2 and 3 ended and turn 4 going on, this stops at 4 and two turns are
  // handed over. A turn that was not shown is left out but still counted as dealt with.
  std::size_t next = written_;
  for (; next < turns.size() && turns[next].ended; ++next) {
    const core::TurnRecord& turn = turns[next];
    if (!turn.shown) continue;  // no word was asked
    ended.push_back({.time = turn.time,
                     .day = lesson_day(turn.time),
                     .list = match_.list(),
                     .unit = unit_of_(turn.pair),
                     .pair = turn.pair,
                     .translation_asked = turn.translation_asked,
                     .answered = !turn.moves.empty()});
  }
  // Until the record is open the turns wait for it.
  if (!store_) {
    // written_ stays as it was, so the same turns are collected again when the opened store calls
    // this method.
    open(true);
    return;
  }
  written_ = next;
  if (ended.empty()) return;
  // The kept memory lacks the new turns, so it has to be computed anew.
  memories_.erase(class_name);
  store_->add_turns(class_name, std::move(ended));
}

bool ClassRecord::wait_until_written(std::chrono::milliseconds limit) {
  // Without a store nothing is being written, so there is no wait.
  return !store_ || store_->wait_until_idle(limit);
}

void ClassRecord::abandon() {
  if (store_) store_->abandon();
}

}  // namespace kicklex::game
