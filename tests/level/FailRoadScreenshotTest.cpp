// The out-of-shots offer, the fail banner, the fail panel with two stars and
// the older fail window drawn headless. The pictures are written to
// $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "level/LosePanel.h"
#include "level/LoseUI.h"
#include "level/NowBuyBubbleUIPanel.h"
#include "level/TipFailPanel.h"
#include "presentation/windows/UIManager.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

class FailRoadScreenshotTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        render = engine::RenderSystem::installHeadless(eng());
        ASSERT_NE(render, nullptr);
    }
    engine::RenderSystem* render = nullptr;
};

TEST_F(FailRoadScreenshotTest, TheOfferTheBannerTheFailPanelWithTwoStarsAndTheOlderWindow) {
    setGold(20);
    playLevel();
    shootLast();
    ASSERT_TRUE(eng().runUntil([] { return bool(NowBuyBubbleUIPanel::panel); }, 10.0, kFrame));
    run(0.5);
    ASSERT_TRUE(shoot(*render, "fail_1_offer.png").has_value());

    level().iNowStar = 2;
    level().iNowScore = 2480;
    NowBuyBubbleUIPanel::panel->OnCloseButton();
    ASSERT_TRUE(eng().runUntil([] { return bool(TipFailPanel::panel); }, 1.0, kFrame));
    run(0.4);
    ASSERT_TRUE(shoot(*render, "fail_2_banner.png").has_value());

    ASSERT_TRUE(eng().runUntil([] { return bool(LosePanel::panel); }, 2.0, kFrame));
    run(1.6);
    const auto lose = shoot(*render, "fail_3_fail_panel_two_stars.png");
    ASSERT_TRUE(lose.has_value());
    // Stars at the panel's (-220, 120), (0, 160) and (220, 120): two of gold, the third an empty socket.
    EXPECT_TRUE(goldNear(*lose, 540 - 220, 960 - 120));
    EXPECT_TRUE(goldNear(*lose, 540, 960 - 160));
    EXPECT_FALSE(goldNear(*lose, 540 + 220, 960 - 120));

    UI::Instance().ClearUI();
    eng().destroy(&LosePanel::panel->node());
    step();
    UIManager::Instance().OpenUI(EnumUIType::LoseUI);
    run(1.8);
    ASSERT_TRUE(LoseUI::action);
    ASSERT_TRUE(shoot(*render, "fail_4_older_fail_window.png").has_value());
}

}  // namespace
}  // namespace leveltest
