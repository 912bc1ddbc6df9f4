#pragma once
// The real map scene, entered headless on the manual clock after the game's
// start-up, with a player whose seven-day sign-in is over and who has seen
// today's subscription offer, so that only what a test sets up opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/panels/UIPanelType.h"
#include "tests/support/GameFixture.h"

namespace maptest {

constexpr float kFrame = 0.01f;

// A panel that came on top of the stack, and when (seconds after the entry).
struct Opened {
    UIPanelType type;
    double at;
    int level;  // the selected level at that moment
};

// A chapter reward table: chapter 1 with thresholds 10, 20, 30 (coins 220,
// one booster 1, diamonds 12; its levels "1!10"), then the rows in `more`.
std::string RewardTable(const std::string& more = "");

class MapSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the map scene and runs its first frame; the entry clock starts.
    void enterMap();
    // Runs `seconds` of frames, noting every panel that comes on top.
    void run(double seconds);
    double sinceEntry() const;

    void setPlayer(int passed, int page);
    // Stars won in chapter index `page`, three at most a level from its first.
    void setChapterStars(int page, int stars);
    static int storedInt(const std::string& prefixedName);
    static void storeInt(const std::string& prefixedName, int value);

    std::vector<Opened> opened;

private:
    double entryTime_ = 0;
    UIPanelType lastTop_ = UIPanelType::NONE;
};

}  // namespace maptest
