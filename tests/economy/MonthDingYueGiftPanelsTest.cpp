// The subscriber's daily gift panel and its already-taken notice, on the real
// map: the map opens the gift, one tap takes it once and closes the panel, and
// the subscription's purchase opens it too.
#include <gtest/gtest.h>

#include <string>

#include "core/DataManager.h"
#include "core/Keys.h"
#include "core/PurchaseLedger.h"
#include "core/TestScript.h"
#include "economy/MonthDingYueGiftPanels.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "presentation/panels/UI.h"
#include "core/platform/InitAndroid.h"
#include "tests/map/MapSceneFixture.h"

namespace {

using namespace maptest;

// Two stores are read here: gold comes from the user data, while the subscription flag and the
// mark for today's gift are kept in `TestScript`.
class GiftPanelTest : public MapSceneTest {
protected:
    int gold() { return DataManager::Instance().GetUserDataI("DB_GOLD"); }
    TestScript& store() { return TestScript::Instance(); }
};

TEST_F(GiftPanelTest, OneTapTakesTodaysGiftOnceAndCloses) {
    // Has to be set before the map is entered, because the map then opens the gift by itself. The
    // test makes no call to open it.
    store().SetInt("subRemoveAds", 1);
    enterMap();
    run(0.5);
    // Good only while this panel is open. After the reopening below, the static `panel` is read
    // again and this pointer is no longer used.
    MonthDingYueSendRewardEveryDayPanel* gift = MonthDingYueSendRewardEveryDayPanel::panel.get();
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(gift->detail.Title && gift->detail.GetRewardBtnText);
    EXPECT_EQ(gift->detail.GetRewardBtnText->text(), "Collect");
    ASSERT_TRUE(gift->detail.RewardCount[1] && gift->detail.RewardIcon[1]);
    EXPECT_EQ(gift->detail.RewardCount[1]->text(), "x500");
    EXPECT_EQ(gift->detail.RewardIcon[1]->sprite().path, "Img/SigninUI/signin_icon_3");
    const int before = gold();
    gift->GetRewardBtnOnClick();
    // No frame runs between the two taps, so the panel has not yet gone and the second one does
    // reach it. The gold may rise by 500, not by 1000.
    gift->GetRewardBtnOnClick();  // a double tap
    run(0.5);
    EXPECT_EQ(gold(), before + 500);
    // The mark is kept under a key for the day. It outlives the panel, which is why the reopened
    // one pays nothing.
    EXPECT_EQ(store().GetInt(Keys::PerDeviceDay("TDHadSend")), 1);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::MonthDingYueSendRewardEveryDayPanel));
    // Opened again the same day: it only closes.
    UI::Instance().OpenPanel(UIPanelType::MonthDingYueSendRewardEveryDayPanel);
    run(0.5);
    ASSERT_TRUE(MonthDingYueSendRewardEveryDayPanel::panel);
    MonthDingYueSendRewardEveryDayPanel::panel->GetRewardBtnOnClick();
    run(0.5);
    // Still measured from the balance before the first tap, so it covers all three taps.
    EXPECT_EQ(gold(), before + 500);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::MonthDingYueSendRewardEveryDayPanel));
}

TEST_F(GiftPanelTest, TheTakenNoticeShowsItsTextsAndCloses) {
    // The subscription flag is not set here, so the notice is opened by hand and has no gift to
    // compete with.
    enterMap();
    run(0.5);
    UI::Instance().OpenPanel(UIPanelType::MonthDingYueTodaySendOverPanel);
    run(0.5);
    MonthDingYueTodaySendOverPanel* notice = MonthDingYueTodaySendOverPanel::panel.get();
    ASSERT_NE(notice, nullptr);
    // These are references to parts of the panel that may be unset. The assertion ends the test
    // before an empty one is used for its text.
    ASSERT_TRUE(notice->detail.Title && notice->detail.desc && notice->detail.CloseBtnText);
    EXPECT_EQ(notice->detail.Title->text(), "Already collected");
    EXPECT_EQ(notice->detail.CloseBtnText->text(), "OK");
    notice->CloseBtnOnClick();
    run(0.5);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::MonthDingYueTodaySendOverPanel));
}

TEST_F(GiftPanelTest, TheSubscriptionPurchaseOpensTheGift) {
    enterMap();
    run(0.5);
    ASSERT_TRUE(InitAndroid::action);
    PurchaseLedger& ledger = PurchaseLedger::Instance();
    // Admission comes before fulfilment, and `New` means that the ledger had not met this token.
    // The test enters here directly, without the store and its half-second wait.
    ASSERT_EQ(ledger.Admit("tok-month"), PurchaseLedger::Entry::New);
    // The grant is passed in as a callback, so it is the ledger that decides whether it runs. The
    // empty string stands for the missing transaction id.
    ASSERT_TRUE(ledger.Fulfil("tok-month", "pack_pass_sub_month",
                              [] { InitAndroid::action->onPaySuccessChina("pack_pass_sub_month", ""); }));
    run(0.5);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::MonthDingYueSendRewardEveryDayPanel);
    // The test never sets this flag, so the purchase itself must have done it.
    EXPECT_EQ(store().GetInt("subRemoveAds"), 1);
}

// Both panels drawn over the map (written to $BUBBLE_SCREENSHOT_DIR when set).
TEST_F(GiftPanelTest, BothPanelsDrawOverTheMap) {
    // Installed before the map is entered, so the renderer is there when the scene is built.
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    store().SetInt("subRemoveAds", 1);
    enterMap();
    run(1.0);
    ASSERT_TRUE(MonthDingYueSendRewardEveryDayPanel::panel);
    EXPECT_TRUE(render->saveScreenshot(screenshotDir() / "subscriber_gift.png"));
    // Taking the gift also closes its panel. The two seconds that follow let it go before the
    // notice opens, so the second picture shows the notice alone.
    MonthDingYueSendRewardEveryDayPanel::panel->GetRewardBtnOnClick();
    run(2.0);
    UI::Instance().OpenPanel(UIPanelType::MonthDingYueTodaySendOverPanel);
    run(1.0);
    EXPECT_TRUE(render->saveScreenshot(screenshotDir() / "subscriber_gift_taken.png"));
    // Reading the file back shows that a picture was really written. Only its width is compared,
    // not what it shows.
    const auto picture = engine::readImageFile(screenshotDir() / "subscriber_gift_taken.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 1080);
}

}  // namespace
