#pragma once

// The classes' record as the lesson uses it: opened on a thread of its own,
// so that a slow disk holds no window, and given each turn of a class's
// match as the turn ends. A lesson without a class writes nothing.

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/class_store.h"
#include "core/match.h"

namespace kicklex::game {

class ClassRecord {
 public:
  // `unit_of` names the unit of the match's list that holds a pair.
  ClassRecord(core::Match& match, std::function<std::string(const core::VocablePair&)> unit_of);
  ClassRecord(const ClassRecord&) = delete;
  ClassRecord& operator=(const ClassRecord&) = delete;
  ~ClassRecord();

  // Opens the record in the background where it exists already; `create`
  // starts it too (for the first class). Told on the main loop once open.
  void open(bool create);
  bool is_open() const { return store_ != nullptr; }
  sigc::signal<void()>& signal_opened() { return opened_; }
  // Told on the main loop, once each: that a record which could not be read
  // was moved aside (and where), or that the record could not be written
  // (and why). The lesson goes on with the record in memory.
  sigc::signal<void(const std::string& title, const std::string& text)>& signal_trouble() { return trouble_; }

  // The classes that have played; none while the record is not open.
  std::vector<std::string> class_names() const;
  // A class's turns in the order of their time, and what its memory makes
  // of them; none for a class without a record. The memory is read once and
  // kept until the class's record changes.
  std::vector<core::ClassTurn> turns_of(const std::string& class_name) const;
  const core::ClassMemory& memory_of(const std::string& class_name) const;
  // The chosen pairs that the class's memory brings back today, most
  // overdue first; none for a class without a record.
  std::vector<core::VocablePair> due(const std::string& class_name,
                                     const std::vector<core::VocablePair>& chosen) const;
  // Of the chosen pairs, those that will be due in the class's next lesson
  // after today's.
  std::vector<core::VocablePair> coming_back(const std::string& class_name,
                                             const std::vector<core::VocablePair>& chosen) const;
  // False, changing nothing, when there is no class `old_name` or one named
  // `new_name` already.
  bool rename_class(const std::string& old_name, const std::string& new_name);
  // The class and its history.
  void remove_class(const std::string& class_name);

  // Whether what was handed over is written (or has failed) within `limit`;
  // any thread may wait so. What is still not written is then left with
  // abandon(): the program ends.
  bool wait_until_written(std::chrono::milliseconds limit);
  void abandon();

  // Where a record that could not be read was moved, once it is open.
  const std::string& moved_aside() const;

 private:
  // Hands the turns of a class's match that have ended to the record.
  void write_ended_turns();

  core::Match& match_;
  std::function<std::string(const core::VocablePair&)> unit_of_;
  std::unique_ptr<core::ClassStore> store_;
  // Whether an opening runs, and whether this object still waits for it.
  bool opening_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The match's turns handed over (or passed over) so far.
  std::size_t written_ = 0;
  // What each class's memory made of its record, as it stands.
  mutable std::map<std::string, core::ClassMemory> memories_;
  sigc::connection followed_;
  sigc::signal<void()> opened_;
  sigc::signal<void(const std::string&, const std::string&)> trouble_;
};

// The day of a time in the teacher's time zone, "YYYY-MM-DD": a lesson.
std::string lesson_day(std::int64_t time);

}  // namespace kicklex::game
