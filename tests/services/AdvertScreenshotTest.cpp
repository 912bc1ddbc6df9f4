// The advert windows drawn headless on the real map: the ladder free and
// waiting, the award window, the partner video offer. The pictures are written
// to $BUBBLE_SCREENSHOT_DIR when set.
#include <optional>
#include <string>

#include "core/DataManager.h"
#include "core/Util.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "presentation/panels/UI.h"
#include "services/AdAwardUI.h"
#include "services/AdManagerss.h"
#include "services/VideoRewardPanel.h"
#include "tests/map/MapSceneFixture.h"

namespace maptest {
namespace {

class AdvertScreenshotTest : public MapSceneTest {
protected:
    // Saves the picture and reads it back, so an unreadable file fails as well as a missing one.
    // The assert leaves only this helper: after a bad picture the test goes on to the next.
    void shoot(engine::RenderSystem* render, const std::string& file) {
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / file));
        const std::optional<engine::PixelImage> picture = engine::readImageFile(screenshotDir() / file);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 1080);
    }
};

TEST_F(AdvertScreenshotTest, TheLadderFreeAndWaitingTheAwardWindowAndThePartnerOffer) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    enterMap();
    run(0.5);
    // Puts the marker on a middle rung, so the picture shows rungs on both sides of the current
    // one.
    storeInt("DB_VideoIndex", 4);
    UI::Instance().OpenPanel(UIPanelType::VideoRewardPanel);
    run(0.8);
    ASSERT_TRUE(VideoRewardPanel::panel);
    EXPECT_TRUE(VideoRewardPanel::panel->bfree);
    shoot(render, "ladder_free.png");
    VideoRewardPanel::panel->OnCloseButton();
    run(0.8);

    // Written while the ladder is closed, so that it opens already waiting. Of the 95 seconds only
    // 0.8 pass before the picture, which leaves the button far from free.
    DataManager::Instance().SaveUserStamp("DB_VideoNextTime", Util::GetNowTime() + 95);
    UI::Instance().OpenPanel(UIPanelType::VideoRewardPanel);
    run(0.8);
    ASSERT_TRUE(VideoRewardPanel::panel);
    EXPECT_FALSE(VideoRewardPanel::panel->bfree);
    shoot(render, "ladder_waiting.png");
    VideoRewardPanel::panel->OnCloseButton();
    run(0.8);

    AdManagerss::action->ShowAdAwardUI(2, 1);
    run(0.8);
    ASSERT_TRUE(AdAwardUI::action);
    shoot(render, "award_booster.png");
    // Both award pictures use the same window, reached through AdAwardUI::action, so the booster's
    // must be closed before the diamonds' is opened.
    AdAwardUI::action->ClickEnterBtn();
    run(0.8);
    AdManagerss::action->ShowAdAwardUI(AdAwardUI::kDiamonds, 3);
    run(0.8);
    shoot(render, "award_diamonds.png");
    AdAwardUI::action->ClickEnterBtn();
    run(0.8);

    // Opened directly, without the map's side button, since only the look of the panel matters
    // here.
    UI::Instance().OpenPanel(UIPanelType::OstrelAdShowPanel);
    run(0.8);
    shoot(render, "partner_offer.png");
}

}  // namespace
}  // namespace maptest
