/*
 * Gives each test its own engine and fresh singletons. Setup drops the singletons before building
 * the engine; teardown and restart destroy the engine first, while the singletons it may use still
 * exist. A restart keeps stored data only if dataDir_ names a folder, as an empty one means a
 * store in memory.
 */
#include "tests/support/GameFixture.h"

#include <cstdlib>

#include <random>

#include "core/Singleton.h"

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("bubble-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

engine::EngineConfig headlessConfig(const std::filesystem::path& dataDir) {
    engine::EngineConfig c;
    c.headless = true;
    c.dataDir = dataDir;
    return c;
}

void EngineTest::SetUp() {
    ResetAllSingletonsForTests();
    engine_ = std::make_unique<engine::Engine>(headlessConfig(dataDir_));
}

void EngineTest::TearDown() {
    engine_.reset();
    ResetAllSingletonsForTests();
}

void EngineTest::restart() {
    engine_.reset();
    ResetAllSingletonsForTests();
    engine_ = std::make_unique<engine::Engine>(headlessConfig(dataDir_));
}

std::filesystem::path EngineTest::screenshotDir() {
    // A variable set to an empty text counts as not set.
    if (const char* dir = std::getenv("BUBBLE_SCREENSHOT_DIR"); dir && *dir) {
        std::filesystem::create_directories(dir);
        return dir;
    }
    // Created on first use and then kept, so all pictures of a test share one folder.
    if (!screenshotTemp_) screenshotTemp_.emplace();
    return screenshotTemp_->path();
}

}  // namespace testsupport
