// A fly level drawn headless: the character in its grid, the character in
// flight with the camera after it, and bubbles dropping at the deadline. The
// pictures are written to $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/BubbleObj.h"
#include "board/FindPath.h"
#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "level/PassLevel.h"
#include "tests/board/FlyBoards.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Rows 0 to `lastFull` of the five colours but the cells given their own key.
std::string colourBoard(int lastFull, const std::vector<std::pair<Cell, std::string>>& cells) {
    static const char* colours[] = {"A", "B", "C", "D", "E"};
    return FlyBoard(lastFull, cells, [](int r, int c) { return colours[(r * 3 + c * 2 + r / 3) % 5]; }, 1);
}

class FlyScreenshotTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        render = engine::RenderSystem::installHeadless(eng());
        ASSERT_NE(render, nullptr);
        loadLevel(33);
        ASSERT_TRUE(runUntilReady());
        ASSERT_TRUE(eng().runUntil([] { return !FindPath::bpath2 && !FindPath::bpath; }, 5.0, kFrame));
    }
    void TearDown() override {
        FindPath::bpath = FindPath::bpath2 = false;
        LevelManager::Instance().bstartbubble = false;
        GameSceneTest::TearDown();
    }
    engine::RenderSystem* render = nullptr;
};

TEST_F(FlyScreenshotTest, TheCharacterItsFlightAndTheDeadline) {
    ASSERT_TRUE(shoot(*render, "fly_1_character.png").has_value());

    // A corridor up column 5 from row 26 to row 8; the character under it.
    std::vector<std::pair<Cell, std::string>> cells{{{27, 5}, "QV"}};
    for (int r = 8; r <= 26; ++r) cells.push_back({{r, 5}, "."});
    RemoveController::bwhileturestart = false;
    layOut(colourBoard(26, cells));
    camera().BubbleFlyObjrow = 27;
    camera().BubbleFlyObjcol = 5;
    camera().MoveLevelUp();
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    RemoveController::bwhileturestart = true;
    ASSERT_TRUE(eng().runUntil([] { return FindPath::bpath2; }, 1.0, kFrame));
    eng().runFor(1.9, kFrame);  // the take-off and most of a second of flight
    EXPECT_TRUE(FindPath::bpath2);
    ASSERT_TRUE(shoot(*render, "fly_2_in_flight.png").has_value());
    ASSERT_TRUE(eng().runUntil([] { return !FindPath::bpath2; }, 5.0, kFrame));

    // The camera climbs past the lower rows: they drop at the deadline.
    LevelManager::Instance().bstartbubble = true;
    engine::Node& cam = engine::Camera::main()->node();
    engine::TweenSystem::of(eng()).kill(&cam);
    engine::TweenSystem::of(eng()).moveY(&cam, cam.position().y + 2.5f, 0.6f).setEase(engine::Ease::Linear);
    eng().runFor(0.45, kFrame);
    ASSERT_TRUE(shoot(*render, "fly_3_deadline.png").has_value());
    EXPECT_GT(spawner().FallParent->childCount(), 0u);
}

}  // namespace
}  // namespace boardtest
