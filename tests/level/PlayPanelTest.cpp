// The level-start panel and its booster toggles: what an opening shows and
// stores, which levels it refuses, the booster guide, the toggles' counts and
// choices, and the start's timeline on the manual clock with its guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "level/Play2Panel.h"
#include "tests/level/LevelStartSupport.h"

namespace levelstart {
namespace {

using PlayPanelTest = LevelStartTest;

// The fixture's open takes the selected level and the number of levels passed, so open(3, 5) shows
// level 3 to a player who has passed five.
TEST_F(PlayPanelTest, AnOpeningChoosesBoosterOneAloneAndOffersTogglesForTheOthers) {
    // All four flags start at 1, so the zeros expected below prove that the opening rewrote them.
    // Starting from an empty store, they could be zero without any work by the panel.
    for (int id = 0; id <= 3; ++id) data().SaveUserDate("DB_Skill_Select_" + std::to_string(id), 1);
    PlayPanel* panel = open(3, 5);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((std::vector<int>{chosen(0), chosen(1), chosen(2), chosen(3)}), (std::vector<int>{0, 1, 0, 0}));
    std::vector<int> ids;
    for (auto& t : panel->skills) {
        ASSERT_TRUE(t);
        ids.push_back(t->iSkillType);
        EXPECT_FALSE(t->bSelect);
        EXPECT_TRUE(t->node().isChildOf(panel->SelectSkillFather.get()));
    }
    // Booster 1 has no toggle because the opening has already chosen it. The order of the ids is
    // checked as well.
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(panel->detail.PlayUILevelTitle_Text->text(), "Level 3");
    EXPECT_EQ(panel->detail.LevelRemarkText_Text->text(), "Free the trapped elves! (3)");
}

TEST_F(PlayPanelTest, TheSelectionDecidesWhatTheOpeningShowsOrWhetherItCloses) {
    // One opening: the selected level, the levels passed, whether the panel stays open and the
    // level it then shows. The last value is not read when the panel closes.
    struct Case {
        int selected, passed;
        bool stays;
        int shown;
    };
    // The next level to play is passed + 1. With 1 passed, level 2 is allowed but level 3 lies
    // beyond it and is refused. A selection of zero or less falls back to the next level, so 0
    // with 4 passed shows 5 and -3 with none passed shows 1.
    for (const Case c : {Case{2, 1, true, 2}, Case{1, 0, true, 1}, Case{3, 1, false, 0}, Case{0, 4, true, 5},
                         Case{-3, 0, true, 1}, Case{600, 599, true, 600}}) {
        SCOPED_TRACE(std::to_string(c.selected) + " with " + std::to_string(c.passed) + " passed");
        PlayPanel* panel = open(c.selected, c.passed);
        // A refused opening gets time to close before its state is read.
        run(0.4);
        EXPECT_EQ(UI::Instance().IsOpen(UIPanelType::Play), c.stays);
        // The fallback concerns only what is shown: with 0 selected and 4 passed the panel shows 5
        // while the selection is still 0.
        EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, c.selected) << "the selection itself stays";
        if (c.stays) {
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->ShownLevel(), c.shown);
            EXPECT_EQ(panel->detail.PlayUILevelTitle_Text->text(), "Level " + std::to_string(c.shown));
            // The panel is closed and two frames pass, so that the next case opens on its own.
            UI::Instance().ClosePanel(false);
        }
        frames(2);
    }
    EXPECT_EQ(sceneChanges, 0);
}

TEST_F(PlayPanelTest, TheStarsShowWhatTheLevelEarnedBefore) {
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        // The stars are stored before the panel opens, under a key that ends in the level's
        // number.
        data().SaveUserDate("DB_LevelStar_4", stars);
        setPassed(9);
        UserManager::Instance().LoadNowPassLevelNumber();
        PlayPanel* panel = open(4, 9);
        ASSERT_NE(panel, nullptr);
        // Each star needs more than the number of stars before it: with 2 earned, 2 > 0 and 2 > 1
        // light the first two, and 2 > 2 leaves the third dark.
        EXPECT_EQ(panel->detail.star1_Image->node().activeSelf(), stars > 0);
        EXPECT_EQ(panel->detail.star2_Image->node().activeSelf(), stars > 1);
        EXPECT_EQ(panel->detail.star3_Image->node().activeSelf(), stars > 2);
        UI::Instance().ClosePanel(false);
        frames(2);
    }
}

TEST_F(PlayPanelTest, ALevelZeroStartPlaysTheNextLevelToPlay) {
    PlayPanel* panel = open(0, 6);
    ASSERT_NE(panel, nullptr);
    panel->OnStartBtn();
    run(2.0);
    EXPECT_EQ(sceneChanges, 1);
    // Opening leaves the selection at 0, as the selection test shows. It is the start that stores
    // the resolved level, here 6 + 1 = 7, so the game scene is entered with a real level selected.
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 7);
    EXPECT_EQ(data().ChangeSceneType, EnumSceneType::GameScene);
}

TEST_F(PlayPanelTest, TheGuideLevelsPointAtTheirFreeBoosterAndHoldTheStartUntilItIsTapped) {
    // A guide level, the ClickGuide value it sets, the arrow's x, the booster the arrow points at
    // and another booster that must not end the guide.
    struct Case {
        int level, guide, x, pointed, other;
    };
    // The guide's number is not the booster's id: guides 2 and 3 happen to point at boosters 2 and
    // 3, but guide 4 points at booster 0.
    for (const Case c : {Case{28, 2, -7, 2, 3}, Case{61, 3, 150, 3, 0}, Case{81, 4, -159, 0, 2}}) {
        SCOPED_TRACE(c.level);
        // One of each is owned, so a tap on a toggle chooses it. A booster with a count of zero
        // would open its purchase instead.
        own(0, 1);
        own(2, 1);
        own(3, 1);
        PlayPanel* panel = open(c.level, c.level - 1);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ClickGuide, c.guide);
        engine::Node* arrow = &panel->detail.GuideImg_Image->node();
        EXPECT_TRUE(arrow->activeSelf());
        EXPECT_FLOAT_EQ(arrow->localPosition().x, static_cast<float>(c.x));
        EXPECT_FALSE(panel->detail.finger_SkeletonAnimation->node().activeSelf());
        run(0.6);
        EXPECT_NEAR(arrow->localPosition().y, PlayPanel::kGuideY + PlayPanel::kGuideRise, 2.0f) << "it bobs up";

        // The start is tried under the full guide, and again after the wrong toggle was tapped.
        // Neither attempt may begin a start.
        panel->OnStartBtn();
        toggle(*panel, c.other)->ClickSelectSkill();
        EXPECT_EQ(panel->ClickGuide, c.guide) << "another toggle does not lift the guide";
        panel->OnStartBtn();
        EXPECT_FALSE(panel->bLoveFly);
        toggle(*panel, c.pointed)->ClickSelectSkill();
        EXPECT_EQ(panel->ClickGuide, 0);
        EXPECT_EQ(chosen(c.pointed), 1) << "the tap both ends the guide and chooses";
        // The tap clears ClickGuide at once, but the arrow goes only when its movement next comes
        // round, so time has to pass before it is checked.
        run(1.3);
        EXPECT_FALSE(arrow->activeSelf()) << "the next bob hides the arrow";
        panel->OnCloseButton();
        run(0.4);
        EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::Play));
    }
    // This also proves that the held start taps had no delayed effect. A start without a map
    // leaves after about 0.9 s, and 1.3 s pass after the last of those taps.
    EXPECT_EQ(sceneChanges, 0);
}

TEST_F(PlayPanelTest, CloseWorksWhileTheGuideHoldsTheStart) {
    // Level 61 with 60 passed brings up guide 3. The guide blocks only the start, so the player
    // can still leave without tapping the booster.
    PlayPanel* panel = open(61, 60);
    ASSERT_NE(panel, nullptr);
    panel->OnCloseButton();
    run(0.4);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::Play));
    EXPECT_EQ(sceneChanges, 0);
}

TEST_F(PlayPanelTest, ToggleCountsShowTheWalletPlusTheFreeCopyOfTheLevel) {
    struct Case {
        int level, booster, owned;
        const char* text;
    };
    // The count is what is owned plus one free copy when the level gives that booster: level 28
    // with 2 of booster 2 shows 2 + 1 = 3, and level 61 with none of booster 3 shows 1. The free
    // copy is tied to its booster, so booster 2 on level 61 still shows "+". A total of zero or
    // less, such as -2, shows "+" too.
    for (const Case c : {Case{5, 0, 0, "+"}, Case{5, 2, 3, "3"}, Case{61, 3, 0, "1"}, Case{28, 2, 2, "3"},
                         Case{61, 2, 0, "+"}, Case{81, 0, 0, "1"}, Case{16, 3, 0, "+"}, Case{5, 3, -2, "+"}}) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.booster));
        // The wallet is filled before the opening, because the toggles write their counts when the
        // panel comes up.
        own(c.booster, c.owned);
        PlayPanel* panel = open(c.level, c.level - 1);
        ASSERT_NE(panel, nullptr);
        PlaySkillSelect* t = toggle(*panel, c.booster);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(countText(*t), c.text);
        // The font size is fixed only for numbers, so the "+" is left out of this check.
        if (std::string(c.text) != "+") {
            EXPECT_FLOAT_EQ(t->SkillCountText->fontSize(), PlaySkillSelect::kCountFontSize);
        }
        UI::Instance().ClosePanel(false);
        frames(2);
        own(c.booster, 0);
    }
}

TEST_F(PlayPanelTest, ChoosingStoresOneAndReportsItUnchoosingStoresZeroSilently) {
    own(2, 4);
    PlayPanel* panel = open(5, 4);
    PlaySkillSelect* t = toggle(*panel, 2);
    ASSERT_NE(t, nullptr);
    t->ClickSelectSkill();
    EXPECT_TRUE(t->bSelect);
    EXPECT_EQ(chosen(2), 1);
    // The chosen mark takes the place of the count: one is shown while the other is hidden.
    EXPECT_TRUE(t->SkillSelect->activeSelf());
    EXPECT_FALSE(t->SkillCountText->node().activeSelf());
    EXPECT_EQ(events("SeletSkill:2"), 1);
    EXPECT_EQ(sound_->played.back(), "ButtonClick");
    t->ClickSelectSkill();
    EXPECT_FALSE(t->bSelect);
    EXPECT_EQ(chosen(2), 0);
    EXPECT_FALSE(t->SkillSelect->activeSelf());
    // The event count is cumulative, so it stays at 1 from the first tap. A report on unchoosing
    // would make it 2.
    EXPECT_EQ(events("SeletSkill:2"), 1) << "no event for unchoosing";
    EXPECT_EQ(wallet_->GetSkillCount(2), 4) << "choosing spends nothing";
}

TEST_F(PlayPanelTest, ABoosterNotOwnedOpensItsPurchaseAndTheResumeReloadsWithoutChoosing) {
    own(3, 0);
    PlayPanel* panel = open(5, 4);
    PlaySkillSelect* t = toggle(*panel, 3);
    t->ClickSelectSkill();
    frames(2);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::BuySkillUI);
    // The id is left in the shared data, which tells which booster the purchase was opened for.
    EXPECT_EQ(data().iSkillOpenType, 3);
    EXPECT_EQ(chosen(3), 0);
    EXPECT_TRUE(panel->node().activeInHierarchy()) << "the start panel stays in place below";
    // Stands in for a purchase: the wallet changes while the purchase panel is on top, and closing
    // that panel resumes the start panel, which reads the count again.
    own(3, 2);
    UI::Instance().ClosePanel(false);
    frames(2);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::Play);
    EXPECT_EQ(countText(*t), "2");
    // Getting the booster does not choose it. The tap that led to the purchase is spent, and the
    // player has to tap again.
    EXPECT_FALSE(t->bSelect);
    EXPECT_EQ(chosen(3), 0);
}

TEST_F(PlayPanelTest, ALockedBoosterIgnoresTapsAfterTheClick) {
    // The booster is locked although three are owned, so only the lock can be the reason that the
    // tap has no effect.
    data().SaveUserDate("DB_SkillOpen_2", 0);
    own(2, 3);
    PlayPanel* panel = open(5, 4);
    PlaySkillSelect* t = toggle(*panel, 2);
    EXPECT_FALSE(t->SkillNumberBg->activeSelf());
    t->ClickSelectSkill();
    // The click sound comes before the lock is looked at, so a locked toggle is still heard.
    EXPECT_EQ(sound_->played.back(), "ButtonClick");
    EXPECT_FALSE(t->bSelect);
    EXPECT_EQ(chosen(2), 0);
}

// ---- the start

TEST_F(PlayPanelTest, OneStartFliesTheHeartReportsOnceAndChangesSceneOnceAboutOnePointSixSecondsLater) {
    // The heart flies only when there is a map. Without one, the start button reports at once, as
    // the tests without a heart show.
    PreviewMap& map = installPreviewMap();
    PlayPanel* panel = open(5, 4);
    ASSERT_NE(panel, nullptr);
    own(2, 1);
    engine::Node* heart = &panel->detail.LoveMove_Image->node();
    panel->OnStartBtn();
    EXPECT_TRUE(panel->bLoveFly);
    EXPECT_TRUE(heart->activeSelf());
    run(0.3);
    // A second start tap during the flight must neither restart it nor queue another start. The
    // single preview, report and scene change checked below depend on this.
    panel->OnStartBtn();
    toggle(*panel, 2)->ClickSelectSkill();
    EXPECT_EQ(chosen(2), 0) << "a toggle tap in flight changes nothing";
    // The level start is reported when the heart lands, not when the button is tapped.
    EXPECT_EQ(levelStarts(5), 0);
    run(0.45);  // the flight ends at 0.7 s
    EXPECT_EQ(levelStarts(5), 1);
    EXPECT_TRUE(data().StarGameFlage);
    // Five lives less one gives 4. The list holds a single entry although the button was tapped
    // twice.
    EXPECT_EQ(map.previews, std::vector<int>{4}) << "the lives less one, previewed";
    EXPECT_EQ(stored("DB_LoveCount"), 5) << "nothing is spent here";
    EXPECT_TRUE(panel->detail.ui_elf_SkeletonAnimation->node().parent()->activeSelf());
    EXPECT_NE(std::find(sound_->played.begin(), sound_->played.end(), "ui_life_fly"), sound_->played.end());
    // The clock now stands at 0.3 + 0.45 + 0.6 = 1.35 s. The steps that follow are 0.1 s each, to
    // place the end of the wait between 1.35 and 1.45 s and the scene change between 1.55 and 1.65
    // s.
    run(0.6);  // 1.35 s: still previewing
    EXPECT_TRUE(data().StarGameFlage);
    run(0.1);  // 1.45 s: the wait is over, the panel slides out
    EXPECT_FALSE(data().StarGameFlage);
    EXPECT_EQ(sceneChanges, 0);
    run(0.1);  // 1.55 s
    EXPECT_EQ(sceneChanges, 0);
    run(0.1);  // 1.65 s
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_EQ(data().ChangeSceneType, EnumSceneType::GameScene);
    EXPECT_EQ(map.loads, 1) << "the map's counter is refreshed from the store";
    // The long run after the change would bring out a second scene change or report left over from
    // the second tap.
    run(2.0);
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_EQ(levelStarts(), 1);
}

// The start without a flight: from the start button with no map around, or
// from the partner start button; both report at once and leave 0.9 s later.
class StartWithoutHeartTest : public LevelStartTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks the button: true for the partner button, false for the start button.
TEST_P(StartWithoutHeartTest, ReportsAtOnceAndLeavesAfterTheWaitAndTheSlide) {
    const bool fromAdvert = GetParam();
    PlayPanel* panel = open(5, 4);
    if (fromAdvert) {
        // A map is present in this branch, so the missing flight is due to the button. In the
        // other branch it is due to the missing map.
        installPreviewMap();
        panel->OnostrelAdBtn1();
        EXPECT_FALSE(panel->bLoveFly);
        EXPECT_FALSE(panel->detail.ui_elf_SkeletonAnimation->node().parent()->activeSelf());
    } else {
        panel->OnStartBtn();
        EXPECT_TRUE(panel->detail.ui_elf_SkeletonAnimation->node().parent()->activeSelf());
    }
    EXPECT_FALSE(panel->detail.LoveMove_Image->node().activeSelf());
    // No time has run since the tap, so the report must have come from the button's handler
    // itself.
    EXPECT_EQ(levelStarts(5), 1);
    // The checks at 0.85 and 0.95 s enclose the exit at about 0.9 s. That is the 1.6 s of a start
    // with a heart, less its 0.7 s of flight.
    run(0.85);
    EXPECT_EQ(sceneChanges, 0);
    run(0.1);
    EXPECT_EQ(sceneChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(StartButtonAndPartnerButton, StartWithoutHeartTest, ::testing::Bool());

TEST_F(PlayPanelTest, NoLivesOpensTheLivesPanelAboveAndTheStartPanelStaysUsable) {
    setLives(0);
    PlayPanel* panel = open(5, 4);
    panel->OnStartBtn();
    frames(2);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::BuyLivesChinaUI);
    // The start panel and the lives panel above it make two. The count must still be 2 after the
    // second tap.
    EXPECT_EQ(UI::Instance().GetPanelCount(), 2);
    EXPECT_FALSE(panel->bLoveFly);
    panel->OnStartBtn();
    frames(2);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 2) << "one lives panel only";
    EXPECT_TRUE(panel->node().activeInHierarchy());
    // With a life back, the same panel must start normally, which shows that the refused attempts
    // left no guard set that would block it.
    setLives(1);
    UI::Instance().ClosePanel(false);
    frames(2);
    panel->OnStartBtn();
    run(2.0);
    EXPECT_EQ(sceneChanges, 1);
}

TEST_F(PlayPanelTest, UnlimitedLivesStartWithNoneStoredAndLeaveTheMapCounterAlone) {
    PreviewMap& map = installPreviewMap();
    setLives(0);
    // The stored end lies ahead of the current time, so the unlimited span is still running. With
    // zero lives stored, it alone allows the start.
    data().SaveUserDate("DB_LoveInfinite", static_cast<int>(Util::GetNowTime() + 3600));
    PlayPanel* panel = open(5, 4);
    panel->OnStartBtn();
    run(2.0);
    EXPECT_EQ(sceneChanges, 1);
    // A map is installed, so the empty list means that no preview was made: no life is taken, and
    // the counter has nothing to show.
    EXPECT_TRUE(map.previews.empty());
}

TEST_F(PlayPanelTest, AStartEndedBeforeTheExitChangesNoScene) {
    // A way to cut a start short: its name, the time in seconds after the tap, and whether the
    // panel is closed or the lives are set to zero.
    struct Case {
        const char* what;
        double at;
        bool closeIt;  // else the lives run out
    };
    // The heart lands at 0.7 s and the scene would change at about 1.6 s, so 0.3 s falls in the
    // flight and 1.0 s in the wait.
    for (const Case c : {Case{"close in flight", 0.3, true}, Case{"close in the wait", 1.0, true},
                         Case{"lives gone before the exit", 1.0, false}}) {
        SCOPED_TRACE(c.what);
        installPreviewMap();
        setLives(5);
        // The report counts are read from this log, so it is emptied to keep an earlier case out
        // of the check for zero reports.
        log_.clear();
        PlayPanel* panel = open(5, 4);
        panel->OnStartBtn();
        run(c.at);
        if (c.closeIt)
            panel->OnCloseButton();
        else
            setLives(0);
        // Runs to well past the 1.6 s at which an uncut start would change the scene. The case
        // with no lives also shows that lives are checked again at the exit and that the panel
        // then closes by itself.
        run(2.0);
        EXPECT_EQ(sceneChanges, 0);
        EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::Play));
        EXPECT_FALSE(data().StarGameFlage);
        // Only a start cut during the flight ends before its report. The two cut at 1.0 s are past
        // the landing, so zero reports cannot be asked of them.
        if (c.at < PlayPanel::kLoveFlySeconds) {
            EXPECT_EQ(levelStarts(), 0);
        }
        EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    }
}

TEST_F(PlayPanelTest, CloseActsOnceAndNeverClosesThePanelBeneath) {
    // A second panel lies beneath, so that a close acting twice would show up by taking this one
    // away too.
    UI::Instance().OpenPanel(UIPanelType::Reward24UI);
    frames(2);
    PlayPanel* panel = open(5, 4);
    ASSERT_EQ(UI::Instance().GetPanelCount(), 2);
    panel->OnCloseButton();
    // The second call comes while the first close is still under way, and it must be ignored.
    // Otherwise the count below would be 0 instead of 1.
    panel->OnCloseButton();
    run(0.5);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 1);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::Reward24UI);
    EXPECT_FALSE(data().PlayGameOpenSale);
}

TEST_F(PlayPanelTest, ThePartnerVideoButtonAsksForTheVideoForThisPlacement) {
    // The flags of the other two placements start out set, so the test shows that the button
    // clears them as well as setting its own. One placement at a time waits for the reward.
    data().bAdRewardHome = data().bAdRewardLose = true;
    PlayPanel* panel = open(5, 4);
    panel->OnostrelAdBtn2();
    EXPECT_TRUE(data().bAdRewardPlay);
    EXPECT_FALSE(data().bAdRewardLose);
    EXPECT_FALSE(data().bAdRewardHome);
    EXPECT_TRUE(log_.contains("OnostrelAdBtn2------------"));
    // Showing the partner buttons takes the place of the start button, and hiding them brings it
    // back.
    panel->ShowOstrelAd();
    EXPECT_FALSE(panel->detail.StartBtn_Button->node().activeSelf());
    EXPECT_TRUE(panel->detail.ostrelAdBtn1_Button->node().activeSelf());
    panel->HideOstrelAd();
    EXPECT_TRUE(panel->detail.StartBtn_Button->node().activeSelf());
    EXPECT_FALSE(panel->detail.ostrelAdBtn2_Button->node().activeSelf());
}

TEST_F(PlayPanelTest, TheOtherStartPanelKindsCloseAndDoNothingElse) {
    for (UIPanelType kind : {UIPanelType::Play2, UIPanelType::Play3}) {
        UI::Instance().OpenPanel(kind);
        frames(2);
        ASSERT_EQ(UI::Instance().GetTopPanelType(), kind);
        // Each class keeps its own static panel pointer, so the kinds need separate branches. Only
        // Play2 has its enter button tried, and the panel must still be on top afterwards.
        if (kind == UIPanelType::Play2) {
            ASSERT_TRUE(Play2Panel::panel);
            Play2Panel::panel->OnEnterBtn();
            EXPECT_EQ(UI::Instance().GetTopPanelType(), kind);
            Play2Panel::panel->OnCloseButton();
        } else {
            ASSERT_TRUE(Play3Panel::panel);
            Play3Panel::panel->OnCloseButton();
        }
        run(0.4);
        EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    }
}

}  // namespace
}  // namespace levelstart
