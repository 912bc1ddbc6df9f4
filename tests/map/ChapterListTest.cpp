// The chapter list: its 26 chapters with their level ranges, stars, progress
// bars, reward pictures and red dots, the chapter and reward taps, and the
// banner it hides while open.
#include <algorithm>
#include <string>
#include <vector>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/BtnManager.h"
#include "map/MapManagerUI.h"
#include "map/MapObjChina.h"
#include "map/MapPanelUI.h"
#include "map/MapUI.h"
#include "map/maplistPanel.h"
#include "presentation/panels/UI.h"
#include "core/platform/BannerAds.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// Chapter 3 with the thresholds of chapter 1 and reward types 2, 5, 3.
const std::string kRewards = RewardTable("\n4,3,1,10,2,100,21!35,\n5,3,2,20,5,1,21!35,\n6,3,3,30,3,5,21!35,");

// Keeps the calls in the order they arrive. The banner test compares the whole vector, so a
// missing, extra or swapped call fails it.
class RecordingBanner : public BannerAds {
public:
    std::vector<std::string> calls;
    void awake() override {}  // stands in for the game's holder without replacing it
    void ShowAds() override { calls.push_back("show"); }
    void HideAds() override { calls.push_back("hide"); }
};

// Each test stores its stars, claims or player first, then enters the map, then opens the list.
// The entries are read through the static MapPanelUI::action, so openList() must have succeeded
// before entry() is used.
class ChapterListTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        useRewards(kRewards);
    }
    // Swaps the whole shared table, so rows from an earlier table do not linger. A test with its
    // own rows calls this before entering the map.
    static void useRewards(const std::string& text) {
        DataManager::Instance().dDataMapReward = ConfigTable::Parse("MapReward", text);
    }
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
    // the call in ASSERT_NO_FATAL_FAILURE, or they would go on to dereference a missing list.
    void openList() {
        // A list left open by an earlier case goes first.
        UI::Instance().ClosePanel(false, true);
        run(0.1);
        UI::Instance().OpenPanel(UIPanelType::maplistPanel);
        run(0.5);
        ASSERT_TRUE(MapPanelUI::action);
    }
    // Chapters count from 1 and the list from 0, so entry(3) reads index 2. A number past the end
    // throws from at(), which is why tests assert the size before walking the list.
    MapObjChina& entry(int chapter) { return *MapPanelUI::action->LMapObjChina.at(chapter - 1).get(); }
    static std::string picture(const engine::Weak<engine::ui::Image>& image) {
        return image ? image->sprite().path : "<none>";
    }
    static std::string textOf(const engine::Weak<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
    // A node that is gone and a node that is switched off both give false. Only the node's own
    // switch counts, not that of its parents.
    static bool shown(const engine::Weak<engine::Node>& n) { return n && n->activeSelf(); }
};

TEST_F(ChapterListTest, ListsEveryChapterWithItsLevelRange) {
    enterMap();
    ASSERT_NO_FATAL_FAILURE(openList());
    MapPanelUI& content = *MapPanelUI::action;
    ASSERT_EQ(content.LMapObjChina.size(), 26u);
    for (int c = 1; c <= 26; ++c) EXPECT_EQ(entry(c).indexmap, c);
    EXPECT_EQ(textOf(entry(1).LevelCountText), "Levels 1-10");
    EXPECT_EQ(textOf(entry(3).LevelCountText), "Levels 21-35");
    EXPECT_EQ(textOf(entry(26).LevelCountText), "Levels 576-600");
    EXPECT_EQ(picture(entry(3).IconImage), "Img/mapChina/3");
    // Index 1 is the second reward slot; its 20 comes from the row "5,3,2,20" of kRewards.
    EXPECT_EQ(textOf(entry(3).StarCount[1]), "20");
    EXPECT_EQ(maplistPanel::panel->GetUIPanelType(), UIPanelType::maplistPanel);
}

// Thresholds are 10, 20 and 30. The dot needs a reached slot that is still unclaimed: 15 stars
// reach slot 1, so claiming it puts the dot out. The picture moves on only when the next slot is
// reached too: with slot 1 claimed, 15 stars keep picture 2 while 25 stars show picture 5.
TEST_F(ChapterListTest, ProgressPictureAndDotFollowTheStarsAndClaims) {
    const struct {
        int stars;
        std::vector<int> claimed;
        float fill;
        int over;
        const char* reward;  // the reward picture shown; empty: hidden
        bool dot;
    } cases[] = {
        {0, {}, 0.0f, 0, "Img/SigninUI/signin_icon_2", false},
        {15, {}, 0.55f, 1, "Img/SigninUI/signin_icon_2", true},
        {15, {1}, 0.55f, 1, "Img/SigninUI/signin_icon_2", false},
        {25, {}, 0.85f, 2, "Img/SigninUI/signin_icon_2", true},
        {25, {1}, 0.85f, 2, "Img/SigninUI/signin_icon_5", true},
        {30, {}, 1.0f, 3, "Img/SigninUI/signin_icon_2", true},
        {30, {1, 2, 3}, 1.0f, 3, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars, " << c.claimed.size() << " claimed");
        setChapterStars(0, c.stars);
        // Claims stay in the store from one case to the next, so all three are cleared before this
        // case's own are set.
        for (int s = 1; s <= 3; ++s) storeInt("DB_MapReward1_" + std::to_string(s), 0);
        for (int s : c.claimed) storeInt("DB_MapReward1_" + std::to_string(s), 1);
        enterMap();
        ASSERT_NO_FATAL_FAILURE(openList());
        MapObjChina& first = entry(1);
        EXPECT_NEAR(first.Lineobj->fillAmount(), c.fill, 1e-4);
        EXPECT_EQ(first.ioverIndex, c.over);
        EXPECT_EQ(textOf(first.NowStarCount), std::to_string(c.stars));
        EXPECT_EQ(shown(first.RenwuHongDian), c.dot);
        if (*c.reward) {
            EXPECT_TRUE(first.RewardIconImage->node().activeSelf());
            EXPECT_EQ(picture(first.RewardIconImage), c.reward);
        } else {
            EXPECT_FALSE(first.RewardIconImage->node().activeSelf());
            // Index 4 is one past the three slots and stands for nothing left to claim.
            EXPECT_EQ(first.iNowRewardIndex, 4);
            EXPECT_EQ(picture(first.RewardBgImage), first.OverSprite);
        }
    }
}

TEST_F(ChapterListTest, EqualOrUnreadableThresholdsNeitherDivideByZeroNorStopTheList) {
    // Slots 1 and 2 of chapter 1 share the threshold 10, slot 3 has a word for its number, and the
    // last row has a letter for its chapter. With 12 stars, the first two slots are reached by 12
    // >= 10 and the third by 12 >= 0, giving three reached and a full bar.
    useRewards(
        "Chapter star rewards,\n"
        "id,Mapid,inumber,iStar,Reward,RewardCount,mapnumber,\n"
        "1,1,1,10,2,220,1!10,\n"
        "2,1,2,10,5,1,1!10,\n"
        "3,1,3,ten,3,12,1!10,\n"
        "4,x,1,10,2,100,21!35,");
    setChapterStars(0, 12);
    enterMap();
    // The recorder starts after the map is entered, so the errors counted below come from opening
    // the list.
    engine::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(openList());
    ASSERT_EQ(MapPanelUI::action->LMapObjChina.size(), 26u);
    MapObjChina& first = entry(1);
    // Slot 2's segment has no width: reached, it counts as full; slot 3 cannot be read and reads 0.
    EXPECT_EQ(first.ioverIndex, 3);
    EXPECT_FLOAT_EQ(first.Lineobj->fillAmount(), 1.0f);
    EXPECT_TRUE(shown(first.RenwuHongDian));
    EXPECT_GE(log.count(engine::LogKind::Error), 1u);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "row 3")) << "the unreadable row is named by its key";
}

// Both conditions are needed: the guidance must be running and its seen mark must still be 0. The
// second chapter is checked in each case so that a finger shown on every entry would fail.
TEST_F(ChapterListTest, TheGuidingFingerShowsOnlyOnTheFirstChapterDuringItsGuidance) {
    const struct {
        int seen, guidance;
        bool finger;
    } cases[] = {{0, 1, true}, {1, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seen << "/" << c.guidance);
        storeInt("DB_bForced_guidance1", c.seen);
        enterMap();
        // The flag is set between entering and opening so that it holds while the list is built.
        // It lives in the shared DataManager, so it goes back to 0 before the next case.
        DataManager::Instance().bForced_guidance = c.guidance;
        ASSERT_NO_FATAL_FAILURE(openList());
        DataManager::Instance().bForced_guidance = 0;
        EXPECT_EQ(shown(entry(1).fingerObj), c.finger);
        EXPECT_FALSE(shown(entry(2).fingerObj));
    }
}

TEST_F(ChapterListTest, ChapterTapsShowTheirPageAndCloseTheList) {
    setPlayer(20, 1);
    enterMap();
    ASSERT_NO_FATAL_FAILURE(openList());
    // The map index counts from 0, so 1 is chapter 2. The tap on entry(2) below means "the page
    // already shown" only while this holds.
    ASSERT_EQ(MapUI::action->iMapIndex, 1);
    // The chapter shown: only the click.
    entry(2).ClickGoMap();
    run(0.5);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::maplistPanel);
    EXPECT_EQ(MapUI::action->iMapIndex, 1);
    // A chapter beyond the player's: the list closes and its page shows, under the cloud.
    entry(6).ClickGoMap();
    run(0.5);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    EXPECT_EQ(MapUI::action->iMapIndex, 5);
    // The map's three objects each hold their own index, and a chapter change has to reach all of
    // them.
    EXPECT_EQ(MapManagerUI::action->iMapIndex, 5);
    EXPECT_EQ(BtnManager::action->iMapIndex, 5);
    EXPECT_TRUE(MapManagerUI::action->_Map_cloudObj);
}

TEST_F(ChapterListTest, TheBannerHidesWhileTheListIsOpen) {
    enterMap();
    const engine::Weak<BannerAds> previous = BannerAds::THIS;
    // Created and put in place after the map is entered, so the recorded calls belong to the list
    // alone. The former holder is kept and put back at the end because BannerAds::THIS is static
    // and outlives this test.
    auto* banner = eng().createNode("RecordingBanner")->addComponent<RecordingBanner>();
    BannerAds::THIS = banner;
    ASSERT_NO_FATAL_FAILURE(openList());
    EXPECT_EQ(banner->calls, (std::vector<std::string>{"hide"}));
    maplistPanel::panel->OnCloseButton();
    maplistPanel::panel->OnCloseButton();  // a second tap during the slide
    run(0.5);
    EXPECT_EQ(banner->calls, (std::vector<std::string>{"hide", "show"}));
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    BannerAds::THIS = previous;
}

// With 15 stars only slot 1 is reached, so its claim leaves nothing to collect. The claim is
// written straight to the store and the list is not reopened, so the dot can go out only if the
// list refreshes when the panel above it closes.
TEST_F(ChapterListTest, TheDotsRefreshWhenTheListComesBack) {
    setChapterStars(0, 15);
    enterMap();
    ASSERT_NO_FATAL_FAILURE(openList());
    ASSERT_TRUE(shown(entry(1).RenwuHongDian));
    entry(1).ClickReward();
    run(0.5);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::MapRewardUI);
    EXPECT_EQ(DataManager::Instance().iSelectMapRewardID, 1);
    storeInt("DB_MapReward1_1", 1);  // claimed in the reward panel
    UI::Instance().ClosePanel(true);
    run(0.5);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::maplistPanel);
    EXPECT_FALSE(shown(entry(1).RenwuHongDian));
}

TEST_F(ChapterListTest, APressHidesEveryTip) {
    enterMap();
    ASSERT_NO_FATAL_FAILURE(openList());
    entry(4).Tip->setActive(true);
    // The point lies far from the list's entries, so the tip must react to a press anywhere. The
    // frame between down and up lets code that looks at the input once per frame see the press.
    engine::InputSystem::of(eng()).pointerDown({5000, 5000});
    run(kFrame);
    engine::InputSystem::of(eng()).pointerUp({5000, 5000});
    EXPECT_FALSE(shown(entry(4).Tip));
}

}  // namespace
