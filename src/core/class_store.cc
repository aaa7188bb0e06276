#include "core/class_store.h"

#include <glib.h>
#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <utility>

#include "core/atomic_file.h"
#include "core/text.h"

namespace fs = std::filesystem;

namespace kicklex::core {

namespace {

// Privacy: the record keeps a class's name and the words it was asked, with
// when and from which list, and nothing else: no pupil's name, no shirt
// number.
constexpr std::string_view VERSION_1 = R"(
CREATE TABLE classes(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE turns(class_id INTEGER NOT NULL REFERENCES classes(id), time INTEGER NOT NULL, day TEXT NOT NULL,
  list TEXT NOT NULL, unit TEXT NOT NULL, vocable TEXT NOT NULL, translation TEXT NOT NULL,
  translation_asked INTEGER NOT NULL, answered INTEGER NOT NULL);
CREATE INDEX turns_by_class_and_pair ON turns(class_id, vocable, translation);
)";
// A later version adds its step here.
constexpr std::string_view STEPS[] = {VERSION_1};

// How long a statement waits for a lock that another connection holds.
constexpr int BUSY_MILLISECONDS = 5000;

// A prepared statement whose first failure is kept: binding, stepping and
// reading go on harmlessly after it, and result() tells it.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { result_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(std::string_view text) {
    if (result_ == SQLITE_OK)
      result_ = sqlite3_bind_text(statement_, ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(std::int64_t number) {
    if (result_ == SQLITE_OK) result_ = sqlite3_bind_int64(statement_, ++bound_, number);
    return *this;
  }
  // Steps to the next row: false at the end or on a failure.
  bool row() {
    if (result_ != SQLITE_OK && result_ != SQLITE_ROW) return false;
    result_ = sqlite3_step(statement_);
    return result_ == SQLITE_ROW;
  }
  // Runs the statement to its end and makes it ready to be bound again.
  int run() {
    while (row()) {
    }
    if (result_ == SQLITE_DONE) result_ = SQLITE_OK;
    sqlite3_reset(statement_);
    bound_ = 0;
    return result_;
  }
  std::int64_t number(int column) const { return sqlite3_column_int64(statement_, column); }
  std::string text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
  }
  int result() const { return result_ == SQLITE_ROW || result_ == SQLITE_DONE ? SQLITE_OK : result_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int result_;
  int bound_ = 0;
};

int execute(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

// The first column of the first row of a query.
int read_number(sqlite3* db, const char* sql, std::int64_t& number) {
  Statement query(db, sql);
  if (query.row()) number = query.number(0);
  return query.result();
}

void roll_back(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) execute(db, "ROLLBACK");
}

std::string describe(sqlite3* db, int result) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
  if (const int error = db ? sqlite3_system_errno(db) : 0) text += std::string(" (") + std::strerror(error) + ")";
  return text;
}

// Whether a failure means that the file is no database of ours.
bool unreadable(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

using Classes = std::map<std::string, std::vector<ClassTurn>>;

// Opens the database at `path`, checks that it is ours, brings it to the
// current version and reads every class's turns.
int open_record(const std::string& path, sqlite3*& db, Classes& classes) {
  int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (result != SQLITE_OK) return result;
  sqlite3_busy_timeout(db, BUSY_MILLISECONDS);
  // No write-ahead log: its shared memory fails on the NFS that a school's
  // home folders live on. The program runs once per user, so one connection
  // at a time writes.
  result = execute(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
  std::int64_t version = 0, tables = 0;
  if (result == SQLITE_OK) result = read_number(db, "PRAGMA user_version", version);
  if (result == SQLITE_OK) result = read_number(db, "SELECT count(*) FROM sqlite_master", tables);
  if (result != SQLITE_OK) return result;
  // A newer program's file, or a database of no version with tables: another
  // program's.
  if (version > std::ssize(STEPS) || (version == 0 && tables > 0)) return SQLITE_NOTADB;
  {
    Statement check(db, "PRAGMA quick_check");
    if (check.row() && check.text(0) != "ok") return SQLITE_CORRUPT;
    if (check.result() != SQLITE_OK) return check.result();
  }
  result = migrate(db, class_store_steps());
  if (result != SQLITE_OK) return result;

  Statement names(db, "SELECT name FROM classes");
  while (names.row()) classes[names.text(0)];
  if (names.result() != SQLITE_OK) return names.result();
  Statement turns(db,
                  "SELECT classes.name, time, day, list, unit, vocable, translation, translation_asked, answered "
                  "FROM turns JOIN classes ON classes.id = turns.class_id ORDER BY time, turns.rowid");
  while (turns.row())
    classes[turns.text(0)].push_back({.time = turns.number(1),
                                      .day = turns.text(2),
                                      .list = turns.text(3),
                                      .unit = turns.text(4),
                                      .pair = {turns.text(5), turns.text(6)},
                                      .translation_asked = turns.number(7) != 0,
                                      .answered = turns.number(8) != 0});
  return turns.result();
}

// Moves the file and its journal to a name of their own beside them; the
// new name, or empty when the file could not be moved.
std::string move_aside(const std::string& path) {
  GDateTime* now = g_date_time_new_now_local();
  gchar* stamp = g_date_time_format(now, "%Y%m%d-%H%M%S");
  const std::string base = path + ".broken-" + stamp;
  g_free(stamp);
  g_date_time_unref(now);
  std::string target = base;
  for (int n = 2; path_exists(target) || path_exists(target + "-journal"); ++n) target = base + "-" + std::to_string(n);
  std::error_code error;
  fs::rename(path, target, error);
  if (error) return {};
  // A journal left behind would be rolled back into the new database.
  if (path_exists(path + "-journal")) fs::rename(path + "-journal", target + "-journal", error);
  return target;
}

}  // namespace

std::span<const std::string_view> class_store_steps() { return STEPS; }

int migrate(sqlite3* db, std::span<const std::string_view> steps) {
  std::int64_t version = 0;
  int result = read_number(db, "PRAGMA user_version", version);
  for (; result == SQLITE_OK && version < std::ssize(steps); ++version) {
    result = execute(db, "BEGIN IMMEDIATE;" + std::string(steps[static_cast<std::size_t>(version)]) +
                             ";PRAGMA user_version=" + std::to_string(version + 1) + ";COMMIT");
    if (result != SQLITE_OK) roll_back(db);
  }
  return result;
}

// A change of the record, as the store's thread writes it.
struct ClassStore::Change {
  enum class Kind { add, rename, remove };
  Kind kind = Kind::add;
  std::string name;
  std::string new_name = {};           // rename
  std::vector<ClassTurn> turns = {};  // add
};

struct ClassStore::State {
  std::string path;
  sqlite3* db = nullptr;  // none when the database could not be opened
  std::string unopened;   // why not
  Failed failed;
  std::mutex mutex;
  std::condition_variable changed;
  // In the order they were made; while `stuck`, the first one failed, and
  // it is tried again when another change comes or the store closes.
  std::deque<Change> waiting;
  bool writing = false, stuck = false, stopping = false;
  bool told = false;  // the thread's own

  ~State() { sqlite3_close(db); }
};

ClassStore::ClassStore(std::string path, Failed failed) : state_(std::make_shared<State>()) {
  std::error_code ignored;
  fs::create_directories(fs::path(path).parent_path(), ignored);
  sqlite3* db = nullptr;
  int result = open_record(path, db, classes_);
  if (unreadable(result)) {
    sqlite3_close(db);
    db = nullptr;
    classes_.clear();
    moved_aside_ = move_aside(path);
    result = moved_aside_.empty() ? SQLITE_CANTOPEN : open_record(path, db, classes_);
  }
  if (result != SQLITE_OK) {
    state_->unopened = describe(db, result);
    sqlite3_close(db);
    db = nullptr;
    classes_.clear();
  }
  state_->path = std::move(path);
  state_->db = db;
  state_->failed = std::move(failed);
  thread_ = std::thread(run, state_);
}

ClassStore::~ClassStore() {
  {
    const std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->stuck = false;  // one more try for what failed
  }
  state_->changed.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ClassStore::add_turns(const std::string& class_name, std::vector<ClassTurn> turns) {
  std::vector<ClassTurn>& kept = classes_[class_name];
  for (const ClassTurn& turn : turns)
    kept.insert(std::upper_bound(kept.begin(), kept.end(), turn,
                                 [](const ClassTurn& a, const ClassTurn& b) { return a.time < b.time; }),
                turn);
  put({.kind = Change::Kind::add, .name = class_name, .turns = std::move(turns)});
}

std::vector<ClassTurn> ClassStore::turns_of(const std::string& class_name) const {
  const auto found = classes_.find(class_name);
  return found == classes_.end() ? std::vector<ClassTurn>{} : found->second;
}

std::vector<std::string> ClassStore::class_names() const {
  std::vector<std::string> names;
  for (const auto& [name, turns] : classes_) names.push_back(name);
  return names;
}

bool ClassStore::rename_class(const std::string& old_name, const std::string& new_name) {
  if (!classes_.contains(old_name) || classes_.contains(new_name)) return false;
  auto node = classes_.extract(old_name);
  node.key() = new_name;
  classes_.insert(std::move(node));
  put({.kind = Change::Kind::rename, .name = old_name, .new_name = new_name});
  return true;
}

void ClassStore::remove_class(const std::string& name) {
  if (classes_.erase(name) != 0) put({.kind = Change::Kind::remove, .name = name});
}

bool ClassStore::wait_until_idle(std::chrono::milliseconds limit) {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, limit,
                                  [&] { return !state_->writing && (state_->waiting.empty() || state_->stuck); });
}

void ClassStore::abandon() {
  const std::lock_guard lock(state_->mutex);
  if (thread_.joinable()) thread_.detach();
}

void ClassStore::put(Change change) {
  {
    const std::lock_guard lock(state_->mutex);
    if (!thread_.joinable()) return;
    state_->waiting.push_back(std::move(change));
    state_->stuck = false;
  }
  state_->changed.notify_all();
}

int ClassStore::write_rows(sqlite3* db, const Change& change) {
  if (change.kind == Change::Kind::rename)
    return Statement(db, "UPDATE classes SET name = ? WHERE name = ?").bind(change.new_name).bind(change.name).run();
  if (change.kind == Change::Kind::remove) {
    const int result = Statement(db, "DELETE FROM turns WHERE class_id IN (SELECT id FROM classes WHERE name = ?)")
                           .bind(change.name)
                           .run();
    return result != SQLITE_OK ? result : Statement(db, "DELETE FROM classes WHERE name = ?").bind(change.name).run();
  }
  int result = Statement(db, "INSERT OR IGNORE INTO classes(name) VALUES(?)").bind(change.name).run();
  Statement insert(db,
                   "INSERT INTO turns(class_id, time, day, list, unit, vocable, translation, translation_asked, "
                   "answered) VALUES((SELECT id FROM classes WHERE name = ?), ?, ?, ?, ?, ?, ?, ?, ?)");
  for (auto turn = change.turns.begin(); result == SQLITE_OK && turn != change.turns.end(); ++turn)
    result = insert.bind(change.name)
                 .bind(turn->time)
                 .bind(turn->day)
                 .bind(turn->list)
                 .bind(turn->unit)
                 .bind(turn->pair.vocable)
                 .bind(turn->pair.translation)
                 .bind(std::int64_t{turn->translation_asked})
                 .bind(std::int64_t{turn->answered})
                 .run();
  return result;
}

std::string ClassStore::write(const State& state, const std::vector<Change>& changes) {
  sqlite3* db = state.db;
  if (!db) return state.unopened;
  before_disk_call(DiskCall::sync, state.path);
  int result = execute(db, "BEGIN IMMEDIATE");
  for (auto change = changes.begin(); result == SQLITE_OK && change != changes.end(); ++change)
    result = write_rows(db, *change);
  if (result == SQLITE_OK) result = execute(db, "COMMIT");
  if (result == SQLITE_OK) return {};
  std::string reason = describe(db, result);
  roll_back(db);
  return reason;
}

void ClassStore::run(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    state->changed.wait(lock, [&] { return state->stopping || (!state->waiting.empty() && !state->stuck); });
    if (state->waiting.empty() || state->stuck) return;  // stopping, with nothing left or what failed once more
    const std::vector<Change> changes(state->waiting.begin(), state->waiting.end());
    state->writing = true;
    lock.unlock();
    const std::string failure = write(*state, changes);
    const bool tell = !failure.empty() && state->failed && !std::exchange(state->told, true);
    if (tell) state->failed(failure);
    lock.lock();
    state->writing = false;
    if (failure.empty())
      state->waiting.erase(state->waiting.begin(), state->waiting.begin() + std::ssize(changes));
    else
      state->stuck = true;
    state->changed.notify_all();
  }
}

}  // namespace kicklex::core
