// The desktop's own pieces: one copy of the game to a data folder, the
// window's size on the desktop, and the log file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sstream>

#include "engine/InstanceLock.h"
#include "engine/Log.h"
#include "engine/Window.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

TEST(InstanceLockTest, ASecondCopyOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    testsupport::TempDir dir;
    const auto folder = dir.path() / "data";  // made by the lock
    {
        auto first = InstanceLock::acquire(folder);
        ASSERT_TRUE(first.has_value());
        EXPECT_FALSE(InstanceLock::acquire(folder).has_value()) << "the same folder";
        testsupport::TempDir other;
        EXPECT_TRUE(InstanceLock::acquire(other.path()).has_value()) << "another folder";
        // The refused copy left the folder as it was: only the lock file is there.
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            ++files;
            EXPECT_EQ(entry.path().filename(), InstanceLock::kFileName);
        }
        EXPECT_EQ(files, 1);
    }
    EXPECT_TRUE(InstanceLock::acquire(folder).has_value()) << "the first copy has ended";
}

TEST(InstanceLockTest, AFolderThatCannotBeMadeIsReportedNotLocked) {
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "file") << "x";
    LogRecorder log;
    EXPECT_FALSE(InstanceLock::acquire(dir.path() / "file" / "data").has_value());
    EXPECT_TRUE(log.contains(LogKind::Error, "lock file"));
}

TEST(WindowSizeTest, TheLargestPortraitWindowThatFitsTheDesktop) {
    struct Case {
        int desktopW, desktopH, width, height;
    } cases[] = {
        {1920, 1080, 585, 1040},   // a landscape desktop: its height rules
        {1080, 1920, 1057, 1879},  // a portrait one, less the title bar
        {800, 2560, 799, 1420},    // narrow and tall: its width rules
        {100, 100, 90, 160},       // tiny: the smallest window still
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        fitPortrait(c.desktopW, c.desktopH, w, h);
        EXPECT_EQ(w, c.width) << c.desktopW << "x" << c.desktopH;
        EXPECT_EQ(h, c.height) << c.desktopW << "x" << c.desktopH;
        EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 0.002);
    }
}

TEST(LogFileTest, EveryLineReachesTheFileWhateverTheConsoleShows) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "game.log";
    {
        LogFile log(file);
        ASSERT_TRUE(log.open());
        Log::info("sName=Audio");
        Log::warning("a warning");
    }
    Log::info("after the file closed");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[log] sName=Audio\n[warning] a warning\n");
}

}  // namespace

TEST(DesktopMessageTest, NoMessageBoxWhereNoDisplayIsThere) {
    // A message box on a missing display would fail or wait for a click nobody can give.
    const struct {
        const char* driver;
        const char* display;
        bool present;
    } cases[] = {
        {"dummy", ":0", false},
        {"offscreen", ":0", false},
        {nullptr, nullptr, false},
        {nullptr, "", false},
        {nullptr, ":99", true},
    };
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto driver = keep("SDL_VIDEODRIVER"), display = keep("DISPLAY"), wayland = keep("WAYLAND_DISPLAY");
    auto set = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    unsetenv("WAYLAND_DISPLAY");
    for (const auto& c : cases) {
        set("SDL_VIDEODRIVER", c.driver);
        set("DISPLAY", c.display);
        EXPECT_EQ(engine::desktopDisplayPresent(), c.present) << (c.driver ? c.driver : "-") << " "
                                                               << (c.display ? c.display : "-");
        if (!c.present) {
            EXPECT_FALSE(engine::showDesktopMessage("t", "no display"));
        }
    }
    set("SDL_VIDEODRIVER", driver ? driver->c_str() : nullptr);
    set("DISPLAY", display ? display->c_str() : nullptr);
    set("WAYLAND_DISPLAY", wayland ? wayland->c_str() : nullptr);
}
