// The board's turns drawn headless: a spider's silk on its way and the webs
// it leaves, a boss level with its figure, and the background tinted while
// the locust boss acts. The pictures are written to $BUBBLE_SCREENSHOT_DIR
// when set, to look at.
#include <gtest/gtest.h>

#include "board/rules/BoardText.h"
#include "board/RemoveController.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/board/BossTestSupport.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

class TurnsScreenshotTest : public GameSceneTest {
protected:
    // The average brightness of the picture's middle.
    static float middleBrightness(const engine::PixelImage& p) {
        double sum = 0;
        int n = 0;
        for (int y = p.height / 3; y < 2 * p.height / 3; y += 7)
            for (int x = p.width / 4; x < 3 * p.width / 4; x += 7) {
                sum += (p.red(x, y) + p.green(x, y) + p.blue(x, y)) / 3.0;
                ++n;
            }
        return static_cast<float>(sum / n);
    }
};

TEST_F(TurnsScreenshotTest, SpiderSilkAndWebs) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    loadLevel(101);
    ASSERT_TRUE(runUntilReady());
    layOut(
        "A B C D E A B C D E A\n"
        " B C D E A B C D E A\n"
        "C D E GR B C D E A B C\n"
        " D E A B C D E GR B C\n");
    camera().MoveLevelUp();
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    RemoveController::Instance->shootIndex = 3;
    DataManager::Instance().bPlayzhizhuOne = true;
    RemoveController::Instance->Playzhizhu();
    eng().runFor(0.12, kFrame);
    ASSERT_TRUE(shoot(*render, "turns_1_spider_silk.png").has_value());
    eng().runFor(2.0, kFrame);
    ASSERT_TRUE(shoot(*render, "turns_2_spider_webs.png").has_value());
}

TEST_F(TurnsScreenshotTest, BossLevelWithItsFigureAndTheTintedTurn) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    loadLevel(80001);
    ASSERT_TRUE(runUntilReady());
    RecordingUI* ui = recordDisplay(eng());
    // A background behind the board, as the game scene has it.
    engine::Node* bg = ui->GameBG.get();
    auto* sprite = bg->getComponent<engine::SpriteRenderer>();
    sprite->setSprite(engine::Sprite::file("Img/game/tip_bg"));
    sprite->size = {14, 26};
    sprite->sortingOrder = -100;
    const engine::Vec3 cam = engine::Camera::main()->node().position();
    bg->setPosition({cam.x, cam.y, 0});
    eng().runFor(1.0, kFrame);
    ASSERT_TRUE(spawner().Bossobj);
    ASSERT_TRUE(shoot(*render, "turns_3_boss_level.png").has_value());

    const auto before = shoot(*render, "turns_4_before_turn.png");
    ASSERT_TRUE(before.has_value());
    LevelManager::Instance().bBossHuang3Change = 2;
    // One shot straight up: the third resolved shot of the level.
    tap(aimPoint(90.0f));
    ASSERT_TRUE(eng().runUntil([&] { return sprite->color().r < 0.5f; }, 5.0, kFrame));
    eng().runFor(0.5, kFrame);
    const auto tinted = shoot(*render, "turns_5_locust_turn_tinted.png");
    ASSERT_TRUE(tinted.has_value());
    EXPECT_LT(middleBrightness(*tinted), middleBrightness(*before));
    ASSERT_TRUE(eng().runUntil([&] { return !RemoveController::Instance->bBoss3Change; }, 5.0, kFrame));
    ASSERT_TRUE(shoot(*render, "turns_6_after_turn.png").has_value());
}

}  // namespace
}  // namespace boardtest
