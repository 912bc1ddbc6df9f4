// The map's feature entry buttons in the real map scene: their roles at start,
// what each press opens and when it is refused, and the windmill-menu closer.
#include <string>

#include "core/DataManager.h"
#include "economy/ChinaShopPanel.h"
#include "core/InitGame.h"
#include "core/Util.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "map/MapUI.h"
#include "map/OpenScript.h"
#include "presentation/panels/UI.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// Runs the entry buttons of the map scene by handler name and reads which panel each one opens.
// press() closes whatever it opened, so one test can try many entries on a single map. The entries
// depend on stored purchases, on the walking and guidance flags and on whether the day is known
// from the network, so a test sets these first; those needed at start are stored before
// enterMap().
class OpenScriptTest : public MapSceneTest {
protected:
    // Null means the entry is gone or just switched off: a bought luxury pack is not found here,
    // although its object still exists.
    OpenScript* entry(const std::string& name) {
        engine::Node* n = eng().find("Entry" + name);
        return n ? n->getComponent<OpenScript>() : nullptr;
    }
    // What a press of the handler opens: the top panel afterwards, closed again.
    UIPanelType press(OpenScript* e) {
        e->Press(e->onClick);
        eng().step(kFrame);
        const UIPanelType top = UI::Instance().GetTopPanelType();
        while (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel(false, true);
        return top;
    }
    // The start-up's time request failed (the fixture's time service answers
    // nothing), so online-only entries wait; a day answered makes them work.
    static void setOnline(bool online) {
        InitGame* game = InitGame::Action.get();
        // A failed assertion here leaves this helper alone; the calling test carries on.
        ASSERT_NE(game, nullptr);
        // Both values are set together, and the last line confirms that CheckOnline reads them as
        // intended.
        game->resultTime = online ? 1 : 0;
        game->sNetTime = online ? Util::DeviceDay() : "";
        ASSERT_EQ(Util::CheckOnline(), online);
    }
};

TEST_F(OpenScriptTest, EveryEntryOpensItsPanelAndNoneWhileTheAvatarWalks) {
    enterMap();
    setOnline(true);
    const struct {
        const char* name;
        UIPanelType opens;
    } cases[] = {
        {"Haohua", UIPanelType::SaleAdUI},          {"Sign7", UIPanelType::SignReward7UI},
        {"Sign31", UIPanelType::SignRewardUI},      {"Beibao", UIPanelType::PackSkillIconUI},
        {"Shouchong", UIPanelType::ChinaShop},      {"Zhuanpan", UIPanelType::LotteryUI},
        {"Cdkey", UIPanelType::cdkeyUI},            {"Shop", UIPanelType::ChinaShop},
    };
    DataManager& data = DataManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScript* e = entry(c.name);
        ASSERT_NE(e, nullptr);
        // The tab flags are set to diamonds before each press. Shop must change them to its items
        // tab, 2, while Shouchong leaves them and lands on 3.
        data.ChinaShopOpendaoju = false;
        data.ChinaShopOpenZuanshi = true;
        EXPECT_EQ(press(e), c.opens);
        const std::string name = c.name;
        if (name == "Shop") {
            // The panel is checked first because press() has already closed it by now.
            ASSERT_TRUE(ChinaShopPanel::panel);
            EXPECT_EQ(ChinaShopPanel::panel->clickIndex, 2) << "on its items tab";
        }
        if (name == "Shouchong") {
            ASSERT_TRUE(ChinaShopPanel::panel);
            EXPECT_EQ(ChinaShopPanel::panel->clickIndex, 3) << "tabs as they were";
        }
        if (name == "Haohua") {
            EXPECT_EQ(data.sale_adKey, "Bubble_LB3");
        }
        // Walking and guidance are raised one after the other, so each must refuse the press by
        // itself.
        data.bGrilMoveing = true;
        EXPECT_EQ(press(e), UIPanelType::NONE);
        data.bGrilMoveing = false;
        data.bForced_guidance = 1;
        EXPECT_EQ(press(e), UIPanelType::NONE);
        data.bForced_guidance = 0;
    }
}

TEST_F(OpenScriptTest, NovicePressOpensTheTasksUnlessTheFeatureIsHidden) {
    enterMap();
    // Its scene entry leaves on this edition; the handler still works where bound.
    auto* e = eng().createNode("Tasks")->addComponent<OpenScript>();
    e->onClick = "ClickXinshourenwu";
    EXPECT_EQ(press(e), UIPanelType::NewTask1UI);
    // This switch is static and outlasts the map, so it is lowered again before the test ends.
    InitGame::bHideSign7Task = true;
    EXPECT_EQ(press(e), UIPanelType::NONE);
    e->onClick = "ClickSign7";
    // Going online first leaves the hidden feature as the one reason for the refusal, since this
    // handler also opens nothing when offline.
    setOnline(true);
    EXPECT_EQ(press(e), UIPanelType::NONE);
    InitGame::bHideSign7Task = false;
    // A handler name that is not known makes Press return false.
    EXPECT_FALSE(e->Press("NoSuchHandler"));
}

TEST_F(OpenScriptTest, OfflineTheSignInEntriesOpenNothing) {
    enterMap();
    setOnline(false);
    EXPECT_EQ(press(entry("Sign31")), UIPanelType::NONE);
    EXPECT_EQ(press(entry("Sign7")), UIPanelType::NONE);
    EXPECT_EQ(press(entry("Beibao")), UIPanelType::PackSkillIconUI) << "the others do not need the network";
}

TEST_F(OpenScriptTest, TheStartRolesPublishTheEntriesAndTheUsedUpOnesGo) {
    storeInt("PAYBubble_LB3", 0);
    storeInt("DB_Sign7State", 0);
    enterMap();
    // The entries take their roles shortly after the scene loads, so a few frames pass before the
    // static references are read.
    run(0.05);
    EXPECT_EQ(OpenScript::action1.get(), entry("Haohua"));
    EXPECT_EQ(OpenScript::actionSevLogin1.get(), entry("Sign7"));
    EXPECT_EQ(OpenScript::otheraction.get(), entry("Shop"));
    EXPECT_EQ(entry("Renwu"), nullptr) << "the novice tasks have no entry on this edition";
    EXPECT_FALSE(OpenScript::actionrenwu1);
    EXPECT_FALSE(OpenScript::action);
    // The sign-in and redeem entries show their own icon; the wheel's own picture is hidden.
    const auto icon = [](OpenScript* e) {
        return e->node().findChild("Image")->getComponent<engine::ui::Image>()->sprite().path;
    };
    EXPECT_EQ(icon(entry("Sign7")), "Img/mapside/icon_sign7");
    EXPECT_EQ(icon(entry("Cdkey")), "Img/mapside/icon_cdkey");
    EXPECT_FALSE(entry("Zhuanpan")->node().getComponent<engine::ui::Image>()->enabled());
    EXPECT_TRUE(entry("Zhuanpan")->node().findChild("Image")->activeSelf());
    EXPECT_TRUE(entry("Haohua")->node().activeInHierarchy());

    // Bought or finished before the map opens: those entries are not there.
    storeInt("PAYBubble_LB3", 1);
    storeInt("DB_Sign7State", 1);
    // The map is entered a second time because purchases and finished sign-ins are applied when
    // the entries start.
    enterMap();
    run(0.05);
    EXPECT_EQ(entry("Haohua"), nullptr) << "hidden";
    EXPECT_EQ(entry("Sign7"), nullptr) << "gone";
    // The hidden entry is reached through its static reference, to show that the handler itself
    // refuses a bought pack and does not rely on the button being out of sight.
    OpenScript* luxury = OpenScript::action1.get();
    ASSERT_NE(luxury, nullptr);
    EXPECT_EQ(press(luxury), UIPanelType::NONE) << "a bought pack is not sold again";
    EXPECT_NE(entry("Shop"), nullptr);
}

TEST_F(OpenScriptTest, ThePurchaseRefreshHidesTheLuxuryEntryAndNoOther) {
    enterMap();
    run(0.05);
    storeInt("PAYBubble_LB3", 1);
    // All three entries get the same refresh after the purchase, and just the luxury one may hide.
    // A missing entry is passed over here and fails in the checks below.
    for (const char* name : {"Haohua", "Shop", "Beibao"}) entry(name) ? entry(name)->ResHaohuaBtnUI() : void();
    EXPECT_EQ(entry("Haohua"), nullptr);
    EXPECT_NE(entry("Shop"), nullptr);
    EXPECT_NE(entry("Beibao"), nullptr);
}

TEST_F(OpenScriptTest, EveryCompletedTapFoldsTheWindmillMenu) {
    enterMap();
    run(0.05);
    MapUI* map = MapUI::action.get();
    ASSERT_NE(map, nullptr);
    engine::Node* menu = eng().createNode("FengcheObj");
    auto* animator = menu->addComponent<engine::Animator>();
    // The map is given a plain node with an animator, so the fold can be read from the trigger.
    map->FengcheObj = menu;
    engine::InputSystem& input = engine::InputSystem::of(eng());
    ASSERT_TRUE(entry("Shop")->botheropen);
    // The second tap begins with botheropen already false, which shows that folding does not
    // depend on it.
    for (int tap = 0; tap < 2; ++tap) {
        // Without the reset, the trigger left by the first tap would fail the check on the second
        // press.
        animator->resetTrigger("hide");
        input.pointerDown({540, 1300});
        eng().step(kFrame);
        EXPECT_FALSE(entry("Shop")->botheropen);
        EXPECT_FALSE(animator->getTrigger("hide")) << "not on the press";
        input.pointerUp({540, 1300});
        eng().step(kFrame);
        EXPECT_TRUE(animator->getTrigger("hide")) << tap;
    }
}

}  // namespace
