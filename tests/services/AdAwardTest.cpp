// The older advert holder and its award window, and the partner video's
// offer panel, on the real map: the daily caps, the draw's five outcomes, the
// window's faces, the price log, and the offer's one hand-over paid once.
#include <gtest/gtest.h>

#include <string>

#include "core/DataManager.h"
#include "core/Util.h"
#include "core/platform/InitAndroid.h"
#include "engine/Log.h"
#include "engine/standins/PartnerStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/ClickBtnFun.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "services/AdAwardUI.h"
#include "services/AdManagerss.h"
#include "services/OstrelAdShowPanel.h"
#include "tests/map/MapSceneFixture.h"

namespace maptest {
namespace {

// Every test starts on the entered map with half a second already run. Balances are read back from
// the store and not from the screen, so a payment counts only once it is stored.
class AdAwardTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        enterMap();
        run(0.5);
    }
    static int diamonds() { return storedInt("DB_GOLD"); }
    // Builds the key from the id: booster(4) reads DB_Skill_Count_4.
    static int booster(int id) { return storedInt("DB_Skill_Count_" + std::to_string(id)); }
    static AdManagerss& holder() { return *AdManagerss::action; }
    // Works with or without a window open, so loops can call it after an award that paid nothing.
    // The second that follows lets the window finish closing before the next award.
    void closeAward() {
        if (AdAwardUI* w = AdAwardUI::action.get()) w->ClickEnterBtn();
        run(1.0);
    }
};

// The draw is random here, so the test checks only what holds for every outcome. The exact amounts
// are pinned in EachDrawPaysItsOutcome.
TEST_F(AdAwardTest, TheHolderIsThereFromTheStartAndABoosterAwardPaysTwiceADay) {
    ASSERT_TRUE(AdManagerss::action);
    EXPECT_TRUE(holder().InitOver);
    for (int call = 1; call <= 3; ++call) {
        SCOPED_TRACE(call);
        const int before[] = {diamonds(), booster(1), booster(4)};
        holder().SkillAward();
        // An outcome is one booster or one to three diamonds, so the sum of the three gains is 1
        // to 3 whichever was drawn.
        const int gained = (diamonds() - before[0]) + (booster(1) - before[1]) + (booster(4) - before[2]);
        if (call <= 2) {
            EXPECT_GE(gained, 1);
            EXPECT_LE(gained, 3);
            // The sum alone would accept a mixed payment, such as one booster and two diamonds,
            // which also makes 3. Either the diamonds or both boosters must be unchanged.
            EXPECT_TRUE(diamonds() == before[0] || (booster(1) == before[1] && booster(4) == before[2]))
                << "one outcome a call";
        } else {
            EXPECT_EQ(gained, 0) << "the third award of the day pays nothing";
        }
        // The window publishes itself in action only once frames have run, so the check has to
        // wait.
        run(0.3);
        EXPECT_EQ(bool(AdAwardUI::action), call <= 2);
        closeAward();
    }
    // The day is part of the key, so a new day starts from its own count. The refused third call
    // must not raise it.
    EXPECT_EQ(storedInt("DB_ShowSkillaward" + Util::GetNowTime_Day()), 2);
    // The stamp is three hours ahead, 10800 seconds. The loop itself runs about four seconds
    // (three times 0.3 + 1.0), so ten seconds of slack is enough.
    EXPECT_GT(storedInt("DB_ShowSkillawardCD"), Util::GetNowTime() + 10800 - 10);
    EXPECT_LE(storedInt("DB_ShowSkillawardCD"), Util::GetNowTime() + 10800);
}

// Passes the draw in by hand, which makes the random award repeatable. The rows are the two ends
// of each range: 0 to 5 booster 1, 6 to 15 booster 4, 16 to 30 three diamonds, 31 to 60 two, 61 to
// 99 one. The ranges hold 6, 10, 15, 30 and 39 values, 100 together, so moving a boundary by one
// breaks a row.
TEST_F(AdAwardTest, EachDrawPaysItsOutcome) {
    struct Case {
        int draw;
        int booster;   // 0: diamonds
        int diamonds;
    };
    // The first entry has to name Case: the element type of the list is deduced from it, and bare
    // braces give nothing to deduce from.
    for (const Case c : {Case{0, 1, 0}, {5, 1, 0}, {6, 4, 0}, {15, 4, 0}, {16, 0, 3}, {30, 0, 3}, {31, 0, 2},
                         {60, 0, 2}, {61, 0, 1}, {99, 0, 1}}) {
        SCOPED_TRACE(c.draw);
        const int before[] = {diamonds(), booster(1), booster(4)};
        // All ten calls must pay, so the limit of two a day does not apply at this level; it
        // belongs to SkillAward.
        holder().PaySkillDraw(c.draw);
        EXPECT_EQ(diamonds() - before[0], c.diamonds);
        // A booster that was not drawn must show a gain of 0, so each row also proves that nothing
        // else was paid. For draw 16 that is 3, 0 and 0.
        EXPECT_EQ(booster(1) - before[1], c.booster == 1 ? 1 : 0);
        EXPECT_EQ(booster(4) - before[2], c.booster == 4 ? 1 : 0);
        run(0.1);
        closeAward();
    }
}

TEST_F(AdAwardTest, ALifeAwardPaysFiveTimesADay) {
    storeInt("DB_LoveCount", 0);
    for (int call = 1; call <= 6; ++call) {
        holder().LoveAward();
        run(0.1);
        closeAward();
    }
    // Six calls leave the day's count at 5: the sixth is refused and not counted.
    EXPECT_EQ(storedInt("DB_ShowLoveAd" + Util::GetNowTime_Day()), 5);
}

TEST_F(AdAwardTest, TheWindowShowsNoRemarkOrCountForDiamondsAndTheRemarkAndIconOfABooster) {
    holder().ShowAdAwardUI(AdAwardUI::kDiamonds, 3);
    run(0.3);
    AdAwardUI* window = AdAwardUI::action.get();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->AdAwardRemark->node().activeInHierarchy());
    EXPECT_FALSE(window->TCountText->node().activeInHierarchy());
    // The icon is compared by path with the window's own list. Diamonds take entry 4, and booster
    // 3 below takes entry 2, one less than its id.
    EXPECT_EQ(window->IconObj->sprite().path, window->LSkillSprite[4].path);
    EXPECT_EQ(window->AdAwardTitle->text(), BaseUIAnimation::action->GetLanguage("AdAwardTitle"));
    closeAward();
    // Closing must clear action, or the second half of the test would look at the diamonds window
    // again.
    EXPECT_FALSE(AdAwardUI::action);

    holder().ShowAdAwardUI(3, 1);
    run(0.3);
    // Fetched again because the earlier pointer belongs to the window that was closed.
    window = AdAwardUI::action.get();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->AdAwardRemark->node().activeInHierarchy());
    EXPECT_EQ(window->AdAwardRemark->text(), BaseUIAnimation::action->GetLanguage("AdAwardRemark3"));
    // The check above would also pass if the lookup simply gave back its key, so the text must
    // differ from the key too.
    EXPECT_NE(window->AdAwardRemark->text(), "AdAwardRemark3");
    EXPECT_EQ(window->TCountText->text(), "x1");
    EXPECT_EQ(window->IconObj->sprite().path, window->LSkillSprite[2].path);
    closeAward();
}

TEST_F(AdAwardTest, AnAwardWindowThatNeverAppearsIsWaitedForTwoSecondsAndLogged) {
    holder().ShowAdAwardUI(AdAwardUI::kDiamonds, 3);
    // Gone before its first frame: it never publishes itself.
    engine::Node* window = UIManager::Instance().GetUIObject(EnumUIType::AdAwardUI);
    // The node exists as soon as the window is asked for, before any frame, which is what lets the
    // test remove it in time.
    ASSERT_NE(window, nullptr);
    eng().destroy(window);
    engine::LogRecorder log;
    // The error is expected, so it is kept off the output; the recorder still receives it.
    engine::Log::setEcho(false);
    run(1.5);
    // Brackets the wait: nothing is logged after 1.5 seconds, and the error is there after 2.5.
    EXPECT_FALSE(log.contains(engine::LogKind::Error, "the award window did not open"));
    run(1.0);
    engine::Log::setEcho(true);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "the award window did not open"));
    EXPECT_FALSE(AdAwardUI::action);
}

TEST_F(AdAwardTest, ThePriceLogStoresTheLevelItNames) {
    struct Case {
        const char* money;
        int passed;
        int stored;
    };
    // The stored level depends on both the price and the level passed: 40 with 4.99 gives 50, 30
    // with 1 gives 35. Levels 10 and 5 both end at 23, the second with a text that is no number,
    // so an unreadable price still stores a level.
    for (const Case c : {Case{"0.99", 10, 23}, {"4.99", 40, 50}, {"1", 30, 35}, {"not a price", 5, 23}}) {
        SCOPED_TRACE(c.money);
        storeInt("DB_iNowPassLevelID", c.passed);
        engine::Log::setEcho(false);
        holder().SavePayLog(c.money, "");
        engine::Log::setEcho(true);
        EXPECT_EQ(storedInt("DB_ADFreeLevel"), c.stored);
    }
}

TEST_F(AdAwardTest, TheOfferPanelHandsThePartnerVideoOverOnceAndItsAnswerPaysOnce) {
    engine::PartnerStandIn& partner = engine::PhoneStandIns::of(eng()).partner();
    // The map's partner-video side button, as the map holds it.
    engine::Node* slot = eng().createNode("Slot");
    engine::Node* button = eng().createNode("Btn", slot);
    button->addComponent<engine::ui::Image>();
    eng().createNode("Text", button)->addComponent<engine::ui::Text>();
    eng().createNode("BtnImg", button)->addComponent<engine::ui::Image>();
    auto* side = button->addComponent<ClickBtnFun>();
    // The kind is set before the button's first frame, which runs just below.
    side->EnumUITypeType = BtnType::AdUI;
    run(0.05);
    // AdUIObj is static, so it is pointed at this button by hand; its slot is the one expected to
    // disappear after the payment.
    ClickBtnFun::AdUIObj = side;
    // A weak handle turns false when the node is destroyed, where a plain pointer would dangle.
    const engine::Weak<engine::Node> slotAlive(slot);

    side->ClickBtn();
    run(0.5);
    ASSERT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::OstrelAdShowPanel);
    ASSERT_TRUE(OstrelAdShowPanel::panel);
    EXPECT_EQ(partner.videosPlayed(), 0) << "the offer comes first";
    OstrelAdShowPanel::panel->OnPayBubble();
    // The first tap may already have closed the panel, hence the test before the second. Either
    // way one video is played.
    if (OstrelAdShowPanel::panel) OstrelAdShowPanel::panel->OnPayBubble();  // a double tap
    EXPECT_EQ(partner.videosPlayed(), 1);
    // Read before any frame runs, so the answer has not paid yet. The prize may be either booster,
    // so only their sum is predictable.
    const int before = booster(1) + booster(2);
    run(1.5);
    EXPECT_EQ(booster(1) + booster(2), before + 1);
    EXPECT_EQ(storedInt("DB_OpenADReward_Home" + Util::getInterNetTime()), 1);
    EXPECT_FALSE(slotAlive) << "the side button goes";
    EXPECT_NE(UI::Instance().GetTopPanelType(), UIPanelType::OstrelAdShowPanel);
    // Sends the partner's finish message a second time, after the offer has been settled. It must
    // not pay again.
    eng().bridge().send("InitAndroid", "PLAY_FINISH3", "again");
    run(0.1);
    EXPECT_EQ(booster(1) + booster(2), before + 1);
}

}  // namespace
}  // namespace maptest
