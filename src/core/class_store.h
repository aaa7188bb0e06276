#pragma once

// Each class's record of the turns it played, kept in an SQLite database so
// that the words it missed come back in later lessons.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/class_memory.h"  // ClassTurn

struct sqlite3;

namespace kicklex::core {

// The schema as steps: step i takes a database from version i (its
// PRAGMA user_version) to i + 1.
std::span<const std::string_view> class_store_steps();

// Brings a database from its version to `steps.size()`, each step in a
// transaction of its own together with its new version number. SQLite's
// result code: on a failure, that of the step that failed, which leaves the
// database at the version before it. A database newer than the steps is left
// as it is.
int migrate(sqlite3* db, std::span<const std::string_view> steps);

// The record of every class, opened (or started) once at set-up and kept in
// memory. Reads and changes are the main thread's and never wait for the
// disk, nor for a change being written: a change is made in memory at once
// and handed to the store's own thread, which writes the changes in the
// order they came, each whole. A turn is handed over when it ends, and is
// written in a transaction of its own, so that a program killed meanwhile
// loses at most the turn in progress; what waits meanwhile (the disk was
// slow) goes in one transaction. Changes that fail stay in memory, are
// written again with the next change, and once more when the store closes:
// what the class played in the lesson stays there for the lesson, and lands
// once the disk takes it again.
class ClassStore {
 public:
  // Told once, on the store's thread, when a change first fails to be
  // written: SQLite's text for the failure, and the system's when it has one.
  using Failed = std::function<void(const std::string& reason)>;

  // Opens the database at `path`, making its folder where it is missing, and
  // reads it, on the calling thread. A file that cannot be read as ours
  // (damaged, no database, another program's, or one from a newer version of
  // the program) is moved aside (see moved_aside()) and a new one started. A
  // database that cannot be opened or read otherwise (a folder without write
  // permission, a disk that fails) leaves the record in memory for this run:
  // every change fails to be written, and is told as such.
  explicit ClassStore(std::string path, Failed failed = nullptr);
  // Waits for the changes still to be written, unless `abandon` came first.
  ~ClassStore();
  ClassStore(const ClassStore&) = delete;
  ClassStore& operator=(const ClassStore&) = delete;

  // Where the file that could not be read was moved: beside it, as
  // "classes.sqlite.broken-YYYYMMDD-HHMMSS" (with "-2", "-3", … after it when
  // that name is taken), together with its journal; empty when nothing was
  // moved.
  const std::string& moved_aside() const { return moved_aside_; }

  // Adds a class's turns, the class too when it is new.
  void add_turns(const std::string& class_name, std::vector<ClassTurn> turns);
  // A class's turns in the order of their time; none for an unknown class.
  std::vector<ClassTurn> turns_of(const std::string& class_name) const;
  // The classes' names, sorted by code point as the team names are.
  std::vector<std::string> class_names() const;
  // False, changing nothing, when there is no class `old_name` or there is
  // one named `new_name` already.
  bool rename_class(const std::string& old_name, const std::string& new_name);
  // The class and its turns.
  void remove_class(const std::string& name);

  // True once every change handed over has been written or has failed,
  // within `limit`.
  bool wait_until_idle(std::chrono::milliseconds limit);
  // Leaves what has not been written to the store's thread, which is no
  // longer waited for: for a program that must end while the disk does not
  // answer. The store takes no more changes.
  void abandon();

 private:
  struct Change;
  // Shared with the thread, which may outlive an abandoned store.
  struct State;
  static void run(const std::shared_ptr<State>& state);
  static int write_rows(sqlite3* db, const Change& change);
  // Writes the changes in one transaction: the reason it failed, or empty.
  static std::string write(const State& state, const std::vector<Change>& changes);
  void put(Change change);

  std::string moved_aside_;
  std::map<std::string, std::vector<ClassTurn>> classes_;
  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace kicklex::core
