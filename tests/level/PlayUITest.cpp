// The older level-start window: its opening (flags, guides once per player,
// stored choices, the advert button), the start's timeline, too few lives,
// the close, and the day counters of starts and closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UserManager.h"
#include "core/Util.h"
#include "level/PlayUI.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/AdvertFront.h"
#include "tests/level/LevelStartSupport.h"

namespace levelstart {
namespace {

// Opens the level-start window through UIManager and checks what it leaves behind in three shared
// places: the LevelManager singleton, the stored user data and the set of open windows. Each test
// prepares the first two beforehand, because the opening works from the selected level, the passed
// level and the stored choices. Time is then advanced with frames() and run(), so that delayed
// steps such as a close or a scene change can happen. The tests read the window through
// PlayUI::action once a frame has run after the opening.
class PlayUITest : public LevelStartTest {
protected:
    // The order matters: the passed level is stored and reloaded into UserManager and the level
    // selected before OpenUI, so the window opens on the new values. The frame must run before the
    // pointer is fetched. The result can be null, so check it before use.
    PlayUI* open(int level, int passed) {
        setPassed(passed);
        UserManager::Instance().LoadNowPassLevelNumber();
        LevelManager::Instance().iNowSelectLevelIndex = level;
        UIManager::Instance().OpenUI(EnumUIType::PlayUI);
        frames(1);
        return PlayUI::action.get();
    }
    // bUiIsOpen is reset by hand so that the next open() in the same test does not start with the
    // previous window's flag.
    void closeAll() {
        UIManager::Instance().CloseUIAll();
        data().bUiIsOpen = false;
        frames(2);
    }
    // Returns null when no toggle carries that booster number. The tests use the result unchecked,
    // so ask only for boosters 1 to 3.
    static PlaySkillSelect* toggle(PlayUI& window, int booster) {
        for (PlaySkillSelect* t : window.SelectSkillFather->getComponentsInChildren<PlaySkillSelect>(true))
            if (t->iSkillType == booster) return t;
        return nullptr;
    }
    // Keeps the order in which the search meets the toggles, so a comparison with {1, 2, 3} also
    // catches a wrong order, a duplicate or an extra toggle.
    static std::vector<int> toggleIds(PlayUI& window) {
        std::vector<int> ids;
        for (PlaySkillSelect* t : window.SelectSkillFather->getComponentsInChildren<PlaySkillSelect>(true))
            ids.push_back(t->iSkillType);
        return ids;
    }
    bool isOpen() { return UIManager::Instance().IsOpen(EnumUIType::PlayUI); }
};

TEST_F(PlayUITest, AnOpeningClearsTheShortRestartFlagsAndShowsTheLevel) {
    LevelManager& lv = LevelManager::Instance();
    // Every flag starts true, so a cleared one can be told from one that was never set.
    lv.bRstart = lv.bRstart2 = lv.bRstart3 = lv.bRstart4 = lv.bRstart5 = lv.bRstart6 = lv.bRstart7 = true;
    lv.bGoNextMap = true;
    data().bplayExitMap = data().bLevel3OpenPlay = true;
    // Two stored stars for level 4 are the reason why Star2 is expected on and Star3 off below.
    data().SaveUserDate("DB_LevelStar_4", 2);
    // These are the steps of open() written out, because bGrilMoveing has to be set between OpenUI
    // and the first frame, and open() runs that frame itself.
    setPassed(9);
    UserManager::Instance().LoadNowPassLevelNumber();
    LevelManager::Instance().iNowSelectLevelIndex = 4;
    UIManager::Instance().OpenUI(EnumUIType::PlayUI);
    data().bGrilMoveing = true;  // set again before the window's first frame
    frames(1);
    PlayUI* window = PlayUI::action.get();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(lv.bRstart);
    EXPECT_FALSE(lv.bRstart2 || lv.bRstart3 || lv.bRstart4 || lv.bRstart5);
    EXPECT_TRUE(lv.bRstart6 && lv.bRstart7) << "6 and 7 are kept";
    EXPECT_FALSE(lv.bGoNextMap || data().bplayExitMap || data().bGrilMoveing || data().bLevel3OpenPlay);
    EXPECT_EQ(window->LevelTitle->text(), "Level 4");
    EXPECT_EQ(window->LevelRemark->text(),
              "Free the trapped elves! (" + data().dDataLevelTypeAndRemark.get("4", "sRemark") + ")");
    EXPECT_TRUE(window->Star2->activeSelf());
    EXPECT_FALSE(window->Star3->activeSelf());
    EXPECT_EQ(toggleIds(*window), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(window->HaopingObj->activeSelf());
    EXPECT_TRUE(window->FaceBookObj->activeSelf());
    closeAll();
    // Level 11 is two past the last passed level, 9, while the other tests open a level that is at
    // most one past it.
    open(11, 9);
    run(1.0);
    EXPECT_FALSE(isOpen()) << "a level out of reach closes the window";
}

TEST_F(PlayUITest, AStoredChoiceShowsAsChosenAndNothingIsForced) {
    data().SaveUserDate("DB_Skill_Select_2", 1);
    // Boosters 1 and 2 are both owned but only 2 has a stored choice, so booster 1 shows that
    // owning is not choosing.
    own(1, 1);
    own(2, 1);
    PlayUI* window = open(3, 5);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(toggle(*window, 1)->bSelect) << "booster 1 is not forced";
    EXPECT_TRUE(toggle(*window, 2)->bSelect);
    EXPECT_FALSE(toggle(*window, 3)->bSelect);
    EXPECT_EQ((std::vector<int>{chosen(1), chosen(2), chosen(3)}), (std::vector<int>{0, 1, 0}));
}

TEST_F(PlayUITest, TheGuideLevelsPointOncePerPlayerAndHoldStartAndCloseUntilThePointedToggle) {
    struct Case {
        int level, guide, x, pointed, other;
    };
    // A row holds the level, the expected ClickGuide, the pointer's x, the pointed toggle and
    // another one. Level 16 expects guide 1 at x -188 over toggle 1, and toggle 2 serves as the
    // wrong tap.
    for (const Case c : {Case{16, 1, -188, 1, 2}, Case{28, 2, 0, 2, 3}, Case{56, 3, 188, 3, 1}}) {
        SCOPED_TRACE(c.level);
        for (int id = 1; id <= 3; ++id) own(id, 1);
        PlayUI* window = open(c.level, c.level - 1);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->ClickGuide, c.guide);
        // The mark is written on the opening, not on the tap that answers the guide.
        EXPECT_EQ(stored("DB_ClickGuideBy_" + std::to_string(c.level)), 1);
        ASSERT_TRUE(window->ImageGuideObj->activeSelf());
        EXPECT_FLOAT_EQ(window->ImageGuideObj->localPosition().x, static_cast<float>(c.x));
        // Start, close and the wrong toggle are all tried while the guide is up. None of them may
        // release it or be carried out late, hence the full second of waiting.
        window->_ClickStart();
        window->_ClosePlayUI();
        toggle(*window, c.other)->ClickSelectSkill();
        run(1.0);
        EXPECT_TRUE(isOpen()) << "start and close wait for the pointed toggle";
        EXPECT_FALSE(window->bLoveFly);
        toggle(*window, c.pointed)->ClickSelectSkill();
        EXPECT_EQ(window->ClickGuide, 0);
        run(0.6);
        window->_ClosePlayUI();
        run(0.9);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(sceneChanges, 0);

        // Level and passed count are the same as before, so the stored mark is what keeps the
        // guide away this time.
        PlayUI* again = open(c.level, c.level - 1);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->ClickGuide, 0) << "the guide is offered once";
        EXPECT_FALSE(again->ImageGuideObj->activeSelf());
        closeAll();
    }
}

TEST_F(PlayUITest, AStartFliesTheHeartPreviewsTheLivesAndChangesToTheLevelOnce) {
    PreviewMap& map = installPreviewMap();
    PlayUI* window = open(5, 4);
    ASSERT_NE(window, nullptr);
    window->_ClickStart();
    EXPECT_TRUE(window->bLoveFly);
    EXPECT_TRUE(window->LoveMoveObj->activeSelf());
    window->_ClickStart();
    window->_ClosePlayUI();  // the close waits while the heart flies
    // The start is observed at two moments. At 0.75 s the life effect is on and StarGameFlage is
    // set, but the scene has not changed; at 1.5 s the flag is down and the change has happened.
    run(0.75);
    EXPECT_TRUE(window->fx_life->activeSelf());
    // Exactly one entry also proves that the second _ClickStart did not begin a second flight.
    EXPECT_EQ(map.previews, std::vector<int>{4});
    EXPECT_TRUE(data().StarGameFlage);
    EXPECT_EQ(sceneChanges, 0);
    run(0.75);
    EXPECT_FALSE(data().StarGameFlage);
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_EQ(data().ChangeSceneType, EnumSceneType::GameScene);
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 5);
    EXPECT_EQ(levelStarts(), 0) << "this window reports no level start";
}

TEST_F(PlayUITest, TooFewLivesOpenTheLivesWindowAndThisWindowComesBackWithoutStarting) {
    setLives(0);
    PlayUI* window = open(5, 4);
    ASSERT_NE(window, nullptr);
    window->_ClickStart();
    // The refusal is immediate: no frame has run since the click, yet the lives window is already
    // open and no heart flies.
    EXPECT_FALSE(window->bLoveFly);
    EXPECT_TRUE(UIManager::Instance().IsOpen(EnumUIType::BuyLivesChinaUI));
    run(1.0);
    EXPECT_FALSE(isOpen()) << "it gives way to the lives window";
    EXPECT_TRUE(data().bUiIsOpen);
    engine::Node* lives = windowOf(EnumUIType::BuyLivesChinaUI);
    ASSERT_NE(lives, nullptr);
    // The lives window is closed by its own CloseUI, since its closing is what brings this window
    // back; closeAll() would take down every window.
    lives->getComponent<BaseUI>()->CloseUI();
    run(1.0);
    ASSERT_TRUE(isOpen()) << "back when the lives window has closed";
    // A start takes about 1.5 s to change the scene, so one begun on the return would show within
    // these 3 s.
    run(3.0);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(sceneChanges, 0) << "it does not start by itself";
}

TEST_F(PlayUITest, TheAdvertButtonClosesTheWindowWhetherOrNotAnAdvertIsReady) {
    // The round without an advert has to come first, because the AdvertFront created for the other
    // round is not removed again.
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "an advert is ready" : "no advert");
        if (ready) {
            eng().createNode("AdvertFront")->addComponent<AdvertFront>();
            frames(1);
            // The answer to this first query is not used. The wait gives an advert time to load,
            // and the second query must then report it.
            AdvertFront::IsRewardedReady();
            run(0.6);
            ASSERT_TRUE(AdvertFront::IsRewardedReady());
        }
        PlayUI* window = open(5, 4);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->AdBtn->activeSelf(), ready);
        const float x = window->StartBtn->localPosition().x;
        EXPECT_FLOAT_EQ(x, ready ? -PlayUI::kAdShift : 0.0f);
        if (ready) {
            EXPECT_EQ(window->AdBtnText->text(), "Free life");
        }
        window->ClickAdBtn();
        // The click shifts the button by +kAdShift in both rounds: from -kAdShift back to 0 with
        // an advert, and from 0 to +kAdShift without one.
        EXPECT_FLOAT_EQ(window->StartBtn->localPosition().x, x + PlayUI::kAdShift);
        EXPECT_FALSE(window->AdBtn->activeSelf());
        run(1.0);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(sceneChanges, 0);
        closeAll();
    }
}

TEST_F(PlayUITest, TheDayCountersRestartAtOneOnceTheirStampIsSixHoursOld) {
    const std::string day = Util::GetNowTime_Day();
    const int now = static_cast<int>(Util::GetNowTime());
    struct Case {
        const char* name;
        int before, stamp;
        int count, stampAfter;  // -1: now
    };
    // The count decides first: 0 becomes 1 with no stamp, and 1 becomes 2 and takes the stamp.
    // After that the stamp's age decides. At 100 s old, 3 becomes 4 and the stamp stays; one
    // second past kDayCounterSeconds, 5 falls back to 1 and the stamp to 0.
    const Case cases[] = {
        {"the first", 0, 0, 1, 0},
        {"the second stamps the time", 1, 0, 2, -1},
        {"within six hours", 3, now - 100, 4, now - 100},
        {"six hours and a second later", 5, now - PlayUI::kDayCounterSeconds - 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data().SaveUserDate("DB_CloseAdShow" + day, c.before);
        data().SaveUserDate("DB_CloseAdShow6" + day, c.stamp);
        PlayUI::CountDay("DB_CloseAdShow", "DB_CloseAdShow6", true);
        EXPECT_EQ(stored("DB_CloseAdShow" + day), c.count);
        const int stamp = stored("DB_CloseAdShow6" + day);
        if (c.stampAfter < 0) {
            // CountDay reads the clock itself, later than the reading in now, so a difference of
            // up to 2 s is accepted.
            EXPECT_NEAR(stamp, now, 2);
        } else {
            EXPECT_EQ(stamp, c.stampAfter);
        }
    }
    // Starts count from level 20 on.
    installPreviewMap();
    // Levels 19 and 20 lie on either side of the limit, and the counter is set back to 0 for each.
    for (const int level : {19, 20}) {
        SCOPED_TRACE(level);
        data().SaveUserDate("DB_PlayAdShow" + day, 0);
        PlayUI* window = open(level, level - 1);
        ASSERT_NE(window, nullptr);
        window->_ClickStart();
        run(1.6);
        EXPECT_EQ(stored("DB_PlayAdShow" + day), level >= 20 ? 1 : 0);
        closeAll();
    }
}

}  // namespace
}  // namespace levelstart
