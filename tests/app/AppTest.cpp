// The executable as a player's desktop runs it: its command line, quitting on a
// signal, a store locked by another process and a time service that never answers.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GameFixture.h"
#include "tests/support/ProcessSupport.h"

namespace {

using testsupport::ChildProcess;
using testsupport::TempDir;

// Long enough that only a signal ends the run.
constexpr const char* kForever = "2000000000";

std::vector<std::string> game(const TempDir& dir, std::vector<std::string> args) {
    // Verbose: the tests read the game's own lines, which a release build keeps off the console.
    std::vector<std::string> argv{testsupport::gameExecutable(), "--headless", "--verbose", "--data-dir",
                                  dir.path().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::set<std::string> storedKeys(const std::filesystem::path& file, const char* where = "1") {
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        const std::string sql = std::string("SELECT key FROM prefs WHERE ") + where;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW) keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return keys;
}

// What the quit hooks write: the flag of a clean end and the session's online time.
constexpr const char* kQuitFlag = "key = '168DB_CFTC'";
constexpr const char* kOnlineTime = "key LIKE '168DB_zaixian_%' AND key NOT LIKE '%start%'";

// A command line and how a tool answers it: its exit status and a line it says.
struct Answer {
    std::vector<std::string> args;
    int status;
    const char* said;  // empty: anything
};

void expectAnswer(std::vector<std::string> argv, const Answer& row) {
    std::string line;
    for (const auto& a : row.args) line += "'" + a + "' ";
    SCOPED_TRACE(line);
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    ChildProcess child(argv);
    const auto status = child.wait(60);
    ASSERT_TRUE(status) << child.output();
    EXPECT_EQ(*status, row.status) << child.output();
    EXPECT_NE(child.output().find(row.said), std::string::npos) << child.output();
}

// Each row: a command line and how the game answers it.
TEST(CommandLine, OnlyWholeArgumentsInRangeAreTaken) {
    using Row = Answer;
    const Row rows[] = {
        {{"--frames", "3"}, 0, ""},
        {{"--seconds", "0.1"}, 0, ""},
        {{"--seconds", "1e-1"}, 0, ""},
        {{"--level", "1", "--frames", "3"}, 0, ""},
        {{"--frames", "10abc"}, 2, "usage:"},
        {{"--frames", "1e3"}, 2, "usage:"},
        {{"--frames", "2147483648"}, 2, "usage:"},
        {{"--frames", "99999999999"}, 2, "usage:"},
        {{"--frames", "-1"}, 2, "usage:"},
        {{"--frames", ""}, 2, "usage:"},
        {{"--seconds", "nan"}, 2, "usage:"},
        {{"--seconds", "inf"}, 2, "usage:"},
        {{"--seconds", "-1"}, 2, "usage:"},
        {{"--seconds", "10abc"}, 2, "usage:"},
        {{"--level", "7abc"}, 2, "usage:"},
        {{"--level", "1.9"}, 2, "usage:"},
        {{"--level", "0"}, 2, "usage:"},
        {{"--tap", "1,2,3x"}, 2, "usage:"},
        {{"--tap", "1,2,nan"}, 2, "usage:"},
        {{"--back", "-1"}, 2, "usage:"},
        {{"--back", "2x"}, 2, "usage:"},
        {{"--data-dir", ""}, 2, "usage:"},
        {{"--screenshot", ""}, 2, "usage:"},
        {{"--screenshot", "/dev/full", "--frames", "3"}, 1, "could not write the screenshot"},
    };
    for (const Row& row : rows) {
        TempDir dir;
        expectAnswer(game(dir, {}), row);
    }
}

// At the end of a run the figures of its smoothness go to the log file (and,
// verbose, the console): every frame counted, whether the run stops on a frame
// count or on game time. The usage names the option.
TEST(CommandLine, StatsReportTheFramesTheirTimesAndThePeakMemory) {
    const struct {
        std::vector<std::string> args;
        const char* frames;
    } rows[] = {{{"--frames", "40", "--stats"}, "Stats: 40 frames, frame time median "},
                {{"--stats", "--seconds", "0.5"}, "Stats: 30 frames, frame time median "}};
    for (const auto& row : rows) {
        TempDir dir;
        ChildProcess child(game(dir, row.args));
        const auto status = child.wait(60);
        ASSERT_TRUE(status) << child.output();
        EXPECT_EQ(*status, 0) << child.output();
        EXPECT_NE(child.output().find(row.frames), std::string::npos) << child.output();
        std::ifstream log(dir.path() / "game.log");
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        const auto at = text.find(row.frames);
        ASSERT_NE(at, std::string::npos) << text;
        const std::string line = text.substr(at, text.find('\n', at) - at);
        for (const char* part : {"99th percentile ", " ms, max ", " % over 16.7 ms; peak RSS ", " MB"})
            EXPECT_NE(line.find(part), std::string::npos) << line;
    }
    TempDir dir;
    ChildProcess quiet(game(dir, {"--frames", "5"}));
    ASSERT_TRUE(quiet.wait(60));
    EXPECT_EQ(quiet.output().find("Stats:"), std::string::npos) << "only asked for";
    ChildProcess help({testsupport::gameExecutable(), "--help"});
    ASSERT_TRUE(help.wait(60));
    EXPECT_NE(help.output().find("--stats"), std::string::npos) << help.output();
}

// Each row: a signal that stops a headless run; the quit hooks still save.
TEST(Quitting, ASignalQuitsAsAWindowCloseDoes) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        TempDir dir;
        ChildProcess child(game(dir, {"--frames", kForever}));
        // Playing once the first run's values are in the store.
        for (int i = 0; i < 3000 && storedKeys(dir.path() / "prefs.db").size() < 10; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        child.signal(sig);
        const auto status = child.wait(30);
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 0) << child.output();
        EXPECT_EQ(storedKeys(dir.path() / "prefs.db", kQuitFlag).size(), 1u);
        EXPECT_FALSE(storedKeys(dir.path() / "prefs.db", kOnlineTime).empty());
    }
}

// Another process holds the store's write lock from before the game starts;
// an exclusive one (on a store without a write-ahead log) shuts readers out too.
// Returns the locker, which lets go once `release` exists.
std::unique_ptr<ChildProcess> lockStore(const std::filesystem::path& file, const std::filesystem::path& release,
                                        bool exclusive = false) {
    auto locker = std::make_unique<ChildProcess>(std::vector<std::string>{}, [file, release, exclusive] {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return 1;
        if (!exclusive) sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return 2;
        if (exclusive) sqlite3_exec(db, "INSERT INTO prefs VALUES('x', 0, 1)", nullptr, nullptr, nullptr);
        std::fprintf(stderr, "holding the lock\n");
        for (int i = 0; i < 3000 && !std::filesystem::exists(release); ++i) usleep(10000);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return 0;
    });
    EXPECT_TRUE(locker->waitForOutput("holding the lock", 10));
    return locker;
}

// Plays the game on `dir` while another process holds its store, frees the
// store mid-play and stops the game as a window close does: the kept writes
// must then be saved.
void playWhileTheStoreIsFreed(const TempDir& dir, bool exclusive) {
    auto locker = lockStore(dir.path() / "prefs.db", dir.path() / "release", exclusive);
    ChildProcess child(game(dir, {"--frames", kForever}));
    ASSERT_TRUE(child.waitForOutput("is locked by another process", 30)) << child.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::ofstream(dir.path() / "release") << "go";
    EXPECT_EQ(locker->wait(10), 0);
    ASSERT_TRUE(child.waitForOutput("is free again", 10)) << child.output();
    child.signal(SIGTERM);
    ASSERT_EQ(child.wait(30), 0) << child.output();
}

TEST(LockedStore, TheGamePlaysOnAndSavesEverythingOnceTheLockGoes) {
    // What a first run of this length writes, on a free store.
    TempDir free;
    {
        ChildProcess child(game(free, {"--frames", "300"}));
        ASSERT_EQ(child.wait(60), 0) << child.output();
    }
    const auto expected = storedKeys(free.path() / "prefs.db");
    ASSERT_FALSE(expected.empty());

    // Locked throughout: the frames still run and the game ends by itself,
    // saying what it could not save.
    {
        TempDir dir;
        auto locker = lockStore(dir.path() / "prefs.db", dir.path() / "release");
        ChildProcess child(game(dir, {"--frames", "300"}));
        const auto status = child.wait(30);
        ASSERT_TRUE(status) << child.output();
        EXPECT_EQ(*status, 0);
        EXPECT_NE(child.output().find("is locked by another process"), std::string::npos);
        EXPECT_NE(child.output().find("could not be saved"), std::string::npos);
        std::ofstream(dir.path() / "release") << "go";
        EXPECT_EQ(locker->wait(10), 0);
    }

    // Locked at the start, freed while it plays: everything lands.
    TempDir dir;
    playWhileTheStoreIsFreed(dir, false);
    if (HasFatalFailure()) return;
    const auto stored = storedKeys(dir.path() / "prefs.db");
    for (const auto& key : expected) EXPECT_TRUE(stored.count(key)) << key;
    EXPECT_EQ(storedKeys(dir.path() / "prefs.db", kQuitFlag).size(), 1u);
}

TEST(Quitting, ATimeRequestInFlightDoesNotHoldItUp) {
    testsupport::SilentListener silent;
    ASSERT_GT(silent.port(), 0);
    TempDir dir;
    std::ofstream(dir.path() / "settings.json")
        << R"({"http": {"backend": "network"}, "time": {"host": ")" << silent.host() << R"(", "timeoutSeconds": 120}})";
    ChildProcess child(game(dir, {"--frames", kForever}));
    for (int i = 0; i < 1000 && silent.accepted() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(silent.accepted(), 1) << child.output();
    const auto started = std::chrono::steady_clock::now();
    child.signal(SIGTERM);
    const auto status = child.wait(30);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << child.output();
}

// Each row: a board_shot command line and how the tool answers it.
TEST(BoardShot, BadArgumentsAndFilesAreClearErrors) {
    TempDir dir;
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string level;
    {
        std::ifstream in(std::filesystem::path(BUBBLE_SOURCE_DIR) / "resources/Data/level/Level_1.txt", std::ios::binary);
        level.assign(std::istreambuf_iterator<char>(in), {});
        if (level.rfind("\xEF\xBB\xBF", 0) == 0) level.erase(0, 3);
        ASSERT_FALSE(level.empty());
    }
    std::ofstream(dir.path() / "bom.txt", std::ios::binary) << "\xEF\xBB\xBF" << level;
    using Row = Answer;
    const Row rows[] = {
        {{"1", "90"}, 0, "shot 1:"},
        {{"1", "--rotation", "-1", "90"}, 0, "shot 1:"},
        {{(dir.path() / "bom.txt").string(), "90"}, 0, "shot 1:"},
        {{"2147483648"}, 2, "past the last possible id"},
        {{"99999999999999999999"}, 2, "past the last possible id"},
        {{fifo.string()}, 2, "is not a regular file"},
        {{dir.path().string()}, 2, "is not a regular file"},
        {{(dir.path() / "absent.txt").string()}, 2, "does not exist"},
        {{"1", "--seed", "-1"}, 2, "--seed takes"},
        {{"1", "--seed", "3x"}, 2, "--seed takes"},
        {{"1", "--rotation", "5"}, 2, "--rotation takes"},
        {{"1", "--rotation", "-2"}, 2, "--rotation takes"},
        {{"1", "--from", "1,nan"}, 2, "--from takes"},
        {{"1", "0"}, 2, "not between 0 and 180"},
        {{"1", "180"}, 2, "not between 0 and 180"},
        {{"1", "-45:A"}, 2, "not between 0 and 180"},
        {{"1", "90abc"}, 2, "not between 0 and 180"},
        {{"1", "--seed"}, 2, "needs a value"},
    };
    for (const Row& row : rows) expectAnswer({testsupport::boardShotExecutable()}, row);
}

// ---- hostile files, limits, clocks and signals

// Each row: a data-folder file replaced by something that is not a regular
// file; the run ends by itself within 5 s and says what it refused.
TEST(SpecialFiles, AFifoOrDeviceInPlaceOfADataFileIsRefused) {
    const struct {
        const char* file;
        bool fifo;  // else a link to /dev/zero
        const char* said;
    } rows[] = {
        {"settings.json", true, "not a regular file"},
        {"settings.json", false, "not a regular file"},
        {"device-id", true, "not a regular file"},
        {"device-id", false, "not a regular file"},
        {"game.log", true, "cannot write the log file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.file) + (row.fifo ? " as a FIFO" : " as /dev/zero"));
        TempDir dir;
        const auto path = dir.path() / row.file;
        if (row.fifo) ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else std::filesystem::create_symlink("/dev/zero", path);
        const auto started = std::chrono::steady_clock::now();
        ChildProcess child(game(dir, {"--frames", "30"}));
        const auto status = child.wait(5);
        ASSERT_TRUE(status) << "still running after 5 s\n" << child.output();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(*status, 0) << child.output();
        EXPECT_NE(child.output().find(row.said), std::string::npos) << child.output();
    }
}

// A file-size limit of 4 KiB: two runs end normally, not by SIGXFSZ.
TEST(SpecialFiles, AFileSizeLimitIsAFailedWriteNotADeath) {
    TempDir dir;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ChildProcess child(game(dir, {"--frames", "120"}), [] {
            const rlimit limit{4096, 4096};
            return setrlimit(RLIMIT_FSIZE, &limit);
        });
        const auto status = child.wait(60);
        ASSERT_TRUE(status) << child.output();
        EXPECT_EQ(*status, 0) << child.output();
    }
}

// Each row: the manual clock's start from the command line, past 2038 too.
TEST(CommandLine, TheHeadlessClockStartsWhereItIsTold) {
    const Answer rows[] = {
        {{"--clock", "2039-06-01", "--frames", "120"}, 0, ""},
        {{"--clock", "2040-02-29T23:59:30", "--frames", "120"}, 0, ""},
        {{"--clock", "1000000000000", "--frames", "120"}, 0, ""},
        {{"--clock", "0", "--frames", "3"}, 0, ""},
        {{"--clock", "2039-02-29", "--frames", "3"}, 2, "usage:"},
        {{"--clock", "2039-13-01", "--frames", "3"}, 2, "usage:"},
        {{"--clock", "2039-06-01T24:00:00", "--frames", "3"}, 2, "usage:"},
        {{"--clock", "2039-06-01 10:00:00", "--frames", "3"}, 2, "usage:"},
        {{"--clock", "-1", "--frames", "3"}, 2, "usage:"},
        {{"--clock", "1e12", "--frames", "3"}, 2, "usage:"},
        {{"--clock", "", "--frames", "3"}, 2, "usage:"},
    };
    for (const Answer& row : rows) {
        TempDir dir;
        expectAnswer(game(dir, {}), row);
    }
    // A day key of the day the clock was told: the first-run sign-in day.
    TempDir dir;
    expectAnswer(game(dir, {}), {{"--clock", "2039-06-01T12:00:00", "--frames", "300"}, 0, ""});
    EXPECT_FALSE(storedKeys(dir.path() / "prefs.db", "key LIKE '%20390601%'").empty());
    // Only the headless clock can be set.
    ChildProcess child({testsupport::gameExecutable(), "--clock", "2039-06-01", "--frames", "1"});
    EXPECT_EQ(child.wait(30), 2);
    EXPECT_NE(child.output().find("needs --headless"), std::string::npos) << child.output();
}

TEST(CommandLine, HelpNamesEveryOption) {
    ChildProcess child({testsupport::gameExecutable(), "--help"});
    ASSERT_EQ(child.wait(30), 0);
    std::string readme;
    {
        std::ifstream in(std::filesystem::path(BUBBLE_SOURCE_DIR) / "README.md");
        readme.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const char* option : {"--headless", "--clock", "--frames", "--seconds", "--data-dir", "--screenshot",
                               "--window", "--verbose", "--level", "--tap", "--back", "--open-window", "--open-panel",
                               "--demo-scene", "--demo-panels"}) {
        EXPECT_NE(child.output().find(option), std::string::npos) << option;
        EXPECT_NE(readme.find(std::string("`") + option), std::string::npos) << option << " in README.md";
    }
}

// Each row: a stop signal a given time after the start; the run ends as a
// window close does, and the store is a sound database with what it got to.
TEST(Quitting, AStopAtAnyMomentLeavesASoundStore) {
    for (int ms : {30, 50, 80, 150, 400}) {
        SCOPED_TRACE(std::to_string(ms) + " ms");
        TempDir dir;
        ChildProcess child(game(dir, {"--frames", kForever}));
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        child.signal(SIGTERM);
        const auto status = child.wait(30);
        ASSERT_TRUE(status);
        const auto db = dir.path() / "prefs.db";
        // Only a stop while the program is still being loaded, before any of
        // its code runs, ends it by the signal; it has then written nothing.
        if (!std::filesystem::exists(db)) {
            EXPECT_TRUE(*status == 0 || *status == 128 + SIGTERM) << *status;
            continue;
        }
        EXPECT_EQ(*status, 0) << child.output();
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        std::string check;
        sqlite3_exec(
            handle, "PRAGMA quick_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &check, nullptr);
        sqlite3_close(handle);
        EXPECT_EQ(check, "ok");
        // A run stopped once it had begun writing kept the quit hook's flag.
        if (!storedKeys(db).empty()) {
            EXPECT_EQ(storedKeys(db, kQuitFlag).size(), 1u);
        }
    }
}

// A data folder the game cannot write: it says so and plays on in memory.
TEST(ReadOnlyData, AFolderWhereTheLockCannotBeMadePlaysOnInMemory) {
    TempDir dir;
    // What stands where the lock file would go is a folder: the lock cannot be
    // made, as in a read-only folder (which root would write regardless).
    std::filesystem::create_directory(dir.path() / "instance.lock");
    std::filesystem::create_directory(dir.path() / "prefs.db");
    ChildProcess child(game(dir, {"--frames", "60"}));
    const auto status = child.wait(30);
    ASSERT_TRUE(status) << child.output();
    EXPECT_EQ(*status, 0) << child.output();
    EXPECT_NE(child.output().find("is not writable"), std::string::npos) << child.output();
    EXPECT_EQ(child.output().find("already running"), std::string::npos) << child.output();
    if (geteuid() != 0) {
        TempDir ro;
        ASSERT_EQ(chmod(ro.path().c_str(), 0555), 0);
        ChildProcess second(game(ro, {"--frames", "60"}));
        const auto again = second.wait(30);
        chmod(ro.path().c_str(), 0755);
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, 0) << second.output();
        EXPECT_NE(second.output().find("is not writable"), std::string::npos) << second.output();
    }
}

TEST(LockedStore, AnExclusiveLockForTheWholeRunIsToldThePlayer) {
    {
        TempDir dir;
        auto locker = lockStore(dir.path() / "prefs.db", dir.path() / "release", true);
        ChildProcess child(game(dir, {"--frames", "120"}));
        const auto status = child.wait(30);
        ASSERT_TRUE(status) << child.output();
        EXPECT_EQ(*status, 0);
        EXPECT_NE(child.output().find("this session's progress could not be saved"), std::string::npos)
            << child.output();
        std::ofstream(dir.path() / "release") << "go";
        EXPECT_EQ(locker->wait(10), 0);
    }
    // Freed while it plays: the session's writes land.
    TempDir dir;
    playWhileTheStoreIsFreed(dir, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(storedKeys(dir.path() / "prefs.db", kQuitFlag).size(), 1u);
    EXPECT_GT(storedKeys(dir.path() / "prefs.db").size(), 10u);
}

// Each row: a board_shot run that prints an error ends with a failure.
TEST(BoardShot, AnErrorInAShotIsAFailure) {
    const Answer rows[] = {
        {{"1", "90:NOSUCHKEY"}, 1, "no bubble kind \"NOSUCHKEY\""},
        {{"1", "--from", "100000,100000", "90"}, 2, "is off the board"},
        {{"1", "--from", "0,-100000", "90"}, 2, "is off the board"},
        {{"1", "90:A"}, 0, "shot 1:"},
    };
    for (const Answer& row : rows) expectAnswer({testsupport::boardShotExecutable()}, row);
}

}  // namespace
