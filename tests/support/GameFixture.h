#pragma once
// A fresh headless engine for every test, on a manual clock, with a store in
// memory (or in a temporary folder) and every game singleton dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Engine.h"

namespace testsupport {

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

engine::EngineConfig headlessConfig(const std::filesystem::path& dataDir = {});

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Rebuilds the engine (same data folder), as a restart of the game would.
    void restart();

    engine::Engine& eng() { return *engine_; }
    engine::ManualClock& clock() { return *engine_->manualClock(); }
    // Where screenshot tests write their pictures: $BUBBLE_SCREENSHOT_DIR when
    // set, to look at them; else a temporary folder that goes with the test.
    std::filesystem::path screenshotDir();

    std::filesystem::path dataDir_;  // empty: in-memory store
    std::unique_ptr<engine::Engine> engine_;

private:
    std::optional<TempDir> screenshotTemp_;
};

}  // namespace testsupport
