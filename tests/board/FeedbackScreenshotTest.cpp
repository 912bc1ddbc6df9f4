// The in-level feedback in a real level, drawn headless: the combo banner with
// its count and floating scores over the board and above a bucket. The
// pictures are written to $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "level/GameUI.h"
#include "presentation/BaseUIAnimation.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

using FeedbackScreenshotTest = GameSceneTest;

TEST_F(FeedbackScreenshotTest, TheComboBannerAndFloatingScoresInALevel) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    if (!BaseUIAnimation::action) eng().createNode("BaseUIAnimation")->addComponent<BaseUIAnimation>();
    loadLevel(102);
    ASSERT_TRUE(runUntilReady());
    GameUI* ui = GameUI::action.get();
    ASSERT_NE(ui, nullptr);

    ui->BubbleCombo(7);
    // A removed bubble's score over the board, and a caught one's above a bucket.
    engine::Node* bubble = spawner().BallParent->child(spawner().BallParent->childCount() - 3);
    ui->ShowScore(140, bubble, false, true, 0.1f, false);
    ui->ShowScore(300, eng().find("MT2"), true, true, 0.1f, false);
    step(33);  // 0.55 s: the banner has settled in, the scores have popped and begun to rise
    ASSERT_TRUE(ui->ComboViewObj->activeSelf());
    ASSERT_TRUE(shoot(*render, "combo_and_score_in_level.png").has_value());
}

TEST_F(FeedbackScreenshotTest, ThreeRewardsPopOutOverALevel) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    if (!BaseUIAnimation::action) eng().createNode("BaseUIAnimation")->addComponent<BaseUIAnimation>();
    loadLevel(102);
    ASSERT_TRUE(runUntilReady());
    BaseUIAnimation::action->ShowProp(std::vector<int>{2, 3, 5}, std::vector<int>{500, 20, 200}, nullptr);
    step(63);  // 1.05 s: the third icon has popped in
    ASSERT_TRUE(shoot(*render, "popout_level_three_over_board.png").has_value());
}

}  // namespace
}  // namespace boardtest
