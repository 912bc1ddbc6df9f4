/*
 * Checks that the key-value store keeps its promises about types, grouped writes and durability,
 * and that it copes with damaged, locked, misshapen or read-only files. Most tests prepare a
 * database file, often through SQLite directly, open a PrefsStore on it, and then open another
 * store to see what really reached the file. Log messages are part of what is checked, so the
 * recorder is created before the store or engine whose messages matter. A file that is no readable
 * database is moved aside, whereas a locked or misshapen one stays where it is.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"

#include <sqlite3.h>
#include "tests/support/GameFixture.h"

namespace {

using engine::PrefsStore;
using testsupport::TempDir;

TEST(PrefsStore, TypedReadsDefaultsAndTypeMismatch) {
    // SQLite's name for a database without a file, so this test leaves nothing on disk.
    PrefsStore s(":memory:");
    s.setInt("i", 7);
    s.setFloat("f", 2.5f);
    s.setString("s", "abc");
    // Far beyond the 32-bit limit of 2147483647, so a long cut down to an int anywhere on the way
    // would show.
    s.setLong("l", 1767225600123LL);

    // What each typed getter should give for the key. The values -1, -1.0f and "dflt" are also the
    // defaults passed in, so they stand for "not stored as this type".
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // A key read as another type than it was stored with gives the default.
    const Case cases[] = {
        {"i", 7, -1.0f, "dflt"},
        {"f", -1, 2.5f, "dflt"},
        {"s", -1, -1.0f, "abc"},
        {"l", -1, -1.0f, "dflt"},
        {"missing", -1, -1.0f, "dflt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.getInt(c.key, -1), c.asInt);
        // Exact comparison works because 2.5 has an exact binary form.
        EXPECT_EQ(s.getFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(s.getString(c.key, "dflt"), c.asString);
    }
    EXPECT_EQ(s.getLong("l"), 1767225600123LL);
    EXPECT_TRUE(s.hasInt("i"));
    // The typed checks look at the stored type; hasKey only asks whether the key exists.
    EXPECT_FALSE(s.hasFloat("i"));
    EXPECT_TRUE(s.hasKey("s"));
    EXPECT_FALSE(s.hasKey("missing"));

    s.setString("i", "now a string");  // a key keeps only its last type
    EXPECT_EQ(s.getInt("i", -1), -1);
    EXPECT_EQ(s.getString("i"), "now a string");
}

TEST(PrefsStore, ValuesSurviveReopeningAndDeleteAllEmptiesIt) {
    TempDir dir;
    const auto file = dir.path() / "prefs.db";
    {
        PrefsStore s(file);
        s.setInt("168DB_GOLD", 42);
        s.setString("168DB_Language", "English");
        s.setFloat("168DB_Pay", 9.99f);
    }
    {
        PrefsStore s(file);
        EXPECT_EQ(s.getInt("168DB_GOLD"), 42);
        EXPECT_EQ(s.getString("168DB_Language"), "English");
        EXPECT_FLOAT_EQ(s.getFloat("168DB_Pay"), 9.99f);
        // Emptied just before this store closes, so the store opened next shows whether the
        // deletion reached the file.
        s.deleteAll();
    }
    PrefsStore s(file);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(s.getInt("168DB_GOLD", -1), -1);
}

TEST(PrefsStore, GroupedWriteLandsWholeOrNotAtAll) {
    TempDir dir;
    const auto file = dir.path() / "prefs.db";
    {
        PrefsStore s(file);
        s.setInt("gold", 10);
        // group runs the writes as one unit and returns true once they have gone through.
        EXPECT_TRUE(s.group([&] {
            s.setInt("gold", 110);
            s.setString("token", "paid");
        }));
        // The exception comes after both writes, so there is something to undo. group does not let
        // it out: it returns false and takes back both writes.
        EXPECT_FALSE(s.group([&] {
            s.setInt("gold", 999);
            s.setString("token2", "x");
            throw std::runtime_error("grant failed");
        }));
        // Reads from the same store must not show 999 either; the undo covers what the open store
        // answers, not just the file.
        EXPECT_EQ(s.getInt("gold"), 110);
        EXPECT_FALSE(s.hasKey("token2"));
    }
    PrefsStore s(file);
    EXPECT_EQ(s.getInt("gold"), 110);
    EXPECT_EQ(s.getString("token"), "paid");
    EXPECT_FALSE(s.hasKey("token2"));
}

TEST(PrefsStore, EveryReturnedWriteSurvivesAKilledProcess) {
    TempDir dir;
    const auto file = dir.path() / "prefs.db";
    // The pipe carries the number of each finished write from the child to the parent.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        engine::Log::setEcho(false);
        // The store is opened after the fork, because an SQLite connection must not be carried
        // across one.
        PrefsStore s(file);
        for (int i = 0;; ++i) {
            s.setInt("k" + std::to_string(i), i);
            // Only once the write has returned does the parent hear of it.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent has to give up its copy of the write end. While one stays open, read never
    // reports the end of the pipe, and the loop after the kill would wait forever.
    close(fds[1]);
    int last = -1, v = 0;
    while (last < 3000 && read(fds[0], &v, sizeof v) == sizeof v) last = v;
    // SIGKILL cannot be caught, so no destructor or flush runs in the child. The numbers still in
    // the pipe are read afterwards, since those writes had returned too.
    kill(pid, SIGKILL);
    while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Tells a child that was killed from one that gave up by itself through _exit(1).
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 3000);

    engine::LogRecorder log;
    PrefsStore s(file);
    // Being killed in mid-write must not make the file look corrupt on the next opening.
    EXPECT_TRUE(s.setAsidePath().empty());
    EXPECT_EQ(log.count(engine::LogKind::Error), 0u);
    int missing = 0;
    // Stops at the last reported number. The child may have stored one more key without reporting
    // it, and nothing is promised about that one.
    for (int i = 0; i <= last; ++i)
        if (s.getInt("k" + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0);
}

// Replaces whatever the file held with exactly these bytes; binary mode keeps them unchanged.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(PrefsStore, UnreadableFileIsSetAsideReportedAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // The first file lacks the header of an SQLite database. The second is a real one that has
    // lost its second half.
    const Case cases[] = {
        {"garbage", [](const std::filesystem::path& f) { writeBytes(f, std::string(8192, '\x5a')); }},
        {"truncated",
         [](const std::filesystem::path& f) {
             {
                 PrefsStore s(f);
                 // 2000 values of 100 bytes make at least 200,000 bytes over many pages, so
                 // halving the file takes away whole pages.
                 for (int i = 0; i < 2000; ++i) s.setString("key" + std::to_string(i), std::string(100, 'v'));
                 // Flushed and then closed before the cut, so that the finished file is the one
                 // halved.
                 s.flush();
             }
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.path() / "prefs.db";
        c.damage(file);
        // Taken before the store opens the file, because opening moves it away.
        const auto damagedSize = std::filesystem::file_size(file);

        engine::LogRecorder log;
        PrefsStore s(file);
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "moved to"));
        ASSERT_FALSE(s.setAsidePath().empty());
        EXPECT_EQ(std::filesystem::file_size(s.setAsidePath()), damagedSize);  // kept as it was
        s.setInt("fresh", 1);
        EXPECT_EQ(s.getInt("fresh"), 1);
        // Opened while the first store is still in use: the replacement is a sound database
        // holding the new value, and it is not set aside in turn.
        PrefsStore again(file);
        EXPECT_EQ(again.getInt("fresh"), 1);
        EXPECT_TRUE(again.setAsidePath().empty());
    }
}

TEST(PrefsStore, GameStartsOnAFreshStoreWhenItsFileIsCorrupt) {
    TempDir dir;
    writeBytes(dir.path() / "prefs.db", "not a database at all, just text that is long enough to look like one");
    engine::LogRecorder log;
    // The same damage met through the engine, which must start all the same and give a store that
    // takes writes.
    engine::Engine e(testsupport::headlessConfig(dir.path()));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "PrefsStore"));
    e.prefs().setInt("168DB_GOLD", 3);
    e.runFrames(2);
    EXPECT_EQ(e.prefs().getInt("168DB_GOLD"), 3);
}

}  // namespace

namespace {

TEST(PrefsStore, ALockedStoreIsLeftAloneNotSetAside) {
    TempDir dir;
    const auto file = dir.path() / "prefs.db";
    // This unnamed store is closed at the end of the statement, before the other connection takes
    // its lock.
    engine::PrefsStore(file).setInt("gold", 5);
    // Another program holds the file exclusively.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE alone lets others go on reading a database in WAL mode; the exclusive
    // locking mode shuts readers out as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::LogRecorder log;
    {
        engine::PrefsStore second(file);
        // A lock says nothing against the file's contents. Moving it away would lose the 5 it
        // holds.
        EXPECT_TRUE(second.setAsidePath().empty());
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "kept in memory"));
        second.setInt("gold", 99);  // kept for the session: the lock outlives it
        EXPECT_EQ(second.getInt("gold"), 99);
    }
    // Released only after the second store has gone, so its 99 never gets a chance to be written
    // and the file still reads 5.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(engine::PrefsStore(file).getInt("gold"), 5);
}

// Runs SQL on a store file from outside the game.
void sql(const std::filesystem::path& file, const char* text) {
    sqlite3* db = nullptr;
    // ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // SQLite sets the message only on failure, hence the check for null before printing it.
    EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Counts a table's rows through a separate connection, bypassing the store. Gives -1 when the
// query cannot run, for example because the table does not exist. The name goes into the SQL
// unescaped, so it must hold no double quote.
int rows(const std::filesystem::path& file, const char* table) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* q = nullptr;
    const std::string text = std::string("SELECT count(*) FROM \"") + table + "\"";
    int n = -1;
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        n = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    return n;
}

// Each row: a hostile store file, what its values read as, and what is said.
TEST(PrefsStore, HostileFilesAreReadAsFarAsTheyCanBeAndRepaired) {
    struct Row {
        const char* name;
        const char* setup;
        int gold;         // "gold" as read after opening (-1: missing)
        const char* said;
        int rowsAfter;    // rows in the table once "gold" is written twice
    };
    // In the first row gold occurs twice and the later 7 wins; after the repair gold and name make
    // 2 rows. In the second the columns cannot be matched, so only the newly written gold is left.
    // In the last two a single value is bad: 99999999999 exceeds 2147483647 and "lots" is no
    // number, so gold reads as the default while name keeps its row.
    const Row cases[] = {
        {"a table without its key",
         "CREATE TABLE prefs (key TEXT, kind INTEGER, value);"
         "INSERT INTO prefs VALUES ('gold', 0, 5), ('gold', 0, 7), ('name', 2, 'Ann');",
         7, "wrong shape", 2},
        {"a table of another shape", "CREATE TABLE prefs (k TEXT PRIMARY KEY, v);INSERT INTO prefs VALUES ('gold', 5);",
         -1, "wrong shape", 1},
        {"a number past the 32-bit range",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
         "INSERT INTO prefs VALUES ('gold', 0, 99999999999), ('name', 2, 'Ann');",
         -1, "the stored gold is 99999999999, not a 32-bit whole number", 2},
        {"text where a number belongs",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
         "INSERT INTO prefs VALUES ('gold', 0, 'lots'), ('name', 2, 'Ann');",
         -1, "the stored gold is lots", 2},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const auto file = dir.path() / "prefs.db";
        sql(file, row.setup);
        engine::LogRecorder log;
        {
            PrefsStore store(file);
            EXPECT_EQ(store.getInt("gold", -1), row.gold);
            EXPECT_TRUE(log.contains(engine::LogKind::Error, row.said));
            // The repair happens inside the file, which is not moved aside as a corrupt one would
            // be.
            EXPECT_TRUE(store.setAsidePath().empty());
            // Without a unique key on the table, two writes of one key could leave two rows. The
            // count below would then be one too high.
            store.setInt("gold", 11);
            store.setInt("gold", 12);
        }
        // Written to the file, once, and read back on the next run.
        EXPECT_EQ(rows(file, "prefs"), row.rowsAfter);
        PrefsStore again(file);
        EXPECT_EQ(again.getInt("gold"), 12);
        // Picks out the first case, whose table is rebuilt with its contents: the row beside gold
        // must come through as well.
        if (row.gold == 7) {
            EXPECT_EQ(again.getString("name"), "Ann");
        }
    }
}

TEST(PrefsStore, WritesALockKeepsBackLandOnceItGoes) {
    TempDir dir;
    const auto file = dir.path() / "prefs.db";
    PrefsStore store(file);
    store.setInt("before", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without waiting for a first change, so every write by the
    // store below is held back.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::LogRecorder log;
    store.setInt("gold", 5);
    store.setString("name", "Ann");
    store.deleteKey("before");
    // A group counts as done even when the lock keeps it from the file; its writes wait with the
    // rest.
    EXPECT_TRUE(store.group([&] {
        store.setInt("token", 1);
        store.setInt("gems", 3);
    }));
    EXPECT_EQ(store.getInt("gold"), 5);  // reads see what is kept back
    EXPECT_FALSE(store.hasKey("before"));
    // Gold, name, the deletion of before, and the two writes of the group: a deletion waits like
    // any other write.
    EXPECT_EQ(store.pendingWrites(), 5u);
    EXPECT_TRUE(log.contains(engine::LogKind::Warning, "is locked by another process"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(store.retryPending());  // still locked: nothing waits, nothing lost

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // With the lock gone, one retry brings in everything that waited.
    EXPECT_TRUE(store.retryPending());
    EXPECT_EQ(store.pendingWrites(), 0u);
    // A second store, so the values come from the file and not from what the first one held back.
    PrefsStore reader(file);
    EXPECT_EQ(reader.getInt("gold"), 5);
    EXPECT_EQ(reader.getString("name"), "Ann");
    EXPECT_EQ(reader.getInt("gems"), 3);
    EXPECT_FALSE(reader.hasKey("before"));
}

TEST(PrefsStore, AReadOnlyFolderStillGivesItsValues) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
    TempDir dir;
    const auto folder = dir.path() / "ro";
    // The folder does not exist yet; the store creates it along with its file.
    PrefsStore(folder / "prefs.db").setInt("gold", 5);
    // The file itself stays writable, but SQLite cannot create its journal files in a folder
    // without write permission.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    engine::LogRecorder log;
    {
        PrefsStore store(folder / "prefs.db");
        EXPECT_EQ(store.getInt("gold"), 5);
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "can only be read"));
    }
    // Write permission is given back after the store has closed, because without it the file
    // inside could not be deleted with the temporary folder.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

}  // namespace
