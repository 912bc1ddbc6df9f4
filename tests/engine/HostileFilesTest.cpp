// What stands at the engine's file paths is not trusted: a FIFO or device in
// place of a settings file or resource is refused without waiting, a store
// whose prefs is a view is mended, and texts holding a NUL keep all of it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/RegularFile.h"
#include "tests/support/GameFixture.h"

namespace {

using testsupport::TempDir;

// Each row: what stands at the path, and whether it is read.
TEST(RegularFile, OnlyARegularFileIsReadAndOnlyUpToTheCap) {
    // The small file holds 3 bytes and the large one 2000, on either side of the 1000-byte cap
    // used below.
    TempDir dir;
    const auto fifo = dir.path() / "fifo";
    // A plain open of a FIFO for reading waits until someone opens it for writing. Nobody does
    // here, so a reader that did not look at the file's kind first would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(dir.path() / "small") << "abc";
    std::ofstream(dir.path() / "large") << std::string(2000, 'x');
    std::filesystem::create_directory(dir.path() / "folder");
    const struct {
        std::filesystem::path path;
        bool read, missing;
    } rows[] = {
        {dir.path() / "small", true, false},   {fifo, false, false},
        {"/dev/zero", false, false},           {dir.path() / "large", false, false},
        {dir.path() / "folder", false, false}, {dir.path() / "absent", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.string());
        // The time limit is part of the rule: /dev/zero never ends, so reading it to the end would
        // never return.
        const auto started = std::chrono::steady_clock::now();
        const engine::FileRead r = engine::readRegularFile(row.path, 1000);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_EQ(r.text.has_value(), row.read);
        EXPECT_EQ(r.missing, row.missing);
        // A refused path must come with a reason. An absent one is told by the missing flag, so
        // its error text is left unchecked.
        if (!row.read && !row.missing) {
            EXPECT_FALSE(r.error.empty());
        }
    }
    // The cap is inclusive: a 3-byte file is read whole under a cap of 3.
    EXPECT_EQ(*engine::readRegularFile(dir.path() / "small", 3).text, "abc");

    std::string why;
    EXPECT_EQ(engine::openRegularFileForWriting(fifo, false, &why), nullptr);  // no reader: refused at once
    EXPECT_FALSE(why.empty());
    // Opening /dev/null for writing does not block, so this refusal rests on the kind of file and
    // not on a failed open.
    EXPECT_EQ(engine::openRegularFileForWriting("/dev/null", true, &why), nullptr);
}

// A FIFO in place of the resource folder's settings.json: the engine starts at once.
TEST(RegularFile, AFifoForTheResourceSettingsDoesNotHoldUpTheStart) {
    TempDir resources;
    ASSERT_EQ(mkfifo((resources.path() / "settings.json").c_str(), 0600), 0);
    engine::EngineConfig config = testsupport::headlessConfig();
    config.resourceRoot = resources.path();
    // The recorder must exist before the engine does, because the expected error is logged while
    // the engine starts.
    engine::LogRecorder log;
    const auto started = std::chrono::steady_clock::now();
    { engine::Engine e(config); }
    // The engine lives only in the block above, so the measured time covers its shutdown as well
    // as its start.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "not a regular file"));
}

// Reads in binary up to the end of the file, so a NUL does not cut the text short. A file that
// cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PrefsStore, ATextHoldingANulKeepsAllOfIt) {
    TempDir dir;
    // The lengths are given because a string built from a bare literal stops at the first NUL: 6 +
    // 1 + 5 = 12 bytes here, 3 + 1 + 4 = 8 for the key.
    const std::string text("before\0after", 12);
    const std::string key("key\0tail", 8);
    {
        engine::PrefsStore s(dir.path() / "prefs.db");
        s.setString("t", text);
        s.setString(key, "x");
    }
    // The first store is closed by now, so both values have to come from the file.
    engine::PrefsStore s(dir.path() / "prefs.db");
    EXPECT_EQ(s.getString("t"), text);
    EXPECT_EQ(s.getString(key), "x");
}

TEST(LogFile, ALineHoldingANulKeepsAllOfIt) {
    TempDir dir;
    {
        // The block ends the LogFile before its file is read back.
        engine::LogFile file(dir.path() / "game.log");
        engine::Log::info(std::string("before\0after", 12));
    }
    // All twelve bytes are searched for; a search by C string would be content with "before".
    EXPECT_NE(fileText(dir.path() / "game.log").find(std::string("before\0after", 12)), std::string::npos);
}

TEST(PrefsStore, APrefsViewIsSetAsideAndWritesLand) {
    TempDir dir;
    const auto file = dir.path() / "prefs.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // SQLite lets a view be read but refuses inserts into one that has no INSTEAD OF trigger.
        // The old value would therefore still be readable while new writes failed.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE old (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
                               "INSERT INTO old VALUES('kept', 0, 7);"
                               "CREATE VIEW prefs AS SELECT key, kind, value FROM old;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    engine::LogRecorder log;
    {
        engine::PrefsStore s(file);
        EXPECT_EQ(s.getInt("kept"), 7);
        s.setInt("new", 5);
        // Nothing pending means the write reached the file and is not just held in memory.
        EXPECT_EQ(s.pendingWrites(), 0u);
    }
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "is a view"));
    engine::PrefsStore again(file);
    EXPECT_EQ(again.getInt("kept"), 7);
    EXPECT_EQ(again.getInt("new"), 5);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    // The view is renamed, not dropped: it must still be in the schema under a name starting with
    // prefs_view_, and still be a view.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name LIKE 'prefs_view_%'", -1, &q,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "view");
    // The statement goes first: sqlite3_close refuses to close a connection that still has one
    // open. The text from sqlite3_column_text also ends here.
    sqlite3_finalize(q);
    sqlite3_close(db);
}

}  // namespace
