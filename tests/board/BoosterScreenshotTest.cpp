// The boosters' looks drawn headless: the dimmed board of a magic elf in
// play, the buckets (one full and lit, one half charged) with the three
// booster buttons and their counts, and the bucket purchase. The pictures are
// written to $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "engine/render/RenderSystem.h"
#include "level/GameGuide.h"
#include "level/MuTong.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

class BoosterScreenshotTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        render = engine::RenderSystem::installHeadless(eng());
        ASSERT_NE(render, nullptr);
        if (!PayManager::action) eng().createNode("PayManager")->addComponent<PayManager>();
        if (!BaseUIAnimation::action) eng().createNode("BaseUIAnimation")->addComponent<BaseUIAnimation>();
        DataManager& data = DataManager::Instance();
        data.dDataLanguage = data.LoadData("Language");
        data.dDataSystemConfig = data.LoadData("SystemConfig");
        for (int id = 0; id <= 6; ++id) data.SaveUserDate("DB_Skill_Count_" + std::to_string(id), id == 5 ? 0 : id);
        for (int id = 0; id <= 6; ++id) data.SaveUserDate("DB_SkillOpen_" + std::to_string(id), 1);
        data.SaveUserDate("DB_GOLD", 120);
        loadLevel(101);
        LevelManager& level = LevelManager::Instance();
        level.G1 = level.G2 = level.G4 = 1;
        ASSERT_TRUE(runUntilReady());
        layOut("A B C D E A B C D E A\n"
               " B C D E A B C D E A\n"
               "C D E A B C D E A B C\n");
    }
    void TearDown() override {
        DataManager::Instance().byaping = false;
        GameSceneTest::TearDown();
    }
    // The mean brightness of a patch of the picture.
    static int brightness(const engine::PixelImage& p, int x0, int y0) {
        long sum = 0;
        for (int y = y0; y < y0 + 20; ++y)
            for (int x = x0; x < x0 + 20; ++x) sum += p.red(x, y) + p.green(x, y) + p.blue(x, y);
        return static_cast<int>(sum / (20 * 20 * 3));
    }
    engine::RenderSystem* render = nullptr;
};

TEST_F(BoosterScreenshotTest, TheDimmedBoardTheBucketsAndTheButtons) {
    GameGuide* guide = GameGuide::Instance.get();
    MuTong& full = *guide->MT2.get();
    MuTong& half = *guide->MT1.get();
    full.AddSkill();
    for (int i = 0; i < 4; ++i) half.AddScore();
    eng().runFor(2.2, kFrame);  // the sparkles are gone
    auto normal = shoot(*render, "boosters_1_buckets_and_buttons.png");
    ASSERT_TRUE(normal.has_value());

    spawner().useSkill3_in();  // a magic elf
    eng().runFor(0.2, kFrame);
    tap(aimPoint(100));
    eng().runFor(0.05, kFrame);
    auto dimmed = shoot(*render, "boosters_2_dimmed_board.png");
    ASSERT_TRUE(dimmed.has_value());
    // An empty patch of the background, left of the middle below the board.
    EXPECT_LT(brightness(*dimmed, 120, 1100) * 2, brightness(*normal, 120, 1100) + 10);

    ASSERT_TRUE(runUntilReady());
    spawner().buyskillGang = &guide->MT4->node();
    GameUI::action->iGangType = 4;
    UI::Instance().OpenPanel(UIPanelType::BuyGangUI);
    eng().runFor(0.5, kFrame);
    ASSERT_TRUE(shoot(*render, "boosters_3_bucket_purchase.png").has_value());
}

}  // namespace
}  // namespace boardtest
