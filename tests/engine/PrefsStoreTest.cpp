#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"

#include <sqlite3.h>
#include "tests/support/GameFixture.h"

namespace {

using engine::PrefsStore;
using testsupport::TempDir;

TEST(PrefsStore, TypedReadsDefaultsAndTypeMismatch) {
    PrefsStore s(":memory:");
    s.setInt("i", 7);
    s.setFloat("f", 2.5f);
    s.setString("s", "abc");
    s.setLong("l", 1767225600123LL);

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
        EXPECT_EQ(s.getFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(s.getString(c.key, "dflt"), c.asString);
    }
    EXPECT_EQ(s.getLong("l"), 1767225600123LL);
    EXPECT_TRUE(s.hasInt("i"));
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
        EXPECT_TRUE(s.group([&] {
            s.setInt("gold", 110);
            s.setString("token", "paid");
        }));
        EXPECT_FALSE(s.group([&] {
            s.setInt("gold", 999);
            s.setString("token2", "x");
            throw std::runtime_error("grant failed");
        }));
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
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        engine::Log::setEcho(false);
        PrefsStore s(file);
        for (int i = 0;; ++i) {
            s.setInt("k" + std::to_string(i), i);
            // Only once the write has returned does the parent hear of it.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(fds[1]);
    int last = -1, v = 0;
    while (last < 3000 && read(fds[0], &v, sizeof v) == sizeof v) last = v;
    kill(pid, SIGKILL);
    while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 3000);

    engine::LogRecorder log;
    PrefsStore s(file);
    EXPECT_TRUE(s.setAsidePath().empty());
    EXPECT_EQ(log.count(engine::LogKind::Error), 0u);
    int missing = 0;
    for (int i = 0; i <= last; ++i)
        if (s.getInt("k" + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0);
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(PrefsStore, UnreadableFileIsSetAsideReportedAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"garbage", [](const std::filesystem::path& f) { writeBytes(f, std::string(8192, '\x5a')); }},
        {"truncated",
         [](const std::filesystem::path& f) {
             {
                 PrefsStore s(f);
                 for (int i = 0; i < 2000; ++i) s.setString("key" + std::to_string(i), std::string(100, 'v'));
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
        const auto damagedSize = std::filesystem::file_size(file);

        engine::LogRecorder log;
        PrefsStore s(file);
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "moved to"));
        ASSERT_FALSE(s.setAsidePath().empty());
        EXPECT_EQ(std::filesystem::file_size(s.setAsidePath()), damagedSize);  // kept as it was
        s.setInt("fresh", 1);
        EXPECT_EQ(s.getInt("fresh"), 1);
        PrefsStore again(file);
        EXPECT_EQ(again.getInt("fresh"), 1);
        EXPECT_TRUE(again.setAsidePath().empty());
    }
}

TEST(PrefsStore, GameStartsOnAFreshStoreWhenItsFileIsCorrupt) {
    TempDir dir;
    writeBytes(dir.path() / "prefs.db", "not a database at all, just text that is long enough to look like one");
    engine::LogRecorder log;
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
    engine::PrefsStore(file).setInt("gold", 5);
    // Another program holds the file exclusively.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::LogRecorder log;
    {
        engine::PrefsStore second(file);
        EXPECT_TRUE(second.setAsidePath().empty());
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "in memory only"));
        second.setInt("gold", 99);  // kept for the session only
        EXPECT_EQ(second.getInt("gold"), 99);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(engine::PrefsStore(file).getInt("gold"), 5);
}

}  // namespace
