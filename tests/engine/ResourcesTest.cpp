#include <gtest/gtest.h>

#include <fstream>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "tests/support/GameFixture.h"

namespace {

using testsupport::TempDir;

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
    std::filesystem::create_symlink(dir.path() / "secret.txt", dir.path() / "res" / "link.txt");
    engine::Resources r(dir.path() / "res");
    engine::LogRecorder log;
    for (const char* bad : {"../secret", "/etc/passwd", "Data/../../secret.txt", "link"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(r.loadText(bad));
    }
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "refused"));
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
    EXPECT_EQ(s.getInt("time.host", -1), -1);
    EXPECT_TRUE(s.getBool("missing.flag", true));
    EXPECT_EQ(log.count(engine::LogKind::Error), 1u);
    s.set("ads.banner.unit", "unit-1");
    EXPECT_EQ(s.getString("ads.banner.unit"), "unit-1");
}

TEST(Random, RangesAreHalfOpenOrInclusiveAsAsked) {
    engine::Random r(7);
    bool sawTop = false;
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
    EXPECT_EQ(r.range(5, 5), 5);
    engine::Random x(99), y(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(x.range(0, 1000), y.range(0, 1000));
}

TEST(Clock, LocalDatesFollowTheInjectedZone) {
    engine::ManualClock c(1767225600.0 - 3600);  // 2025-12-31 23:00 UTC
    c.setZone(std::make_shared<engine::FixedTimeZone>(8 * 3600));
    EXPECT_EQ(c.formatLocal(c.utcNow(), "yyyyMMdd"), "20260101");
    EXPECT_EQ(c.formatLocal(c.utcNow(), "yyyy-MM-dd HH:mm:ss"), "2026-01-01 07:00:00");
    c.setZone(std::make_shared<engine::FixedTimeZone>(-5 * 3600));
    EXPECT_EQ(c.formatLocal(c.utcNow(), "yyyyMMdd"), "20251231");
    const auto local = c.localNow();
    EXPECT_EQ(c.fromLocal(local), c.unixSeconds());
    EXPECT_EQ(engine::Clock::format(engine::CivilTime{2026, 3, 5, 7, 8, 9}, "M_d H:m:s"), "3_5 7:8:9");
}

}  // namespace
