// The classes' record: what is added comes back, in memory at once and from
// the file after a reopening; the schema and its steps; files that cannot be
// read are moved aside; the disk is never waited for; a program killed while
// it writes leaves whole batches.

#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <thread>

#include "../files.h"
#include "../kit/disk.h"
#include "app/class_store.h"
#include "app/locations.h"
#include "core/class_store.h"

namespace fs = std::filesystem;

namespace kicklex::core {
namespace {

using namespace std::chrono_literals;

// A batch of `size` turns, told apart by its list and unit.
std::vector<ClassTurn> batch(const std::string& list, int number, int size, std::int64_t time = 0) {
  std::vector<ClassTurn> turns;
  // The day stays at one digit by starting over: turn 9 is on 2026-03-01 again. The two flags vary
  // independently, so turns 0 to 3 already cover all four combinations of them; turn 0, for
  // instance, has both false and turn 1 both true.
  for (int i = 0; i < size; ++i)
    turns.push_back({.time = time + i,
                     .day = "2026-03-0" + std::to_string(1 + i % 9),
                     .list = list,
                     .unit = std::to_string(number),
                     .pair = {"vocable " + std::to_string(i), "translation " + std::to_string(i)},
                     .translation_asked = i % 2 == 1,
                     .answered = i % 3 != 0});
  return turns;
}

// Joins in the order given and sorts nothing, so a caller that compares the result with turns_of
// has to name the batches in the order of their times.
std::vector<ClassTurn> joined(std::initializer_list<std::vector<ClassTurn>> batches) {
  std::vector<ClassTurn> all;
  for (const auto& turns : batches) all.insert(all.end(), turns.begin(), turns.end());
  return all;
}

// A connection of the test's own to the file, for what the store does not
// show.
class Database {
 public:
  // SQLite creates a missing file but not its folder, so a test that begins with a Database makes
  // the folder first.
  explicit Database(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
  ~Database() { sqlite3_close(db_); }
  void execute(const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  // The first column of the first row. No row and a NULL both give an empty text.
  std::string text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    // A copy, since the column's bytes belong to the statement and are gone after
    // sqlite3_finalize.
    std::string text;
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return text;
  }
  sqlite3* get() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class Store : public testing::Test {
 protected:
  void SetUp() override {
    // Only the outer folder is made here: the store has to make kicklex/ by itself, and a test
    // that puts a file there before any store opens creates it first.
    folder = test::make_temporary_folder("kicklex-classes");
    path = folder + "/kicklex/classes.sqlite";
  }
  void TearDown() override { fs::remove_all(folder); }

  // What a new store finds in the file.
  std::map<std::string, std::vector<ClassTurn>> reopened() {
    // Tests close their own store before they come here. Closing writes what is still pending,
    // which is why most of them need no wait_until_idle.
    ClassStore store(path);
    // A file moved aside would look like an empty record; this tells the two apart.
    EXPECT_EQ(store.moved_aside(), "");
    std::map<std::string, std::vector<ClassTurn>> classes;
    for (const auto& name : store.class_names()) classes[name] = store.turns_of(name);
    return classes;
  }

  std::string folder, path;
};

TEST_F(Store, TurnsComeBackInMemoryAndFromTheFile) {
  // Texts as lists hold them: quotes, separators, non-ASCII, empty.
  std::vector<ClassTurn> odd = batch("/home/t/Latein 'neu'.csv", 7, 3, 100);
  odd[0].pair = {"amō, amāre", "lieben; mögen"};
  odd[1].pair = {"", "half a pair"};
  odd[2].unit = "Lektion \"1\" 😀";
  const std::map<std::string, std::vector<ClassTurn>> expected = {
      {"7b", joined({batch("a.csv", 1, 4, 10), batch("a.csv", 2, 2, 20)})}, {"Klasse 5ä", odd}};
  {
    ClassStore store(path);
    store.add_turns("7b", batch("a.csv", 1, 4, 10));
    store.add_turns("Klasse 5ä", odd);
    store.add_turns("7b", batch("a.csv", 2, 2, 20));
    // Asked without waiting for the writes: memory has to be right whatever the file holds by now.
    for (const auto& [name, turns] : expected) EXPECT_EQ(store.turns_of(name), turns) << name;
    EXPECT_EQ(store.turns_of("unknown"), std::vector<ClassTurn>{});
  }
  EXPECT_EQ(reopened(), expected);
}

TEST_F(Store, TurnsAreInTheOrderOfTheirTimeAndEqualTimesInTheOrderAdded) {
  std::vector<ClassTurn> late = batch("late", 1, 2, 50), early = batch("early", 2, 2, 10), same = batch("same", 3, 1, 50);
  // The times are 50 and 51 for late, 10 and 11 for early, 50 for same. Sorted that is 10, 11, 50,
  // 50, 51, and of the two at 50 the one from late comes first because it was added first.
  const std::vector<ClassTurn> expected = {early[0], early[1], late[0], same[0], late[1]};
  {
    ClassStore store(path);
    store.add_turns("A", late);
    store.add_turns("A", early);
    store.add_turns("A", same);
    EXPECT_EQ(store.turns_of("A"), expected);
  }
  // The tie at 50 has to come out the same way from the file, so the order of adding must survive
  // there too.
  EXPECT_EQ(reopened().at("A"), expected);
}

TEST_F(Store, ClassNamesAreSortedByCodePoint) {
  ClassStore store(path);
  for (const char* name : {"b", "Ä", "a", "9", "10", "B"}) store.add_turns(name, batch("l", 1, 1));
  // "10" comes before "9" because only the first characters, 1 and 9, are compared. Capitals come
  // before small letters, and Ä, beyond ASCII, comes last, where a locale's order would put it
  // beside A.
  const std::vector<std::string> expected = {"10", "9", "B", "a", "b", "Ä"};
  EXPECT_EQ(store.class_names(), expected);
}

TEST_F(Store, RenamingAClass) {
  // Only a known class with a free new name is renamed. A name already taken is refused rather
  // than the two classes merged, and a class renamed to its own name counts as taken too.
  const struct {
    const char* old_name;
    const char* new_name;
    bool renamed;
    std::vector<std::string> names;
  } cases[] = {{"7a", "8a", true, {"7b", "8a"}},
               {"7a", "7b", false, {"7a", "7b"}},
               {"7a", "7a", false, {"7a", "7b"}},
               {"9z", "9y", false, {"7a", "7b"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.old_name) + " → " + c.new_name);
    // Each case starts without a file; otherwise the turns of the case before would still be in it
    // and add up.
    fs::remove_all(folder + "/kicklex");
    const auto a = batch("a", 1, 3), b = batch("b", 2, 2);
    {
      ClassStore store(path);
      store.add_turns("7a", a);
      store.add_turns("7b", b);
      EXPECT_EQ(store.rename_class(c.old_name, c.new_name), c.renamed);
      EXPECT_EQ(store.class_names(), c.names);
    }
    const auto classes = reopened();
    EXPECT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes.at(c.renamed ? "8a" : "7a"), a) << "the turns go with the class";
    EXPECT_EQ(classes.at("7b"), b);
  }
}

TEST_F(Store, ARemovedClassTakesItsTurnsAlong) {
  {
    ClassStore store(path);
    store.add_turns("7a", batch("a", 1, 3));
    store.add_turns("7b", batch("b", 2, 2));
    store.remove_class("7a");
    // Removing a class that is not there has to leave the others alone and raise nothing.
    store.remove_class("never there");
    EXPECT_EQ(store.class_names(), std::vector<std::string>{"7b"});
    EXPECT_EQ(store.turns_of("7a"), std::vector<ClassTurn>{});
    // A new class of the same name starts afresh.
    store.add_turns("7a", batch("c", 3, 1));
  }
  EXPECT_EQ(reopened(), (std::map<std::string, std::vector<ClassTurn>>{{"7a", batch("c", 3, 1)}, {"7b", batch("b", 2, 2)}}));
  // Asked of the file directly, because turns left without their class would show up under no name
  // in the store. The 3 are one new turn of 7a and two of 7b; with the removed ones left behind it
  // would be 6.
  Database file(path);
  EXPECT_EQ(file.text("SELECT count(*) FROM turns"), "3") << "no turn of the removed class is left";
}

// The file as the program writes it: the current version, a rollback journal
// and never a write-ahead log (the header's read and write versions are 1).
TEST_F(Store, ANewFileIsAtTheCurrentVersionWithoutAWriteAheadLog) {
  {
    ClassStore store(path);
    store.add_turns("7a", batch("a", 1, 2));
    // The writing goes on behind add_turns, so the journal may still be there until the store is
    // idle.
    ASSERT_TRUE(store.wait_until_idle(60s));
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-journal")) << "the journal goes once a batch is written";
  }
  const std::string header = test::read_file(path);
  // An assertion that ends the test, since the bytes up to 19 are read below.
  ASSERT_GT(header.size(), 20u);
  // The length is given so that the terminating zero counts: the magic is 15 characters and that
  // zero.
  EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3", 16));
  EXPECT_EQ(header[18], 1);
  EXPECT_EQ(header[19], 1);
  Database file(path);
  // The version is the number of steps taken, so a step added to the schema raises the expected
  // version by itself.
  EXPECT_EQ(file.text("PRAGMA user_version"), std::to_string(class_store_steps().size()));
}

// A file that an earlier version wrote opens with its rows at the current
// version. The first version's schema, as it was written then:
TEST_F(Store, AFileOfTheFirstVersionOpensWithItsTurns) {
  fs::create_directories(folder + "/kicklex");
  {
    Database file(path);
    // This text stays as it is when the schema changes, or the test would no longer start from an
    // old file. The class has the id 4 rather than 1, so its turns are found only if they are
    // matched by the id stored with them.
    file.execute(R"(
      CREATE TABLE classes(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
      CREATE TABLE turns(class_id INTEGER NOT NULL REFERENCES classes(id), time INTEGER NOT NULL, day TEXT NOT NULL,
        list TEXT NOT NULL, unit TEXT NOT NULL, vocable TEXT NOT NULL, translation TEXT NOT NULL,
        translation_asked INTEGER NOT NULL, answered INTEGER NOT NULL);
      CREATE INDEX turns_by_class_and_pair ON turns(class_id, vocable, translation);
      INSERT INTO classes VALUES(4, '6c');
      INSERT INTO turns VALUES(4, 1760000000, '2025-10-09', '/l.csv', 'U 1', 'domus', 'Haus', 1, 0);
      INSERT INTO turns VALUES(4, 1760000060, '2025-10-09', '/l.csv', 'U 1', 'villa', 'Landhaus', 0, 1);
      PRAGMA user_version = 1;)");
  }
  const std::vector<ClassTurn> expected = {
      {1760000000, "2025-10-09", "/l.csv", "U 1", {"domus", "Haus"}, true, false},
      {1760000060, "2025-10-09", "/l.csv", "U 1", {"villa", "Landhaus"}, false, true}};
  EXPECT_EQ(reopened(), (std::map<std::string, std::vector<ClassTurn>>{{"6c", expected}}));
  Database file(path);
  // Opening the file in reopened() has already taken it through the remaining steps.
  EXPECT_EQ(file.text("PRAGMA user_version"), std::to_string(class_store_steps().size()));
}

// The steps of a schema, on a schema of the test's own: a table that a second
// version gives a column.
TEST(Migrate, EachStepTakesTheFileOneVersionOnAndAFailedStepLeavesItBefore) {
  // The third step succeeds with its first statement and fails with its second, so it shows
  // whether the table u, made just before the failure, is taken back.
  const std::string_view steps[] = {"CREATE TABLE t(a); INSERT INTO t VALUES(1)", "ALTER TABLE t ADD COLUMN b DEFAULT 2",
                                    "CREATE TABLE u(x); INSERT INTO missing VALUES(3)"};
  // In the failing case the steps 1 and 2 land and stay: version 2, and the row reads 1|2. Step 3
  // fails, so the version does not reach 3 and there is no u. A file at version 2 given only one
  // step is left as it is, with SQLITE_OK; refusing newer files is not migrate's part.
  const struct {
    const char* name;
    int from, steps;  // the file's version, the steps given
    int result, version;
    const char* columns;  // of t, or "none"
    bool table_u;
  } cases[] = {{"new file, one step", 0, 1, SQLITE_OK, 1, "1", false},
               {"new file, two steps", 0, 2, SQLITE_OK, 2, "1|2", false},
               {"first version, two steps", 1, 2, SQLITE_OK, 2, "1|2", false},
               {"at the last version", 2, 2, SQLITE_OK, 2, "1|2", false},
               {"a step that fails halfway", 0, 3, SQLITE_ERROR, 2, "1|2", false},
               {"newer than the steps", 2, 1, SQLITE_OK, 2, "1|2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // The starting file is made by migrate as well, with the first `from` steps; for 0 the span is
    // empty and the database stays at version 0.
    ASSERT_EQ(migrate(db, std::span(steps, static_cast<std::size_t>(c.from))), SQLITE_OK);
    EXPECT_EQ(migrate(db, std::span(steps, static_cast<std::size_t>(c.steps))), c.result);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), c.version);
    sqlite3_finalize(statement);
    std::string columns = "none";
    if (sqlite3_prepare_v2(db, "SELECT * FROM t", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      columns.clear();
      for (int i = 0; i < sqlite3_column_count(statement); ++i)
        columns += (i ? "|" : "") + std::to_string(sqlite3_column_int(statement, i));
    }
    // After a failed prepare the statement is null, and sqlite3_finalize does nothing with null,
    // so both outcomes end here.
    sqlite3_finalize(statement);
    EXPECT_EQ(columns, c.columns);
    // Preparing is enough: SQLite looks up the table then and fails if it does not exist, even
    // before any row is asked for.
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM u", -1, &statement, nullptr) == SQLITE_OK, c.table_u)
        << "a failed step leaves nothing of itself";
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }
}

// A file of ours with a few turns, its pages after the first overwritten
// from `offset` on.
std::string damaged_database(const std::string& path, std::size_t offset) {
  {
    ClassStore store(path);
    // The long list name swells the file, which has to reach well past the offset. For 3 * 4096 it
    // must be larger than 16384 bytes, as checked below.
    for (int i = 0; i < 50; ++i) store.add_turns("7a", batch(std::string(200, 'x'), i, 5));
  }
  // Read after the store is closed, so that all its batches are in the file.
  std::string bytes = test::read_file(path);
  EXPECT_GT(bytes.size(), offset + 4096);
  // A fixed pattern of values from 0 to 250 instead of random bytes, so that each run damages the
  // file in the same way.
  for (std::size_t i = offset; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
  return bytes;
}

TEST_F(Store, AFileThatCannotBeReadIsMovedAsideAndANewOneStarted) {
  fs::create_directories(folder + "/kicklex");
  // The files are built here and copied over as bytes, so that the stores and connections that
  // make them never touch the file under test.
  const std::string scratch = folder + "/scratch.sqlite";
  const struct {
    const char* name;
    // A function rather than the bytes themselves: several cases build their file in scratch,
    // which is removed just before each is called.
    std::function<std::string()> make;  // the file's bytes
    // Given with its length where it begins with zero bytes, which would otherwise end the text at
    // once.
    std::string journal;                // beside it, or none
  } cases[] = {
      {"not a database", [] { return std::string("unit,vocable,translation\n1,domus,house\n"); }, ""},
      {"not a database, with a journal", [] { return std::string(5000, 'z'); }, std::string("\0\0journal", 9)},
      {"the first page damaged", [&] { return damaged_database(scratch, 100); }, ""},
      {"a later page damaged", [&] { return damaged_database(scratch, 3 * 4096); }, ""},
      {"another program's database",
       [&] {
         {
           Database other(scratch);
           // A sound SQLite file whose user_version is 0, as in a new one, so the version alone
           // cannot tell that it is not ours.
           other.execute("CREATE TABLE notes(text); INSERT INTO notes VALUES('hello')");
         }
         return test::read_file(scratch);
       },
       ""},
      {"a newer version's",
       [&] {
         { ClassStore store(scratch); }
         Database newer(scratch);
         // One more than there are steps, the smallest version this program does not know.
         newer.execute("PRAGMA user_version = " + std::to_string(class_store_steps().size() + 1));
         return test::read_file(scratch);
       },
       ""},
  };
  // The path is matched literally: each character with a meaning in a regex gets a backslash, so
  // classes.sqlite becomes classes\.sqlite. What may follow is .broken- and a date and time such
  // as 20260301-120000, with nothing after it.
  const std::regex moved_name(std::regex_replace(path, std::regex(R"([.\\^$|()\[\]{}*+?])"), R"(\$&)") +
                              R"(\.broken-\d{8}-\d{6})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // What the case before left in scratch would otherwise be opened and added to, or be found
    // damaged.
    fs::remove(scratch);
    const std::string bytes = c.make();
    test::write_file(path, bytes);
    if (!c.journal.empty()) test::write_file(path + "-journal", c.journal);
    std::string moved;
    {
      ClassStore store(path);
      moved = store.moved_aside();
      EXPECT_TRUE(std::regex_match(moved, moved_name)) << moved;
      EXPECT_EQ(store.class_names(), std::vector<std::string>{});
      // The new record must be usable at once, not only be there.
      store.add_turns("new", batch("n", 1, 2));
    }
    EXPECT_EQ(test::read_file(moved), bytes) << "the file is kept as it was";
    if (!c.journal.empty()) {
      EXPECT_EQ(test::read_file(moved + "-journal"), c.journal) << "its journal goes along";
    }
    // SQLite takes a journal by its name, so one left behind here could be played back into the
    // new file.
    EXPECT_FALSE(fs::exists(path + "-journal"));
    EXPECT_EQ(reopened(), (std::map<std::string, std::vector<ClassTurn>>{{"new", batch("n", 1, 2)}}));
    // Two cases can fall into the same second. With the first file still there, the second would
    // get a suffix to its name, which moved_name does not match.
    fs::remove(moved);
    fs::remove(moved + "-journal");
  }
}

// The names of the next seconds are taken: the file is moved beside them,
// never over one.
TEST_F(Store, AFileMovedAsideNeverReplacesAnother) {
  fs::create_directories(folder + "/kicklex");
  std::vector<std::string> taken;
  GDateTime* now = g_date_time_new_now_local();
  // Ten seconds in advance, as the clock goes on between here and the opening of the store;
  // whichever of these seconds it is then, the name is taken.
  for (int second = 0; second < 10; ++second) {
    GDateTime* then = g_date_time_add_seconds(now, second);
    gchar* stamp = g_date_time_format(then, "%Y%m%d-%H%M%S");
    taken.push_back(path + ".broken-" + stamp);
    test::write_file(taken.back(), "taken " + std::to_string(second));
    g_free(stamp);
    g_date_time_unref(then);
  }
  g_date_time_unref(now);
  test::write_file(path, "no database");
  const std::string moved = ClassStore(path).moved_aside();
  // Without its last two characters the name must be one of those taken: .broken-20260301-120000-2
  // is beside .broken-20260301-120000.
  EXPECT_NE(std::find(taken.begin(), taken.end(), moved.substr(0, moved.size() - 2)), taken.end()) << moved;
  EXPECT_EQ(moved.substr(moved.size() - 2), "-2");
  EXPECT_EQ(test::read_file(moved), "no database");
  for (std::size_t second = 0; second < taken.size(); ++second)
    EXPECT_EQ(test::read_file(taken[second]), "taken " + std::to_string(second));
}

// With the disk held, the main thread hands over turns and goes on: they are
// there at once in memory, and in the file once the disk answers.
TEST_F(Store, AddingTurnsNeverWaitsForTheDisk) {
  ClassStore store(path);
  kit::SlowDisk disk(folder);
  disk.hold();
  const auto first = batch("a", 1, 3), second = batch("a", 2, 2, 10);
  store.add_turns("7a", first);
  // The second batch is added only once the first is stuck on the disk. Added earlier, it might go
  // into the same transaction, and there would be no second write to count below.
  ASSERT_TRUE(disk.wait_until_held(60s)) << "the store's thread writes";
  store.add_turns("7a", second);
  // A wait of no time only looks whether the store is idle.
  EXPECT_FALSE(store.wait_until_idle(0ms)) << "the write is still pending";
  EXPECT_EQ(store.turns_of("7a"), joined({first, second}));
  {
    // Another connection sees committed turns alone, so the batch in the middle of being written
    // does not count.
    Database file(path);
    EXPECT_EQ(file.text("SELECT count(*) FROM turns"), "0");
  }
  disk.let_go();
  ASSERT_TRUE(store.wait_until_idle(60s));
  EXPECT_EQ(disk.main_thread_calls(), 0u);
  EXPECT_GE(disk.calls(), 2u) << "a batch a transaction";
  Database file(path);
  // Three turns of the first batch and two of the second.
  EXPECT_EQ(file.text("SELECT count(*) FROM turns"), "5");
}

// A child writes batches of several sizes until it is killed; each time the
// file opens, and what it holds of each life is the batches up to one, whole.
TEST_F(Store, AProgramKilledWhileItWritesLeavesWholeBatches) {
  constexpr int LIVES = 12, ACKNOWLEDGED = 8, EVERY = 5;
  // Batches have 1 to 20 turns and start 100 apart, so within a life the order of time is the
  // order of adding. Batch 21 of life 2 has two turns, at 2002100 and 2002101.
  const auto batch_of = [](int life, int number) {
    return batch("life " + std::to_string(life), number, 1 + number % 20, life * 1000000 + number * 100);
  };
  // All lives share one file, so each child opens what the one killed before it left.
  for (int life = 0; life < LIVES; ++life) {
    SCOPED_TRACE("life " + std::to_string(life));
    int landed[2];
    ASSERT_EQ(pipe(landed), 0);
    // No store of the parent is open at this point: an SQLite connection must not be carried over
    // a fork, and a store's thread would not exist in the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(landed[0]);
      ClassStore store(path);
      // Bounded, should the parent never kill it.
      for (int number = 0; number < 100000; ++number) {
        store.add_turns("7a", batch_of(life, number));
        const char told = 1;
        // One byte after batches 4, 9, 14 and so on, and only once the store is idle, so each byte
        // vouches for five more batches in the file.
        if (number % EVERY == EVERY - 1 && store.wait_until_idle(60s) && write(landed[1], &told, 1) != 1) break;
      }
      // Leaves at once, without running the exit handlers or flushing the output buffers that the
      // fork copied from the test program.
      _exit(0);
    }
    // With the parent's own writing end open, read would never report the end of the pipe, and a
    // child that died early would leave the loop below hanging.
    close(landed[1]);
    int acknowledged = 0;
    char told;
    while (acknowledged < ACKNOWLEDGED && read(landed[0], &told, 1) == 1) ++acknowledged;
    // Into the batches written after the last one told, each life a little
    // further.
    std::this_thread::sleep_for(std::chrono::microseconds(300 * life));
    kill(child, SIGKILL);
    int status = 0;
    // The child is reaped and the pipe closed before anything is asserted, so a failed assertion
    // leaves neither behind.
    waitpid(child, &status, 0);
    close(landed[0]);
    ASSERT_EQ(acknowledged, ACKNOWLEDGED) << "the child wrote";
    EXPECT_TRUE(WIFSIGNALED(status));

    ClassStore store(path);
    EXPECT_EQ(store.moved_aside(), "");
    std::vector<ClassTurn> of_life;
    for (const ClassTurn& turn : store.turns_of("7a"))
      if (turn.list == "life " + std::to_string(life)) of_life.push_back(turn);
    std::vector<ClassTurn> whole;
    int batches = 0;
    // Whole batches are laid out until they are at least as many turns as were found. A batch cut
    // short shows as a difference: with 5 turns found, batches of 1, 2 and 3 make 6, and the
    // comparison fails.
    while (whole.size() < of_life.size()) {
      const auto next = batch_of(life, batches++);
      whole.insert(whole.end(), next.begin(), next.end());
    }
    EXPECT_EQ(of_life, whole) << "whole batches, in order";
    // Eight bytes of five batches each: at least 40 must have survived. More may be there, from
    // the time before the kill.
    EXPECT_GE(batches, ACKNOWLEDGED * EVERY) << "what was written is there";
  }
}

}  // namespace
}  // namespace kicklex::core

namespace kicklex::app {
namespace {

// The program's store tells a write that failed on the main loop's thread,
// once; the turns stay in memory for the lesson.
TEST(ProgramClassStore, AFailedWriteIsToldOnceOnTheMainThread) {
  const std::string folder = test::make_temporary_folder("kicklex-classes");
  // A file where the store's folder should be: it cannot be made.
  test::write_file(folder + "/kicklex", "");
  // The path is a global of the program, put back at the end for the tests that follow.
  const std::string saved = CLASSES_FILE;
  CLASSES_FILE = folder + "/kicklex/classes.sqlite";
  std::vector<std::string> reasons;
  const std::thread::id main_thread = std::this_thread::get_id();
  {
    auto store = open_class_store([&](const std::string& reason) {
      EXPECT_EQ(std::this_thread::get_id(), main_thread);
      reasons.push_back(reason);
    });
    store->add_turns("7a", core::batch("a", 1, 2));
    store->add_turns("7a", core::batch("a", 2, 1, 5));
    // Idle means that nothing is left to try, not that the turns were written. The failure arrives
    // through the main loop, which nothing runs here but the loops below.
    ASSERT_TRUE(store->wait_until_idle(std::chrono::seconds(60)));
    EXPECT_EQ(store->turns_of("7a"), core::joined({core::batch("a", 1, 2), core::batch("a", 2, 1, 5)}));
    while (reasons.empty()) g_main_context_iteration(nullptr, TRUE);
  }
  // Whatever is still queued after the store is gone is dispatched too, so that a second telling
  // would be counted.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_NE(reasons[0], "");
  CLASSES_FILE = saved;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kicklex::app
