#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/UrlOpener.h"
#include "tests/support/GameFixture.h"

namespace {

class UrlOpenerTest : public testsupport::EngineTest {};

TEST_F(UrlOpenerTest, TakesOnlyMailAndSecureWebLinks) {
    struct Case {
        const char* url;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"mailto:help@example.com?subject=a%20b", true},
        {"https://store.example.com/page?id=1&x=2", true},
        {"http://store.example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS://example.com", false},
        {"mailto:", false},
        {"https:", false},
        {"", false},
        {"https://example.com/\nrm -rf", false},
        {" https://example.com", false},
    };
    engine::UrlOpener& opener = engine::UrlOpener::of(eng());
    std::vector<std::string> launched;
    // Appends each argv element to one flat list, so an extra program name or option would show up
    // as a mismatch with the accepted links.
    opener.setLauncher([&launched](const std::vector<std::string>& argv) {
        launched.insert(launched.end(), argv.begin(), argv.end());
        return true;
    });
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(opener.open(c.url), c.taken);
        if (c.taken) expected.emplace_back(c.url);
    }
    EXPECT_EQ(opener.opened(), expected);
    EXPECT_EQ(launched, expected);  // one argument a link, nothing more
}

TEST_F(UrlOpenerTest, HeadlessRecordsWithoutStartingAnything) {
    engine::UrlOpener& opener = engine::UrlOpener::of(eng());
    // With no launcher set the link is still accepted and recorded; the space and semicolon do not
    // cause a refusal.
    EXPECT_TRUE(opener.open("https://example.com/a b;c"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/a b;c"});
}

TEST_F(UrlOpenerTest, FailedHandlerIsReported) {
    engine::UrlOpener& opener = engine::UrlOpener::of(eng());
    opener.setLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(opener.open("https://example.com"));
}

// The desktop launcher passes the link as one argument, with no shell between:
// a name full of shell syntax reaches the program unchanged.
TEST_F(UrlOpenerTest, DetachedLaunchPassesOneArgumentWithoutAShell) {
    testsupport::TempDir dir;
    const std::filesystem::path odd = dir.path() / "a b;touch pwned&$(x)'\"";
    ASSERT_TRUE(engine::UrlOpener::LaunchDetached({"touch", odd.string()}));
    // The program runs detached, so the file may appear after the call returns; this polls for at
    // most 400 × 5 ms, about 2 s.
    for (int i = 0; i < 400 && !std::filesystem::exists(odd); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    EXPECT_FALSE(engine::UrlOpener::LaunchDetached({"no-such-program-anywhere"}));
    EXPECT_FALSE(engine::UrlOpener::LaunchDetached({}));
}

}  // namespace
