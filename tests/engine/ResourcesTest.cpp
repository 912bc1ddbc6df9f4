/*
 * Checks how resource lookup, settings, random numbers and the clock behave on good and bad input.
 * The file-based tests write files into a TempDir with writeFile, build the object under test over
 * them, and read values back. Where bad input is expected, a LogRecorder is created before the
 * call that may log, so that both the returned value and the report can be checked. The random and
 * clock tests touch no files and work from fixed seeds or a hand-set time, so their results repeat
 * from run to run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "tests/support/GameFixture.h"

namespace {

using testsupport::TempDir;

// Makes the parent directories first, because an output stream does not create them and would fail
// to open without a word. The stream is a temporary that closes at the end of its statement, so
// the text is on disk before the code under test reads it.
void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST(Resources, FindsByPathWithOrWithoutExtension) {
    TempDir dir;
    writeFile(dir.path() / "Data" / "level" / "Level_7.json", "{\"BallNumber\": 30}");
    writeFile(dir.path() / "Data" / "Audio.txt", "\xEF\xBB\xBFline1\nline2\n");
    engine::Resources r(dir.path());
    auto json = r.loadJson("Data/level/Level_7");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["BallNumber"], 30);
    EXPECT_EQ(r.loadText("Data/Audio").value(), "line1\nline2\n");  // the byte-order mark is dropped
    EXPECT_TRUE(r.exists("Data/level/Level_7.json"));
}

TEST(Resources, RefusesPathsThatLeaveTheRoot) {
    TempDir dir;
    writeFile(dir.path() / "res" / "ok.txt", "ok");
    writeFile(dir.path() / "secret.txt", "secret");
    // The link itself lies under the root and only its target lies outside, so a check of the
    // path's text alone would let it through.
    std::filesystem::create_symlink(dir.path() / "secret.txt", dir.path() / "res" / "link.txt");
    engine::Resources r(dir.path() / "res");
    engine::LogRecorder log;
    // Three of these lead to a file that exists once the extension is filled in: from res, both
    // "../secret" and "Data/../../secret.txt" arrive at secret.txt in the directory above, and
    // "link" arrives there through the symlink. An empty result for them therefore comes from the
    // refusal, not from a missing file.
    for (const char* bad : {"../secret", "/etc/passwd", "Data/../../secret.txt", "link"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(r.loadText(bad));
    }
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "refused"));
    // Shows that the refusals above did not come from a loader that turns everything away.
    EXPECT_TRUE(r.loadText("ok"));
}

TEST(Resources, BrokenJsonIsReportedNotThrown) {
    TempDir dir;
    writeFile(dir.path() / "bad.json", "{\"a\": ");
    engine::Resources r(dir.path());
    engine::LogRecorder log;
    EXPECT_FALSE(r.loadJson("bad"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "not valid JSON"));
}

TEST(Settings, DottedKeysDefaultsAndABrokenFile) {
    TempDir dir;
    writeFile(dir.path() / "good.json", R"({"time": {"host": "time.example", "timeout": 5}})");
    writeFile(dir.path() / "bad.json", "{oops");
    engine::Settings s;
    engine::LogRecorder log;
    s.loadFile(dir.path() / "good.json");
    s.loadFile(dir.path() / "bad.json");
    s.loadFile(dir.path() / "absent.json");
    EXPECT_EQ(s.getString("time.host"), "time.example");
    EXPECT_EQ(s.getInt("time.timeout"), 5);
    // The key exists but holds a string, so reading it as an integer gives the caller's fallback.
    EXPECT_EQ(s.getInt("time.host", -1), -1);
    EXPECT_TRUE(s.getBool("missing.flag", true));
    // Of the three loads, just bad.json adds an Error. The absent file does not count as one, and
    // neither does the read of a string as an integer.
    EXPECT_EQ(log.count(engine::LogKind::Error), 1u);
    s.set("ads.banner.unit", "unit-1");
    EXPECT_EQ(s.getString("ads.banner.unit"), "unit-1");
}

// Each row: a hostile settings file, the key read, and what is read and logged.
TEST(Settings, HostileValuesReadAsTheirDefaultsAndAreLogged) {
    // Builds an object with a valid rate of 30 and a "deep" member of the wanted depth. For
    // example, nested('{', '}', 1) gives {"platform": {"frameRate": 30}, "deep": {}}.
    const auto nested = [](char open, char close, int depth) {
        return "{\"platform\": {\"frameRate\": 30}, \"deep\": " + std::string(depth, open) + std::string(depth, close) + "}";
    };
    struct Row {
        const char* name;
        std::string file;
        const char* key;
        // A value outside min to max is replaced by the fallback, not clamped: a million with a
        // max of 1000 reads as 60, not 1000.
        int fallback, min, max;
        int expected;
        // The comma that ends a text such as "is 0," closes the number, so it cannot match a
        // message about 0.5.
        const char* logged;  // empty: nothing logged
    };
    const Row rows[] = {
        {"a valid rate", R"({"platform": {"frameRate": 30}})", "platform.frameRate", 60, 1, 1000, 30, ""},
        {"a whole rate written with a point", R"({"platform": {"frameRate": 30.0}})", "platform.frameRate", 60, 1, 1000, 30, ""},
        {"a rate of 1e300", R"({"platform": {"frameRate": 1e300}})", "platform.frameRate", 60, 1, 1000, 60, "is 1e+300"},
        {"a rate of 0", R"({"platform": {"frameRate": 0}})", "platform.frameRate", 60, 1, 1000, 60, "is 0,"},
        {"a negative rate", R"({"platform": {"frameRate": -30}})", "platform.frameRate", 60, 1, 1000, 60, "is -30,"},
        {"a fractional rate", R"({"platform": {"frameRate": 0.5}})", "platform.frameRate", 60, 1, 1000, 60, "is 0.5,"},
        {"a rate of a million", R"({"platform": {"frameRate": 1000000}})", "platform.frameRate", 60, 1, 1000, 60, "is 1000000,"},
        {"a rate as a string", R"({"platform": {"frameRate": "fast"}})", "platform.frameRate", 60, 1, 1000, 60, "is \"fast\","},
        {"an amount past the int range", R"({"standins": {"ads": {"rewardAmount": 99999999999}}})",
         "standins.ads.rewardAmount", 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1, "is 99999999999,"},
        {"an amount past the unsigned range", R"({"standins": {"ads": {"rewardAmount": 18446744073709551615}}})",
         "standins.ads.rewardAmount", 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1, "is 18446744073709551615,"},
        {"a shallow nesting beside", nested('{', '}', 1), "platform.frameRate", 60, 1, 1000, 30, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        writeFile(dir.path() / "settings.json", row.file);
        engine::Settings s;
        // Each row gets its own directory, settings and recorder, so a warning from one row cannot
        // satisfy the next.
        engine::LogRecorder log;
        s.loadFile(dir.path() / "settings.json");
        EXPECT_EQ(s.getInt(row.key, row.fallback, row.min, row.max), row.expected);
        if (*row.logged) {
            EXPECT_TRUE(log.contains(engine::LogKind::Warning, row.key));
            EXPECT_TRUE(log.contains((dir.path() / "settings.json").string()));
            EXPECT_TRUE(log.contains(row.logged));
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
    // Files nested past the cap, in objects or arrays: refused while read, the
    // earlier file's values kept.
    std::string deepObjects;
    // Every opened object is closed again below, so the text is well-formed JSON and depth is the
    // one reason to refuse it.
    for (int i = 0; i < 10000; ++i) deepObjects += "{\"a\": ";
    deepObjects += "1" + std::string(10000, '}');
    for (const std::string& deep : {nested('[', ']', 10000), deepObjects}) {
        TempDir dir;
        writeFile(dir.path() / "resources.json", R"({"platform": {"frameRate": 30}})");
        writeFile(dir.path() / "settings.json", deep);
        engine::Settings s;
        engine::LogRecorder log;
        s.loadFile(dir.path() / "resources.json");
        s.loadFile(dir.path() / "settings.json");
        EXPECT_EQ(s.getInt("platform.frameRate", 60, 1, 1000), 30);
        // The array file also carries a rate of 30, so the rate alone could not show whether it
        // was merged. The missing "deep" key does.
        EXPECT_FALSE(s.has("deep"));
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "nests deeper than 64"));
    }
    // A long value is shown cut to 80 characters.
    TempDir dir;
    writeFile(dir.path() / "settings.json", "{\"time\": {\"host\": [\"" + std::string(500, 'x') + "\"]}}");
    engine::Settings s;
    engine::LogRecorder log;
    s.loadFile(dir.path() / "settings.json");
    EXPECT_EQ(s.getString("time.host", "fallback"), "fallback");
    ASSERT_EQ(log.lines().size(), 1u);
    // The limit counts the dots: two characters for the bracket and quote, 75 of x and three dots
    // make 80.
    EXPECT_NE(log.lines()[0].text.find("[\"" + std::string(75, 'x') + "..."), std::string::npos);
    EXPECT_EQ(log.lines()[0].text.find(std::string(81, 'x')), std::string::npos);
}

TEST(Settings, TheEngineRunsAtTheDefaultRateOnAHostileOne) {
    TempDir dir;
    writeFile(dir.path() / "settings.json", R"({"platform": {"frameRate": 0}})");
    // Created before the engine, because the rate is read without any frame being stepped and the
    // warning would otherwise be missed.
    engine::LogRecorder log;
    engine::Engine game(testsupport::headlessConfig(dir.path()));
    EXPECT_EQ(game.platform().targetFrameRate, 60);
    EXPECT_TRUE(log.contains(engine::LogKind::Warning, "platform.frameRate"));
}

TEST(Random, RangesAreHalfOpenOrInclusiveAsAsked) {
    engine::Random r(7);
    bool sawTop = false;
    // Enough draws that a range including 10 is sure in practice to produce it; the fixed seed
    // makes the outcome the same on every run.
    for (int i = 0; i < 2000; ++i) {
        const int a = r.range(0, 3);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 3);
        const int b = r.rangeInclusive(1, 10);
        EXPECT_GE(b, 1);
        EXPECT_LE(b, 10);
        sawTop |= b == 10;
    }
    EXPECT_TRUE(sawTop);
    // An empty half-open range gives back its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
    // Two generators with the same seed must give the same sequence, which is what makes a seeded
    // run repeatable.
    engine::Random x(99), y(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(x.range(0, 1000), y.range(0, 1000));
}

TEST(Clock, LocalDatesFollowTheInjectedZone) {
    engine::ManualClock c(1767225600.0 - 3600);  // 2025-12-31 23:00 UTC
    // Eight hours past 23:00 is 07:00 on the next day, so day, month and year all roll over.
    c.setZone(std::make_shared<engine::FixedTimeZone>(8 * 3600));
    EXPECT_EQ(c.formatLocal(c.utcNow(), "yyyyMMdd"), "20260101");
    EXPECT_EQ(c.formatLocal(c.utcNow(), "yyyy-MM-dd HH:mm:ss"), "2026-01-01 07:00:00");
    // Five hours before 23:00 is 18:00, still on the 31st. The new zone applies to the same
    // instant; the clock itself has not moved.
    c.setZone(std::make_shared<engine::FixedTimeZone>(-5 * 3600));
    EXPECT_EQ(c.formatLocal(c.utcNow(), "yyyyMMdd"), "20251231");
    const auto local = c.localNow();
    // Going to local time and back under the same zone must return the starting instant.
    EXPECT_EQ(c.fromLocal(local), c.unixSeconds());
    // A single pattern letter prints the number without padding, whereas the doubled letters above
    // pad to two digits.
    EXPECT_EQ(engine::Clock::format(engine::CivilTime{2026, 3, 5, 7, 8, 9}, "M_d H:m:s"), "3_5 7:8:9");
}

}  // namespace
