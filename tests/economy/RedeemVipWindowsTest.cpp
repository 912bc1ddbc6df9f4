// The redeem-code panel, the redeem reward window and the VIP pass window on
// the real map: what each shows, that a press does what it says once, and
// what they look like (written to $BUBBLE_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include <string>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/TestScript.h"
#include "economy/Vip7UI.h"
#include "economy/cdkeyUI.h"
#include "engine/render/RenderSystem.h"
#include "engine/standins/CloudStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "tests/map/MapSceneFixture.h"

namespace {

using namespace maptest;

// Presses the code panel, the reward window and the pass window by calling their handlers
// directly, and checks texts, gold and saved values after game time has run. The code panel is
// opened through UI, the other two through UIManager, and all are reached through static pointers
// that are empty when nothing is open. DataManager::cdkeys_key hands the reward window its tier
// and InitGame::bVip7 tells whether a pass is active, so both are set before the step that reads
// them. The constant is a code of 22 characters, the one length the panel sends on.
const std::string k22 = "ABCDEFGHIJKLMNOPQRSTUV";

class RedeemVipWindowsTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        // The flag is static and outlives the scene, so a pass bought in one test would still be
        // active in the next.
        InitGame::bVip7 = false;
    }
    void TearDown() override {
        InitGame::bVip7 = false;
        MapSceneTest::TearDown();
    }
    int gold() { return DataManager::Instance().GetUserDataI("DB_GOLD"); }
    // Returns null if the panel did not open, so callers check before use.
    cdkeyUIPanel* openEntry() {
        UI::Instance().OpenPanel(UIPanelType::cdkeyUI);
        run(0.5);
        return cdkeyUIPanel::panel.get();
    }
    // A missing text object gives an empty string, so the comparison fails instead of the test
    // crashing.
    std::string errorLine(cdkeyUIPanel* entry) { return entry->detail.err ? entry->detail.err->text() : ""; }
    engine::CloudStandIn& cloud() { return engine::PhoneStandIns::of(eng()).cloud(); }
    // Stays null except in the screenshot test, which installs a renderer; the others run without
    // one.
    engine::RenderSystem* render = nullptr;
};

TEST_F(RedeemVipWindowsTest, TheEntryPanelShowsItsTexts) {
    enterMap();
    run(0.5);
    cdkeyUIPanel* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    // Checked together first, since the lines below follow all three pointers.
    ASSERT_TRUE(entry->detail.cdkeyUITitle && entry->detail.btnText && entry->detail.Placeholder);
    EXPECT_EQ(entry->detail.cdkeyUITitle->text(), "Redeem code");
    EXPECT_EQ(entry->detail.btnText->text(), "Redeem");
    EXPECT_EQ(entry->detail.Placeholder->text(), "Type the code here");
    EXPECT_FALSE(entry->ErrorShown());
    entry->OnCloseButton();
    // No frame runs between the two calls, so the second reaches a panel that is still closing and
    // must do no harm.
    entry->OnCloseButton();
    run(0.5);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::cdkeyUI));
}

TEST_F(RedeemVipWindowsTest, AWrongLengthShowsTheErrorForThreeSecondsOnce) {
    enterMap();
    run(0.5);
    // One character short and one too long, 21 and 23, so both sides of the accepted 22 are tried.
    for (const std::string& code : {k22.substr(0, 21), k22 + "W"}) {
        SCOPED_TRACE(code.size());
        cdkeyUIPanel* entry = openEntry();
        ASSERT_NE(entry, nullptr);
        entry->SetTypedCode(code);
        entry->OnButton();
        EXPECT_TRUE(entry->ErrorShown());
        EXPECT_EQ(errorLine(entry), "This code has the wrong length.");
        run(2.0);
        entry->OnButton();  // a second press within 3 s starts no second hide
        // Now 3.1 s after the first press and 1.1 s after the second. The line is gone on the
        // first press's timer; had the second press started the time anew, it would stay until 5
        // s.
        run(1.1);
        EXPECT_FALSE(entry->ErrorShown());
        entry->OnCloseButton();
        run(0.5);
    }
}

TEST_F(RedeemVipWindowsTest, ACodeOfTheRightLengthShowsNothingUntilItsAnswer) {
    // The scripted partner will answer this code with a grant of 100 gold.
    cloud().setPartnerAnswer(k22, "pay 100");
    enterMap();
    run(0.5);
    cdkeyUIPanel* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    const int before = gold();
    entry->SetTypedCode(k22);
    entry->OnButton();
    EXPECT_FALSE(entry->ErrorShown());
    // No frame has run since the press, so neither gold nor message may have changed yet.
    EXPECT_EQ(gold(), before);
    run(1.0);
    EXPECT_EQ(gold(), before + 100);
    // The error line also carries the good news, so ErrorShown() means that a message is up, not
    // that something failed.
    EXPECT_TRUE(entry->ErrorShown());
    EXPECT_EQ(errorLine(entry), "Code redeemed!");
    // A code the partner does not know is rejected, and grants nothing.
    entry->SetTypedCode("ZZZZZZZZZZZZZZZZZZZZZZ");
    entry->OnButton();
    run(1.0);
    EXPECT_EQ(gold(), before + 100);
    // The text differs from the wrong-length one, so this code passed the length check and was
    // turned down by the answer.
    EXPECT_EQ(errorLine(entry), "This code cannot be redeemed.");
}

TEST_F(RedeemVipWindowsTest, TheRewardWindowGrantsItsTierOnce) {
    enterMap();
    run(0.5);
    const int before = gold();
    // Set before the window opens, because the tier is taken and paid on opening, not on the OK
    // press.
    DataManager::Instance().cdkeys_key = 5;
    UIManager::Instance().OpenUI(EnumUIType::cdKeyRewardUI);
    run(0.5);
    cdKeyRewardUI* reward = cdKeyRewardUI::action.get();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(gold(), before + 318);
    ASSERT_TRUE(reward->showiconobj && reward->LIcon[0] && reward->LIcon[1]);
    // Tier 5 fills a single cell, so the row is shifted to put that cell in the middle.
    EXPECT_EQ(reward->showiconobj->localPosition().x, 0.0f);  // the one cell centred
    // The cell is the parent of the icon and the number; unused cells are switched off whole.
    EXPECT_TRUE(reward->LIcon[0]->parent()->activeSelf());
    EXPECT_FALSE(reward->LIcon[1]->parent()->activeSelf());
    EXPECT_FALSE(reward->LNumber[3]->parent()->activeSelf());
    reward->ClickOK();
    reward->ClickOK();
    run(1.0);
    EXPECT_FALSE(UIManager::Instance().IsOpen(EnumUIType::cdKeyRewardUI));
    // Opened again without a new tier: nothing more.
    UIManager::Instance().OpenUI(EnumUIType::cdKeyRewardUI);
    run(0.5);
    // Also shows that the two OK presses paid nothing on top of the 318.
    EXPECT_EQ(gold(), before + 318);
}

TEST_F(RedeemVipWindowsTest, TheVipWindowSellsThePassOnce) {
    enterMap();
    run(0.5);
    UIManager::Instance().OpenUI(EnumUIType::Vip7UI);
    run(0.5);
    Vip7UI* window = Vip7UI::action.get();
    ASSERT_NE(window, nullptr);
    const int before = gold();
    window->ClickPayVip();
    window->ClickPayVip();  // a double tap asks once
    // Counted before any time runs, so the second press was refused while the first was still
    // waiting for the store.
    EXPECT_EQ(window->purchaseRequests, 1);
    run(3.0);
    EXPECT_TRUE(InitGame::bVip7);
    // The day of purchase is stored as year, month and day digits, which is what the next start
    // reads.
    EXPECT_EQ(DataManager::Instance().GetUserDataS("DB_Vip7"), "20260107");
    // The first day's 500 comes with the purchase itself.
    EXPECT_EQ(gold(), before + 500);
    // The window may or may not be open after the sale, so the pointer is fetched again. If it is
    // open, a further press must not ask the store.
    if (Vip7UI* still = Vip7UI::action.get()) {
        still->ClickPayVip();
        EXPECT_EQ(still->purchaseRequests, 1);
    }
}

TEST_F(RedeemVipWindowsTest, TheVipButtonOpensTheWindowAndGoesWithAnActivePass) {
    enterMap();
    run(0.5);
    // The button is built by hand on a bare node, so the test does not depend on where the map
    // places it.
    engine::Node* node = eng().createNode("Vip7Btn");
    Vip7BtnClick* button = node->addComponent<Vip7BtnClick>();
    run(0.1);
    ASSERT_TRUE(Vip7BtnClick::action);
    button->ClickOpenVip();
    run(0.5);
    EXPECT_TRUE(UIManager::Instance().IsOpen(EnumUIType::Vip7UI));
    // Set directly, without a purchase: the button watches the flag and goes within a tenth of a
    // second.
    InitGame::bVip7 = true;
    run(0.1);
    EXPECT_FALSE(Vip7BtnClick::action);
}

TEST_F(RedeemVipWindowsTest, AfterARestartTheNextDayPaysAtMapEntry) {
    // Bought yesterday: the pass is stored, the flag is not (a new start).
    DataManager::Instance().SaveUserDate("DB_Vip7", "20260106");
    DataManager::Instance().bisTestPack = true;  // online: the day is known
    // Read before the map is entered, because the entry itself pays.
    const int before = gold();
    enterMap();
    run(0.5);
    // The flag comes back from the stored day alone.
    EXPECT_TRUE(InitGame::bVip7);
    EXPECT_EQ(gold(), before + 500);
    enterMap();  // a second entry the same day
    run(0.5);
    // The day is marked as paid: from 1000 gold, 1500 after the first entry and still 1500 after
    // the second.
    EXPECT_EQ(gold(), before + 500);
}

// Checks only that the pictures are written; their content is for a person to look at.
TEST_F(RedeemVipWindowsTest, Screenshots) {
    render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    enterMap();
    run(1.0);
    cdkeyUIPanel* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    run(0.5);
    EXPECT_TRUE(render->saveScreenshot(screenshotDir() / "redeem_panel.png"));
    // Six characters, so the press brings up the wrong-length message.
    entry->SetTypedCode("ABC123");
    entry->OnButton();
    // Short enough to catch the message within its three seconds.
    run(0.2);
    EXPECT_TRUE(render->saveScreenshot(screenshotDir() / "redeem_panel_error.png"));
    entry->OnCloseButton();
    run(1.0);
    // Each tier is saved under its own name, such as redeem_reward_tier5.png.
    for (int tier : {1, 5}) {
        DataManager::Instance().cdkeys_key = tier;
        UIManager::Instance().OpenUI(EnumUIType::cdKeyRewardUI);
        run(1.5);
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / ("redeem_reward_tier" + std::to_string(tier) + ".png")));
        ASSERT_TRUE(cdKeyRewardUI::action);
        // The window must close before the next tier, since the tier is read on opening.
        cdKeyRewardUI::action->ClickOK();
        run(1.5);
    }
    UIManager::Instance().OpenUI(EnumUIType::Vip7UI);
    run(1.5);
    EXPECT_TRUE(render->saveScreenshot(screenshotDir() / "vip_window.png"));
}

}  // namespace
