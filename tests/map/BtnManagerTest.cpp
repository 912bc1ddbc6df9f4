// The level-button layer on the real map scene with fixture tables: the page
// a profile sees, the taps a button takes or refuses, the avatar's walk after
// a first win and what follows it, and a layout table with holes.
#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "core/EnumUIType.h"
#include "core/LevelManager.h"
#include "core/UserManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/BeibaoBtn.h"
#include "map/BtnManager.h"
#include "map/FastStartBtn.h"
#include "map/LevelBtnScript.h"
#include "map/MapManagerUI.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "tests/map/MapPageFixture.h"
#include "tests/support/MapLevelTap.h"

using namespace maptest;

namespace {

// Checks the level buttons and the avatar by entering the map as a prepared player and then
// reading the page, tapping levels or letting time run. Pages count from 0 and levels from 1, and
// the next level to play is the passed count plus one. The walking flag bGrilMoveing, the selected
// level and the sale rule are shared state outside the page: they decide what a tap does, so tests
// set them after entering and clear up between rounds. After a first win the order is a short
// wait, the walk, the unlocking, then a panel.
class BtnManagerTest : public MapPageTest {
protected:
    // Reads the two marks of a locked button and reports a failure when they disagree. A level
    // without a button on this page gives false, so "not locked" alone does not prove that the
    // button exists.
    bool locked(int level) {
        LevelBtnScript* b = button(level);
        if (!b) return false;
        const bool numberHidden = !b->LevelBtnNumber->node().activeSelf();
        const bool disabled = !b->BtnObj->getComponent<engine::ui::Button>()->interactable;
        EXPECT_EQ(numberHidden, disabled) << "level " << level << ": a locked look hides the number and disables the button";
        return numberHidden && disabled;
    }
    bool hasPin(int level) {
        LevelBtnScript* b = button(level);
        return b && b->node().findChild("fx_ui_mapPin") != nullptr;
    }
    // The level must be on the page now shown, as the button is used without a check. The result
    // is compared directly with the avatar's position.
    engine::Vec2 buttonAt(int level) { return button(level)->node().localPosition().xy(); }
    int selected() { return LevelManager::Instance().iNowSelectLevelIndex; }
};

TEST_F(BtnManagerTest, NewProfileSeesLevelsOneToTenWithTheAvatarOnLevelOne) {
    enterAsNewPlayer(0, 0);
    ASSERT_TRUE(BtnManager::action);
    EXPECT_EQ(layer().iMapIndex, 0);
    ASSERT_EQ(layer().LBtnObj.size(), 10u);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        ASSERT_NE(button(level), nullptr);
        EXPECT_EQ(buttonAt(level), FixturePosition(level));
        EXPECT_EQ(button(level)->LevelBtnNumber->text(), std::to_string(level));
        EXPECT_FLOAT_EQ(button(level)->node().localScale().x, 0.8f);
        // With nothing passed, level 1 is the next level and is open, while 2 to 10 are locked.
        EXPECT_EQ(locked(level), level > 1);
    }
    EXPECT_EQ(avatarAt(), buttonAt(1));
    EXPECT_TRUE(hasPin(1));
    EXPECT_FALSE(hasPin(2));
    EXPECT_EQ(UserManager::Instance().iNowMapID, 0);
}

TEST_F(BtnManagerTest, APageBeyondThePlayersShowsNoButtonsAndNoAvatar) {
    // Twelve passed levels make 13 the next, and it lies on page 1 with levels 11 to 20.
    enterAsNewPlayer(12, 1);
    ASSERT_NE(layer().Girl.get(), nullptr);
    MapUI::action->GoMap(3);
    EXPECT_EQ(layer().iMapIndex, 3);
    EXPECT_TRUE(layer().LBtnObj.empty());
    // The avatar is gone along with the buttons, so code that uses Girl has to allow for null on
    // such a page.
    EXPECT_EQ(layer().Girl.get(), nullptr);
    layer().Reslanguage();  // nothing to refresh there
    layer().ClearRewardRemark();
    // Coming back builds the avatar again, on the next level.
    MapUI::action->GoMap(1);
    ASSERT_EQ(layer().LBtnObj.size(), 10u);
    EXPECT_EQ(avatarAt(), buttonAt(13));
}

TEST_F(BtnManagerTest, WithEveryLevelPassedTheAvatarStandsOnTheLastWithoutWalking) {
    // The next level would be 601, which does not exist, so the avatar and the pin stay on 600.
    enterAsNewPlayer(600, 25);
    EXPECT_EQ(layer().iMapIndex, 25);
    ASSERT_EQ(layer().LBtnObj.size(), 25u);
    EXPECT_EQ(avatarAt(), buttonAt(600));
    EXPECT_TRUE(hasPin(600));
    // Longer than the wait, the walk and the panel's delay after a first win, so a walk started by
    // mistake would show by now.
    run(3);
    EXPECT_FALSE(DataManager::Instance().bGrilMoveing);
    EXPECT_EQ(avatarAt(), buttonAt(600));
    EXPECT_FALSE(openedPanel(UIPanelType::Play));
}

TEST_F(BtnManagerTest, LevelTapsFollowTheRules) {
    // n = 25: level 26 is the next, on page 2 (levels 21 to 35).
    const int n = 25;
    const struct {
        const char* name;
        int level;
        bool panelOpen;  // the start panel is up already
        bool walking;
        bool saleFires;
        UIPanelType opens;
        int selectedAfter;
    } cases[] = {
        {"the next level", n + 1, false, false, false, UIPanelType::Play, n + 1},
        {"a passed level", n - 3, false, false, false, UIPanelType::Play, n - 3},
        {"beyond the next", n + 2, false, false, false, UIPanelType::NONE, n + 2},
        {"beyond the last", 601, false, false, false, UIPanelType::NONE, 601},
        {"a panel is open", n + 1, true, false, false, UIPanelType::NONE, n + 1},
        {"a panel is open, the sale fires", n + 1, true, false, true, UIPanelType::BuyLivesChinaUI, n + 1},
        {"the avatar walks", n + 1, false, true, false, UIPanelType::NONE, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterAsNewPlayer(n, 2);
        run(0.5);
        // No row taps level 7, so finding it afterwards means that the tap did not touch the
        // selection.
        LevelManager::Instance().iNowSelectLevelIndex = 7;
        if (c.panelOpen) UI::Instance().OpenPanel(UIPanelType::Play);
        run(0.2);
        // Counted after the start panel may have been opened, so a refused tap must leave exactly
        // this number.
        const int before = UI::Instance().GetPanelCount();
        // bAuto is false for a tap, so this rule fires for taps and not for a start that the map
        // opens by itself. It refers to the current row and is removed before the round ends.
        BaseUIAnimation::BuyLiveSaleRule = [&c](bool bAuto) { return c.saleFires && !bAuto; };
        DataManager::Instance().bGrilMoveing = c.walking;
        // Forgets the start panel opened above, which would otherwise pass for one opened by the
        // tap.
        opened.clear();
        LevelBtnScript::OpenLevel(c.level);
        run(0.3);
        EXPECT_EQ(selected(), c.selectedAfter);
        if (c.opens == UIPanelType::NONE) {
            EXPECT_EQ(UI::Instance().GetPanelCount(), before);
        } else {
            EXPECT_TRUE(openedPanel(c.opens));
        }
        if (c.saleFires) {
            // The sale keeps PlayUI as the window it stood in for.
            EXPECT_EQ(DataManager::Instance().EBuyLiveSale, EnumUIType::PlayUI);
        }
        DataManager::Instance().bGrilMoveing = false;
        BaseUIAnimation::BuyLiveSaleRule = nullptr;
        // A closing panel can open a follow-up (the chapter reward leads to level 5's
        // start): close until nothing is left.
        while (UI::Instance().GetPanelCount() > 0) {
            UI::Instance().ClosePanel();
            // Gives a follow-up panel time to open before the count is read again.
            run(0.5);
        }
    }
}

TEST_F(BtnManagerTest, ARealTapOpensTheStartPanelUnlessThePressDraggedThePage) {
    const struct {
        const char* name;
        float drag;  // screen pixels down between press and release
        bool opens;
    } cases[] = {
        {"a still tap", 0, true},
        {"a small wobble", 3, true},
        {"a drag past the threshold", 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterAsNewPlayer(3, 0);
        run(0.5);
        engine::Vec2 at;
        // The screen point is looked up for each round, because the map has been entered anew.
        ASSERT_TRUE(testsupport::LevelButtonOnScreen(eng(), 4, at));
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown(at);
        run(kFrame);
        // Down on the screen is a smaller y, so a drag of 20 ends at y - 20. The release below
        // uses the same point.
        input.pointerMove({at.x, at.y - c.drag});
        run(kFrame);
        // The page gets frames to notice the drag before the release decides whether it was a tap.
        run(kFrame);
        input.pointerUp({at.x, at.y - c.drag});
        run(0.3);
        EXPECT_EQ(openedPanel(UIPanelType::Play, 4), c.opens);
        while (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel();
        run(0.5);
        // A drag must not leave taps blocked, so the flag has to be true again after the release.
        EXPECT_TRUE(BtnManager::bClickBtn) << "the next press starts clean";
    }
}

TEST_F(BtnManagerTest, QuickStartAndTheBagFollowTheMapsGuards) {
    enterAsNewPlayer(25, 2);
    run(0.5);
    engine::Node* quick = eng().createNode("FastStartBtn");
    // The Text is put on the node before FastStartBtn, whose btnText is read below without the
    // test setting it.
    quick->addComponent<engine::ui::Text>();
    auto* fast = quick->addComponent<FastStartBtn>();
    engine::Node* bag = eng().createNode("BeibaoBtn");
    auto* beibao = bag->addComponent<BeibaoBtn>();
    run(kFrame * 2);
    // The number kept is the passed count, 25, and the label shows one more: level 26.
    EXPECT_EQ(fast->willGotoLevelNum, 25);
    EXPECT_EQ(fast->btnText->text(), "26");
    // A selection other than 26 shows that the button opens its own level and not the one last
    // selected.
    LevelManager::Instance().iNowSelectLevelIndex = 3;
    fast->FastStartBtnOnClick();
    run(0.2);
    EXPECT_TRUE(openedPanel(UIPanelType::Play, 26));
    UI::Instance().ClosePanel();
    run(0.5);

    // Sets the flag by hand in place of a real walk. The same click works once it is cleared, so
    // the flag alone made the difference.
    DataManager::Instance().bGrilMoveing = true;
    beibao->ClickOpenBeibao();
    run(0.2);
    EXPECT_FALSE(openedPanel(UIPanelType::PackSkillIconUI)) << "refused while the avatar walks";
    DataManager::Instance().bGrilMoveing = false;
    beibao->ClickOpenBeibao();
    run(0.2);
    EXPECT_TRUE(openedPanel(UIPanelType::PackSkillIconUI));
}

TEST_F(BtnManagerTest, AFirstWinWalksTheAvatarToTheNewLevelAndOpensIt) {
    enterAfterFirstWin(3);
    DataManager& data = DataManager::Instance();
    LevelManager& level = LevelManager::Instance();
    EXPECT_EQ(layer().iMapIndex, 0);
    EXPECT_EQ(avatarAt(), buttonAt(3));
    // Level 4 is already the next level, but it keeps its locked look until the avatar arrives.
    EXPECT_TRUE(locked(4));
    EXPECT_TRUE(data.bGrilMoveing) << "the walk counts from its scheduling";

    // A chapter switch in the 0.2 s wait is refused.
    run(0.1);
    // The layer and the map view hold separate page numbers, and a refused switch must leave both
    // at 0.
    MapUI::action->GoMap(1);
    EXPECT_EQ(layer().iMapIndex, 0);
    EXPECT_EQ(MapUI::action->iMapIndex, 0);

    // Walking: the avatar leaves level 3; a tap on a passed level opens nothing.
    run(0.6);
    EXPECT_TRUE(data.bGrilMoveing);
    EXPECT_NE(avatarAt(), buttonAt(3));
    ASSERT_TRUE(tapLevel(2));
    // The tap was delivered, yet the selection is still the level just won, 3, and not 2.
    EXPECT_EQ(level.iNowSelectLevelIndex, 3);

    // The walk ends 2.0 s after the entry: level 4 opens.
    run(1.95 - sinceEntry());
    EXPECT_TRUE(locked(4));
    EXPECT_EQ(sounds("ui_level_unlocked"), 0);
    run(2.05 - sinceEntry());
    EXPECT_FALSE(data.bGrilMoveing);
    EXPECT_FALSE(locked(4));
    EXPECT_EQ(avatarAt(), buttonAt(4));
    EXPECT_TRUE(hasPin(4));
    EXPECT_EQ(sounds("ui_level_unlocked"), 1);
    // The new-level flag is used up here, so the same win does not start another walk.
    EXPECT_FALSE(level.bOpenNewLevel);
    EXPECT_EQ(level.iNowSelectLevelIndex, 4);

    // 0.3 s later its start panel.
    run(2.25 - sinceEntry());
    EXPECT_FALSE(openedPanel(UIPanelType::Play));
    run(0.2);
    ASSERT_TRUE(openedPanel(UIPanelType::Play, 4));
}

TEST_F(BtnManagerTest, WhatFollowsTheWalk) {
    const struct {
        const char* name;
        int won;
        UIPanelType opens;
        UIPanelType notOpened;
    } cases[] = {
        {"level 4: the chapter reward guidance", 4, UIPanelType::MapRewardUI, UIPanelType::Play},
        {"level 5: the level start", 5, UIPanelType::Play, UIPanelType::MapRewardUI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterAfterFirstWin(c.won);
        // Covers the walk and the delay before the panel, about 2.3 s together.
        run(3);
        EXPECT_EQ(avatarAt(), buttonAt(c.won + 1));
        EXPECT_TRUE(openedPanel(c.opens));
        EXPECT_FALSE(openedPanel(c.notOpened));
        // A closing panel can open a follow-up (the chapter reward leads to level 5's
        // start): close until nothing is left.
        while (UI::Instance().GetPanelCount() > 0) {
            UI::Instance().ClosePanel();
            run(0.5);
        }
    }
}

TEST_F(BtnManagerTest, TheLevelStartCanBeTheLivesSale) {
    enterAfterFirstWin(3);
    // The opposite of the tap rule: it fires when the map opens the start by itself. It is set
    // after the entry but well before the walk ends, when it is asked.
    BaseUIAnimation::BuyLiveSaleRule = [](bool bAuto) { return bAuto; };
    run(3);
    EXPECT_TRUE(openedPanel(UIPanelType::BuyLivesChinaUI));
    EXPECT_FALSE(openedPanel(UIPanelType::Play));
    EXPECT_EQ(DataManager::Instance().EBuyLiveSale, EnumUIType::PlayUI);
}

TEST_F(BtnManagerTest, ClosingAChapterOpensTheNextPageWithoutAWalk) {
    // Level 10 is the last on page 0, so the next level, 11, is on another page and the avatar is
    // placed there at once.
    enterAfterFirstWin(10);
    EXPECT_EQ(layer().iMapIndex, 1);
    EXPECT_EQ(avatarAt(), buttonAt(11));
    EXPECT_TRUE(hasPin(11));
    EXPECT_FALSE(DataManager::Instance().bGrilMoveing);
    run(0.25);
    // The page view's unlock cloud plays; the button is open at once.
    engine::Node* cloud = MapManagerUI::action->_Map_cloudObj.get();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->getComponent<engine::SkeletonAnimation>()->currentClipName(), "map2_unlock");
    // Unlike a walk, which keeps the new level locked until the avatar arrives, this way opens it
    // while the cloud still plays.
    EXPECT_FALSE(locked(11));
    EXPECT_FALSE(LevelManager::Instance().bOpenNewLevel);
    EXPECT_EQ(avatarAt(), buttonAt(11));
    EXPECT_FALSE(DataManager::Instance().bGrilMoveing);
    // The page view opens level 11 after its cloud and zoom.
    run(4);
    EXPECT_TRUE(openedPanel(UIPanelType::Play, 11));
}

TEST_F(BtnManagerTest, AReplayedLevelLeavesTheAvatarStanding) {
    // Eight passed levels and a win on level 4 make a replay: the last game was won, but no new
    // level was opened. The flags are set before enterMap, since the page is built from them.
    setPlayer(8, 0);
    LevelManager& flags = LevelManager::Instance();
    flags.bFirstInMap = false;
    flags.iNowSelectLevelIndex = 4;
    flags.bLastWin = true;
    flags.bOpenNewLevel = false;
    enterMap();
    EXPECT_EQ(avatarAt(), buttonAt(9));
    EXPECT_TRUE(hasPin(9));
    EXPECT_FALSE(DataManager::Instance().bGrilMoveing);
    // A walk would have ended at 2.0 s, so the avatar would have left level 9 by now.
    run(2.5);
    EXPECT_EQ(avatarAt(), buttonAt(9));
}

TEST_F(BtnManagerTest, ALayoutWithHolesStillGivesEveryLevelAPlayableButton) {
    // Chapter 1: row 3 is not a position; chapter 2 ends after six rows.
    useLayout(LayoutTable({{{1, 3}, "abc"}}, {{2, 6}}));
    // Sixteen passed levels make 17 the next one, so the button without a row of its own is also
    // the one to be played.
    enterAsNewPlayer(16, 1);
    ASSERT_EQ(layer().LBtnObj.size(), 10u);
    for (int level = 11; level <= 20; ++level) EXPECT_NE(button(level), nullptr) << level;
    // Looks for the text anywhere in the collected errors, so other messages do not matter.
    const auto logged = [this](const std::string& what) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(logged("row 7, chapter 2"));
    // Level 17 is the seventh on its page, so its index is 6 of 10. Level 3 below has index 2 in
    // the same way.
    EXPECT_EQ(buttonAt(17), BtnManager::FallbackPosition(6, 10));
    // Level 17 stands on the fallback layout and opens like any other.
    run(0.5);
    ASSERT_TRUE(tapLevel(17));
    run(0.2);
    EXPECT_TRUE(openedPanel(UIPanelType::Play, 17));
    UI::Instance().ClosePanel();
    run(0.5);

    MapUI::action->GoMap(0);
    ASSERT_EQ(layer().LBtnObj.size(), 10u);
    EXPECT_TRUE(logged("row 3, chapter 1"));
    EXPECT_EQ(buttonAt(3), BtnManager::FallbackPosition(2, 10));
    // The index counts chapters from 0, so 1 is chapter 2. Its count of 6 does not limit the page,
    // which still got ten buttons.
    EXPECT_EQ(layer().LMapCount[1], 6) << "the table's own count stops at the short column's end";
}

TEST_F(BtnManagerTest, TheFingerAndTheLanguageReachThePage) {
    enterAsNewPlayer(2, 0);
    engine::Node* finger = layer().Girl->findChild("finger");
    ASSERT_NE(finger, nullptr);
    // Showing and hiding must change both the node and the isShowFinger flag, which have to stay
    // in step.
    layer().ShowFinger();
    EXPECT_TRUE(finger->activeSelf());
    EXPECT_TRUE(layer().isShowFinger);
    layer().HideFinger();
    EXPECT_FALSE(finger->activeSelf());
    EXPECT_FALSE(layer().isShowFinger);
    // The picture holder follows the avatar's bone.
    run(0.1);
    ASSERT_NE(layer().GirlImage.get(), nullptr);
    engine::SkeletonAnimation* skeleton = BtnManager::SkeletonOf(*layer().Girl);
    ASSERT_NE(skeleton, nullptr);
    const auto bone = skeleton->boneLocalPosition("play_icon");
    ASSERT_TRUE(bone);
    const engine::Vec3 body = skeleton->node().localPosition();
    // The bone's position is relative to the skeleton's node, so the node's own position is added
    // to get the holder's place.
    EXPECT_NEAR(layer().GirlImage->localPosition().x, body.x + bone->x, 1e-4);
    EXPECT_NEAR(layer().GirlImage->localPosition().y, body.y + bone->y, 1e-4);
}

}  // namespace
