// The level tutorial drawn headless: level 1's big guide panel, level 3's
// small panel with the finger over the swap control, level 14's fingers over
// its charged buckets, and the girl's sweat drop at five shots left. The
// pictures are written to $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include "core/LevelManager.h"
#include "engine/render/RenderSystem.h"
#include "level/GameGuide.h"
#include "level/PassLevel.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

class GuideScreenshotTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        withTutorial = true;
        render = engine::RenderSystem::installHeadless(eng());
        ASSERT_NE(render, nullptr);
    }
    void playAs(int level) {
        playLevel(101, level);
        run(0.8);  // the panels have slid in
    }
    void shootAndCheck(const std::string& file) { ASSERT_TRUE(shoot(*render, file).has_value()) << file; }
    engine::RenderSystem* render = nullptr;
};

TEST_F(GuideScreenshotTest, TheGuidePanelsHintsAndTheSweatDrop) {
    playAs(1);
    shootAndCheck("guide_1_level1_big_panel.png");
    playAs(3);
    ASSERT_TRUE(GameGuide::Instance->shouzhi->activeSelf());
    shootAndCheck("guide_2_level3_small_panel_and_finger.png");
    playAs(14);
    shootAndCheck("guide_3_level14_bucket_fingers.png");
    playAs(7);
    level().iBubbleCount = 5;
    PassLevel::action->Liuhan();
    run(0.3);
    ASSERT_TRUE(PassLevel::action->_hanObj);
    shootAndCheck("guide_4_sweat_drop.png");
}

}  // namespace
}  // namespace leveltest
