// The chapter star rewards: the claim rule, the rows, the claim's order and
// its one-claim-per-touch guard, the star catcher, the map's icon and red dot,
// and the two older windows.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "map/MapRewardChinaUI.h"
#include "map/MapRewardPanelSon.h"
#include "map/MapRewardRule.h"
#include "map/MapRewardUI.h"
#include "map/MapRewardUIPanel.h"
#include "map/MapUI.h"
#include "map/mapRewardIconClick.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// Chapter 5 (25 levels) has one slot.
const std::string kRewards = RewardTable("\n4,5,1,40,2,100,36!60,");

// Two numberings meet in these tests. setChapterStars, setPlayer and ResRewardMap take a chapter
// index from 0, while openPanel, the table's Mapid and the DB_MapReward flags count chapters from
// 1, so index 4 is chapter 5.
class MapRewardTest : public MapSceneTest {
protected:
    // The base runs first, because it starts the game whose event bus is listened to and whose
    // reward table is replaced here. The count goes up before onGrant runs, so the hook already
    // finds its own grant counted.
    void SetUp() override {
        MapSceneTest::SetUp();
        DataManager::Instance().dDataMapReward = ConfigTable::Parse("MapReward", kRewards);
        grants_ = 0;
        setChapterStars(0, 0);
        eng().events().listen("addRewardAll", [this] {
            ++grants_;
            if (onGrant) onGrant();
        });
    }
    // Panels, windows and the open flag are held by singletons and not by the scene, so they are
    // cleared before it loads. This lets a loop enter the map several times without the last
    // round's windows on top.
    void enter() {
        UI::Instance().ClearUI();
        UIManager::Instance().CloseUIAll();
        DataManager::Instance().bUiIsOpen = false;
        enterMap();
    }
    // The chapter has to be stored before the panel opens, since that is where the panel is told
    // which chapter to show. The half second then lets it open before a test reads its rows.
    void openPanel(int chapter) {
        DataManager::Instance().iSelectMapRewardID = chapter;
        UI::Instance().OpenPanel(UIPanelType::MapRewardUI);
        run(0.5);
    }
    // The rows of the open panel or window, in slot order.
    std::vector<MapRewardPanelSon*> rows(engine::Node& window) {
        std::vector<MapRewardPanelSon*> out;
        for (MapRewardPanelSon* row : window.getComponentsInChildren<MapRewardPanelSon>(false)) out.push_back(row);
        return out;
    }
    // A whole touch at a point far off the screen. Press and lift each get a frame of their own,
    // which ends the touch of the last claim, so a following ClickReward is judged by the row's
    // state and not stopped by the one-claim-per-touch guard.
    void release() {
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown({5000, 5000});
        run(kFrame);
        input.pointerUp({5000, 5000});
        run(kFrame);
    }
    // A tap where the player sees `target`, through the real hit test.
    bool tapOn(engine::Node* target) {
        // A false result means that no tap was sent, either for want of a target or because it has
        // no point on the screen. Callers assert on it, or the checks after the tap would judge a
        // tap that did not happen.
        if (!target) return false;
        auto& uiSystem = engine::ui::UiSystem::of(eng());
        // The layout is brought up to date first, so that the point is where the target stands now
        // and not where it stood before the last change.
        uiSystem.updateLayout();
        const auto at = uiSystem.screenPointOf(*target);
        if (!at) return false;
        engine::Node* hit = uiSystem.raycast(*at);
        // The hit may be the target or a node below it, such as a label on a button. Anything else
        // fails the test, but the press still goes out, so the later checks also tell what that
        // tap led to.
        EXPECT_TRUE(hit && (hit == target || hit->isChildOf(target))) << (hit ? hit->path() : "nothing") << " takes the tap";
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown(*at);
        run(kFrame);
        input.pointerUp(*at);
        run(kFrame);
        return true;
    }
    // An expired reference counts as not shown, so an EXPECT_FALSE on it also passes when the node
    // is gone.
    static bool shown(const engine::Weak<engine::Node>& n) { return n && n->activeSelf(); }
    static std::string textOf(const engine::Weak<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }

    int grants_ = 0;
    // Runs inside the addRewardAll event, and so sees the state in the middle of a claim. Left
    // empty, grants are just counted.
    std::function<void()> onGrant;
};

TEST_F(MapRewardTest, TheClaimRule) {
    enter();
    storeInt("DB_MapReward1_3", 1);
    // Slot 3 has the 30 stars it needs and is refused by its stored flag alone. Chapter 2 has no
    // rows at all. Chapter 5 has slot 1 only, with a need of 40, so its 75 stars would expose a
    // lookup that falls back to another slot of the chapter.
    const struct {
        int chapter, slot, stars;
        bool claimable;
        const char* why;
    } cases[] = {
        {1, 1, 10, true, "stars reach the need"},
        {1, 1, 9, false, "one star short"},
        {1, 2, 30, true, "above the need"},
        {1, 3, 30, false, "claimed"},
        {2, 1, 30, false, "no row"},
        {5, 2, 75, false, "no row for the slot"},
    };
    for (const auto& c : cases) EXPECT_EQ(MapRewardRule::GetRewardFlag(c.chapter, c.slot, c.stars), c.claimable) << c.why;
}

TEST_F(MapRewardTest, RowsShowTheirNeedsRewardsAndClaimState) {
    // With 15 stars, slot 1 (need 10) is reached and slots 2 and 3 (needs 20 and 30) are not, so
    // one panel shows both the claimed and the unreached state.
    setChapterStars(0, 15);
    storeInt("DB_MapReward1_1", 1);
    enter();
    openPanel(1);
    ASSERT_TRUE(MapRewardUIPanel::panel);
    const auto r = rows(MapRewardUIPanel::panel->node());
    // A fatal check, because the rows are indexed below.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(textOf(r[0]->StarCount), "15/10");
    EXPECT_EQ(textOf(r[1]->RewardCount1), "x1");
    EXPECT_EQ(r[2]->RewardIcon1->sprite().path, "Img/SigninUI/signin_icon_3");
    // Claimed: the mark, not the button.
    EXPECT_TRUE(shown(r[0]->RewardPass));
    EXPECT_FALSE(shown(r[0]->RewardBtn));
    // Not reached: a greyed button that takes no tap.
    for (int k : {1, 2}) {
        EXPECT_TRUE(shown(r[k]->RewardBtn));
        EXPECT_FALSE(r[k]->RewardBtn->getComponent<engine::ui::Button>()->interactable);
        EXPECT_FALSE(r[k]->bReward);
        // The grey picture untinted: the ready button's green tint made it look ready.
        const auto* image = r[k]->RewardBtn->getComponent<engine::ui::Image>();
        EXPECT_EQ(image->sprite().path, "Img/MapRewardUI/btn_grey");
        EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 1}));
    }
    const auto& d = MapRewardUIPanel::panel->detail;
    EXPECT_EQ(textOf(d.MapRewardUITitle_Text), "Chapter 1");
    EXPECT_EQ(textOf(d.StarCount_Text), "15/30");
    // 15 stars of the 30 that ten levels can give fill half the bar.
    EXPECT_NEAR(d.passline_Image->fillAmount(), 0.5f, 1e-5);
    EXPECT_EQ(textOf(d.MapRewardUIRemark_Text), "Levels 1 to 10");
}

TEST_F(MapRewardTest, AClaimStoresThenGrantsThenShowsThenMarks) {
    setPlayer(10, 0);
    // 15 stars reach slot 1 alone, so the red dot hangs on this one claim and must go out with it.
    setChapterStars(0, 15);
    enter();
    MapUI::action->ResRewardMap(0);
    ASSERT_TRUE(shown(MapUI::action->RenwuHongDian));
    openPanel(1);
    MapRewardPanelSon& row = *rows(MapRewardUIPanel::panel->node())[0];
    DataManager& data = DataManager::Instance();
    // Cleared so that a true value inside the hook can only mean that the reward's display began
    // before the grant.
    data.bbeibaoFlay = false;
    std::vector<std::string> atGrant;
    onGrant = [&] {
        atGrant.push_back(storedInt("DB_MapReward1_1") == 1 ? "flag stored" : "flag missing");
        atGrant.push_back(data.bbeibaoFlay ? "shown" : "not shown");
        atGrant.push_back(shown(row.RewardPass) ? "marked" : "not marked");
    };
    const int coins = storedInt("DB_GB");
    row.ClickReward();
    // At the moment of the grant the claim is already stored, while the display and the row's mark
    // are still to come. With the flag stored first, a grant cannot be left without its record.
    EXPECT_EQ(atGrant, (std::vector<std::string>{"flag stored", "not shown", "not marked"}));
    EXPECT_EQ(grants_, 1);
    // Slot 1 of chapter 1 carries 220 coins in the table.
    EXPECT_EQ(storedInt("DB_GB"), coins + 220);
    EXPECT_TRUE(shown(row.RewardPass));
    EXPECT_FALSE(shown(row.RewardBtn));
    EXPECT_EQ(storedInt("DB_First_Reward"), 1);
    EXPECT_FALSE(shown(MapUI::action->RenwuHongDian)) << "the chapter's last claimable slot is taken";
    // Without a new touch the second click could be refused by the touch guard, and the check
    // would say nothing about the claimed row.
    release();
    row.ClickReward();
    EXPECT_EQ(grants_, 1) << "a claimed row claims no more";
}

TEST_F(MapRewardTest, AClaimOnAnotherChapterLeavesTheDotToTheChapterShown) {
    setPlayer(60, 4);
    // Ten stars reach only slot 1 of chapter 1, so after the claim nothing is left to claim there.
    // A dot worked out from the claimed chapter would go out, while chapter 5, with 40 stars for a
    // need of 40, must keep it lit.
    setChapterStars(0, 10);
    setChapterStars(4, 40);
    enter();
    run(0.5);
    ASSERT_EQ(MapUI::action->iMapIndex, 4);
    MapUI::action->ResRewardMap(4);
    ASSERT_TRUE(shown(MapUI::action->RenwuHongDian));
    openPanel(1);
    rows(MapRewardUIPanel::panel->node())[0]->ClickReward();
    EXPECT_EQ(grants_, 1);
    EXPECT_EQ(storedInt("DB_MapReward1_1"), 1);
    EXPECT_TRUE(shown(MapUI::action->RenwuHongDian)) << "chapter 5, on the screen, still has its slot to claim";
}

TEST_F(MapRewardTest, TwoRowsPressedInOneTouchClaimOnce) {
    setPlayer(10, 0);
    // All three slots are claimable, so only the shared touch can hold back the second row.
    setChapterStars(0, 30);
    enter();
    openPanel(1);
    const auto r = rows(MapRewardUIPanel::panel->node());
    engine::InputSystem& input = engine::InputSystem::of(eng());
    // The pointer stays down across both clicks, which makes them one touch. The frame after the
    // press lets the input system take it in before the first claim.
    input.pointerDown({5000, 5000});
    run(kFrame);
    r[0]->ClickReward();
    r[1]->ClickReward();
    EXPECT_EQ(grants_, 1);
    // The refused click must leave no flag behind, or slot 2 would count as claimed without its
    // reward and the next touch could not claim it.
    EXPECT_EQ(storedInt("DB_MapReward1_2"), 0);
    input.pointerUp({5000, 5000});
    run(kFrame);
    r[1]->ClickReward();
    EXPECT_EQ(grants_, 2) << "the next touch claims again";
    EXPECT_TRUE(shown(MapUI::action->RenwuHongDian)) << "slot 3 is still claimable";
}

TEST_F(MapRewardTest, TheTapsAfterAClaimTakeEffect) {
    setPlayer(10, 0);
    setChapterStars(0, 30);
    enter();
    openPanel(1);
    const auto r = rows(MapRewardUIPanel::panel->node());
    ASSERT_GE(r.size(), 2u);
    // Real taps are used here instead of ClickReward, so that a backdrop still catching touches
    // after the reward's display would fail the test.
    ASSERT_TRUE(tapOn(r[0]->RewardBtn.get()));
    // The reward shows, flies off and the backdrop fades: a tap as it fades is the player's.
    run(1.9);
    EXPECT_EQ(grants_, 1);
    ASSERT_TRUE(tapOn(r[1]->RewardBtn.get()));
    EXPECT_EQ(grants_, 2) << "the first tap after a claim claims the next row";
    run(1.9);
    ASSERT_TRUE(tapOn(&MapRewardUIPanel::panel->detail.CloseButton_Image->node()));
    run(1.5);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::MapRewardUI)) << "the first tap on the close closes the panel";
}

TEST_F(MapRewardTest, TheStarCatcherFollowsTheShareOfStarsWon) {
    // The middle step lies at 60 percent: 17/30 and 44/75 stay below it, while 18/30, 27/45 and
    // 45/75 meet it exactly, where a rounding error in the division could give the lower picture.
    // Picture 3 is checked at 75/75, and 5/0 covers a chapter with no possible stars, which must
    // not divide by zero.
    const struct {
        int won, possible;
        const char* picture;
    } cases[] = {
        {0, 30, "Img/levelmap/level_starcatcher_0"},  {17, 30, "Img/levelmap/level_starcatcher_1"},
        {18, 30, "Img/levelmap/level_starcatcher_2"}, {27, 45, "Img/levelmap/level_starcatcher_2"},
        {44, 75, "Img/levelmap/level_starcatcher_1"}, {45, 75, "Img/levelmap/level_starcatcher_2"},
        {75, 75, "Img/levelmap/level_starcatcher_3"}, {5, 0, "Img/levelmap/level_starcatcher_0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapRewardRule::StarCatcherPicture(c.won, c.possible), c.picture) << c.won << "/" << c.possible;
    // And in the panel, at the maximum.
    setChapterStars(0, 30);
    enter();
    openPanel(1);
    EXPECT_EQ(MapRewardUIPanel::panel->detail.Image_Image->sprite().path, "Img/levelmap/level_starcatcher_3");
    EXPECT_FLOAT_EQ(MapRewardUIPanel::panel->detail.passline_Image->fillAmount(), 1.0f);
}

TEST_F(MapRewardTest, TheMapsButtonCountsTheChaptersStars) {
    // 45 of 75 is exactly 60 percent and 44 just under, which changes the picture but not the dot.
    // 39 is one short of chapter 5's need of 40, which puts the dot out. Each round rewrites all
    // the chapter's levels, so no stars carry over.
    for (const auto& [stars, picture, dot] : {std::tuple{45, "Img/levelmap/level_starcatcher_2", true},
                                             std::tuple{44, "Img/levelmap/level_starcatcher_1", true},
                                             std::tuple{39, "Img/levelmap/level_starcatcher_1", false}}) {
        SCOPED_TRACE(stars);
        setChapterStars(4, stars);
        enter();
        MapUI& map = *MapUI::action;
        map.ResRewardMap(4);
        EXPECT_EQ(textOf(map.RewardStarCount), std::to_string(stars) + "/75");
        EXPECT_EQ(map.MapRewardBtnImg->sprite().path, picture);
        EXPECT_EQ(shown(map.RenwuHongDian), dot);
    }
}

TEST_F(MapRewardTest, TheIconOpensTheChapterShown) {
    // The player stands on index 0, and the icon must turn that into chapter 1 for the panel.
    setPlayer(1, 0);
    enter();
    ASSERT_TRUE(mapRewardIconClick::action);
    mapRewardIconClick::action->ClickmapRewardIconClick();
    run(0.5);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::MapRewardUI);
    EXPECT_EQ(DataManager::Instance().iSelectMapRewardID, 1);
    EXPECT_EQ(textOf(MapRewardUIPanel::panel->detail.MapRewardUITitle_Text), "Chapter 1");
}

TEST_F(MapRewardTest, AMissingLevelRangeKeepsTheRemarkAndTheRest) {
    // The only data row ends with an empty mapnumber. It is the third line of the text, after the
    // title and the column names, hence the "row 3" looked for in the log although its id is 1.
    DataManager::Instance().dDataMapReward = ConfigTable::Parse("MapReward",
        "Chapter star rewards,\nid,Mapid,inumber,iStar,Reward,RewardCount,mapnumber,\n1,1,1,10,2,220,,");
    setChapterStars(0, 12);
    enter();
    // The recorder starts before the panel opens, so that it catches the error logged while the
    // panel fills in.
    engine::LogRecorder log;
    openPanel(1);
    ASSERT_TRUE(MapRewardUIPanel::panel);
    const auto& d = MapRewardUIPanel::panel->detail;
    EXPECT_EQ(textOf(d.MapRewardUIRemark_Text), "Win stars in this chapter's levels to earn rewards");
    EXPECT_EQ(textOf(d.StarCount_Text), "12/30");
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "row 3"));
    // The missing range costs only the remark: the row is still read, and 12 stars meet its need
    // of 10.
    EXPECT_TRUE(rows(MapRewardUIPanel::panel->node())[0]->bReward);
}

TEST_F(MapRewardTest, AfterTheGuidanceTheLevelStartFollows) {
    enter();
    // The flag is what ShowMapRewardForced_guidance sets. Closing the panel uses it up: level 5 is
    // selected and its start panel opens, although the fixture's player has already passed 20
    // levels.
    DataManager::Instance().bLevel3OpenPlay = true;
    openPanel(1);
    MapRewardUIPanel::panel->OnCloseButton();
    run(0.8);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::Play);
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 5);
    EXPECT_FALSE(DataManager::Instance().bLevel3OpenPlay);
}

TEST_F(MapRewardTest, AfterTheGuidanceNoLevelStartOpensOverAnotherPanel) {
    enter();
    // This panel lies under the reward panel, so it is on top again once that closes. The level
    // start must then stay away, and the flag is used up all the same, so that no later close
    // brings it up.
    UI::Instance().OpenPanel(UIPanelType::set1Panel);
    run(0.5);
    DataManager::Instance().bLevel3OpenPlay = true;
    openPanel(1);
    MapRewardUIPanel::panel->OnCloseButton();
    run(0.8);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::set1Panel);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::Play));
    EXPECT_FALSE(DataManager::Instance().bLevel3OpenPlay);
}

TEST_F(MapRewardTest, TheOlderWindowsCloseRules) {
    // The two windows read the same field differently: 1 means chapter 1 to the first and 0 means
    // chapter 1 to the second, so both rows expect the same title.
    const struct {
        EnumUIType kind;
        int selected;  // iSelectMapRewardID as each window reads it
        bool waitsForFlyIn;
        const char* title;
    } cases[] = {
        {EnumUIType::MapRewardUI, 1, true, "Chapter 1"},
        {EnumUIType::MapRewardChinaUI, 0, false, "Chapter 1"},
    };
    setChapterStars(0, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        enter();
        DataManager& data = DataManager::Instance();
        data.bUiIsOpen = false;
        data.iSelectMapRewardID = c.selected;
        UIManager::Instance().OpenUI(c.kind);
        run(0.2);
        // Both kinds of window are reached through the one MapRewardUI::action, which is empty
        // again once the window has closed.
        MapRewardUI* window = MapRewardUI::action.get();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->node().find("Panel/Title")->getComponent<engine::ui::Text>()->text(), c.title);
        EXPECT_EQ(rows(window->node()).size(), 3u);
        EXPECT_TRUE(rows(window->node())[0]->bReward);
        // A reward flying in holds the close button of the one that waits for it.
        data.bbeibaoFlay = true;
        window->_CloseMapRewardUI();
        run(1.0);
        EXPECT_EQ(bool(MapRewardUI::action), c.waitsForFlyIn);
        data.bbeibaoFlay = false;
        // Only the window that waits is still here. With the flag cleared, the same close call
        // must now take effect.
        if (MapRewardUI* still = MapRewardUI::action.get()) {
            still->_CloseMapRewardUI();
            run(1.0);
            EXPECT_FALSE(MapRewardUI::action);
        }
        // The automatic close, 3 s after it is asked for.
        data.bUiIsOpen = false;
        UIManager::Instance().OpenUI(c.kind);
        run(0.2);
        ASSERT_TRUE(MapRewardUI::action);
        MapRewardUI::action->MapRewardUIClose();
        // Checked just before the 3 seconds are up and again well after, which leaves room for the
        // closing itself.
        run(2.9);
        EXPECT_TRUE(MapRewardUI::action);
        run(1.0);
        EXPECT_FALSE(MapRewardUI::action);
    }
}

TEST_F(MapRewardTest, TheDomesticWindowHasPlainRemarksAndNoCatcher) {
    setChapterStars(0, 12);
    enter();
    DataManager::Instance().bUiIsOpen = false;
    DataManager::Instance().iSelectMapRewardID = 1;
    UIManager::Instance().OpenUI(EnumUIType::MapRewardUI);
    run(0.2);
    ASSERT_TRUE(MapRewardUI::action);
    engine::Node& older = MapRewardUI::action->node();
    EXPECT_EQ(older.find("Panel/MapRewardUIRemark2")->getComponent<engine::ui::Text>()->text(), "Levels 1 to 10");
    EXPECT_EQ(older.find("Panel/pingziImg")->getComponent<engine::ui::Image>()->sprite().path,
              "Img/levelmap/level_starcatcher_1");
    MapRewardUI::action->MapRewardUIClose();
    // Long enough for the automatic close, so that action belongs to the second window when it is
    // read next.
    run(4);
    DataManager::Instance().bUiIsOpen = false;
    DataManager::Instance().iSelectMapRewardID = 0;
    UIManager::Instance().OpenUI(EnumUIType::MapRewardChinaUI);
    run(0.2);
    ASSERT_TRUE(MapRewardUI::action);
    engine::Node& domestic = MapRewardUI::action->node();
    EXPECT_EQ(domestic.find("Panel/MapRewardUIRemark2")->getComponent<engine::ui::Text>()->text(),
              "Rewards of this chapter");
    // The node itself is absent, not just hidden, so code shared by the two windows has to cope
    // without a star catcher.
    EXPECT_EQ(domestic.find("Panel/pingziImg"), nullptr);
    EXPECT_EQ(MapRewardUI::action->GetUIType(), EnumUIType::MapRewardChinaUI);
}

}  // namespace
