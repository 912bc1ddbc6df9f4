// The in-level display's own state on its furniture template: the score's six
// digits, the star bar and its flying stars, the combo music and glow, the
// screen fits, the boss's hit points and the shots-left counter once won.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LanguageType.h"
#include "core/LevelManager.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/MusicController.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// Length in seconds of each engine step taken here. The waits in the tests are whole multiples of
// it, and the boss score test measures its gaps in these steps.
constexpr float kDt = 0.01f;

// A goal controller that counts the win sequences started.
class CountingFlow : public PassLevel {
public:
    // Replaces the goal controller's own win sequence, so a lethal boss hit adds one to the
    // counter and no win sequence runs behind the assertions.
    void FlyOver() override { ++flyOvers; }
    int flyOvers = 0;
};

// Tests set the level's values first and call startDisplay() themselves, because the display reads
// the level number, star marks, screen size and language as it starts. Whatever has to differ from
// SetUp must therefore be changed before that call.
class InLevelDisplayTest : public WindowTest {
protected:
    // The star marks are evenly spaced so that fill values are easy to work out by hand: 1500 is
    // halfway from the first star to the second. The win flag is static and survives a test, so it
    // is cleared here as well as in TearDown.
    void SetUp() override {
        WindowTest::SetUp();
        LevelManager& level = LevelManager::Instance();
        level.iNowSelectLevelIndex = 5;
        level.star1 = 1000;
        level.star2 = 2000;
        level.star3 = 3000;
        PassLevel::bWin = false;
    }
    void TearDown() override {
        PassLevel::bWin = false;
        WindowTest::TearDown();
    }

    // Builds the display's scene as the game scene holds it, and starts it.
    void startDisplay() {
        // The furniture has to stand before the display takes its first step, since it looks its
        // parts up then. The function returns void because gtest's ASSERT macros need that.
        engine::Node* scene = eng().createNode("GameScene");
        camera_ = eng().createNode("Main Camera", scene);
        camera_->addComponent<engine::Camera>()->orthographicSize = 6.4f;
        qiuPos_ = eng().createNode("QiuPos", camera_);
        qiuPos_->setLocalPosition({0, -4.3f, 0});
        engine::TemplateLibrary& templates = engine::TemplateLibrary::of(eng());
        ASSERT_NE(templates.instantiate("Prefabs/Game/BubbleCount", camera_), nullptr);
        engine::Node* canvas = eng().createNode("GameCanvas", scene);
        canvas->addComponent<engine::ui::Canvas>();
        ASSERT_NE(templates.instantiate("Prefabs/Game/GameUIView", canvas), nullptr);
        // The music node hangs outside GameScene, so removing the scene between cases leaves it
        // alone. The static pointer is set by hand to make the display's combo calls reach this
        // instance.
        music_ = eng().createNode("Music")->addComponent<MusicController>();
        MusicController::action = music_;
        engine::Node* level = eng().createNode("GameLevel", scene);
        // The counting controller shares the display's node, where the game scene would have a
        // plain PassLevel. The boss test reads its counter after the lethal hits.
        flow_ = level->addComponent<CountingFlow>();
        ui_ = level->addComponent<GameUI>();
        // One step runs the display's start. Until then its references to digits, bars and counter
        // are not there to test.
        eng().step(kDt);
    }
    void run(double seconds) {
        // The half-step margin absorbs the rounding that builds up in t, so the number of steps is
        // the nearest whole one: run(1.6) takes 160 steps, the last at t near 1.59.
        for (double t = 0; t + kDt / 2 < seconds; t += kDt) eng().step(kDt);
    }
    std::string digits() const {
        std::string out;
        // The digit list begins with the units, so it is walked backwards to read as on screen:
        // for 42 the list holds 2, 4, 0, 0, 0, 0 and the result is "000042".
        for (auto it = ui_->LSkillCountText.rbegin(); it != ui_->LSkillCountText.rend(); ++it)
            out += (*it)->getComponent<engine::ui::Text>()->text();
        return out;
    }
    float fill() const { return ui_->ScoreImg->getComponent<engine::ui::Image>()->fillAmount(); }
    int flyingStars() const {
        int n = 0;
        // Destruction is deferred, so a star that has landed may still be a child for a moment.
        // Leaving out those marked for destruction counts just the ones in flight.
        for (engine::Node* c : ui_->ScoreImgBG->children()) n += c->name() == "fx_ui_goalStar" && !c->pendingDestroy();
        return n;
    }
    // Clears the running score and both star counters: the display's own, which says how many
    // stars have flown, and the level's. Clearing only one would let a later case start with stars
    // already counted. The level's iNowScore is left as it is.
    void resetScore() {
        ui_->iSkillCountText = 0;
        ui_->iNowStar = 0;
        LevelManager::Instance().iNowStar = 0;
    }

    // Plain pointers into the engine's tree, null until startDisplay() and replaced by each
    // further call. After a scene is destroyed they must not be used before the next start.
    engine::Node* camera_ = nullptr;
    engine::Node* qiuPos_ = nullptr;
    MusicController* music_ = nullptr;
    CountingFlow* flow_ = nullptr;
    GameUI* ui_ = nullptr;
};

TEST_F(InLevelDisplayTest, EveryPictureTheDisplayNamesShips) {
    startDisplay();
    for (const std::string& picture : ui_->GameBGSpriteList) EXPECT_TRUE(eng().resources().exists(picture)) << picture;
}

TEST_F(InLevelDisplayTest, TheScoreShowsItsLastSixDigitsAndNothingBelowOne) {
    startDisplay();
    // ShowScoreDigits only draws and adds nothing to the score, so the cases are independent.
    // 1234567 loses its leading 1 because there are six digits, and a negative score is drawn as
    // zero.
    const struct {
        int score;
        const char* shown;
    } cases[] = {{0, "000000"}, {1234567, "234567"}, {-5, "000000"}, {42, "000042"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        ui_->ShowScoreDigits(c.score);
        EXPECT_EQ(digits(), c.shown);
    }
}

TEST_F(InLevelDisplayTest, EveryScoreDigitAndTheStarBarStandClearOfThePauseButton) {
    startDisplay();
    // The controls are instantiated without a parent, so the walk upwards from the button ends at
    // the tree's root, while the walk from a digit ends at the canvas.
    engine::Node* controls = engine::TemplateLibrary::of(eng()).instantiate("Prefabs/Game/GameUIControls");
    ASSERT_NE(controls, nullptr);
    engine::Node* pause = controls->find("PauseBtnObj");
    ASSERT_NE(pause, nullptr);
    // Both sit on the display's canvas: their places add up from the canvas down.
    const auto canvasRect = [](engine::Node* n) {
        engine::Vec3 at = n->localPosition();
        for (engine::Node* p = n->parent(); p && !p->getComponent<engine::ui::Canvas>(); p = p->parent())
            if (p->name() != "GameUIView" && p->name() != "GameUIControls") at = at + p->localPosition();
        return std::array<float, 4>{at.x - n->size().x / 2, at.x + n->size().x / 2, at.y - n->size().y / 2,
                                    at.y + n->size().y / 2};
    };
    const std::array<float, 4> button = canvasRect(pause);
    std::vector<engine::Node*> shown(ui_->LSkillCountText.size());
    for (std::size_t k = 0; k < shown.size(); ++k) shown[k] = ui_->LSkillCountText[k].get();
    shown.push_back(ui_->ScoreImgBG.get());
    for (engine::Node* n : shown) {
        ASSERT_NE(n, nullptr);
        SCOPED_TRACE(n->name());
        const std::array<float, 4> r = canvasRect(n);
        // Two rectangles are apart when one lies wholly to the left, right, below or above the
        // other. Edges that merely touch count as apart.
        const bool apart = r[1] <= button[0] || r[0] >= button[1] || r[3] <= button[2] || r[2] >= button[3];
        EXPECT_TRUE(apart) << "under the pause button";
    }
}

TEST_F(InLevelDisplayTest, AGainOfTwelveThousandAddsAtMost9999ToTheLevelsScore) {
    startDisplay();
    engine::Node* bubble = eng().createNode("bubble");
    // The cap works on the single gain before it is added, so the display's score, the level's
    // score and the digits all agree on 9999.
    ui_->ShowScore(12000, bubble, false, true, 0.1f, false);
    EXPECT_EQ(ui_->iSkillCountText, 9999);
    EXPECT_EQ(LevelManager::Instance().iNowScore, 9999);
    EXPECT_EQ(digits(), "009999");
}

TEST_F(InLevelDisplayTest, TheStarBarFillsBySpanAndFliesEachStarItReaches) {
    startDisplay();
    // The bar has three spans that end at 0.48, 0.8 and 1.0. With marks at 1000, 2000 and 3000, a
    // score of 1500 gives 0.48 + 0.5 * 0.32 = 0.64, and 2500 gives 0.8 + 0.5 * 0.2 = 0.9. At
    // exactly 1000 the first star flies while the level's count is still 0; at exactly 3000 both
    // are 3.
    const struct {
        int score;
        float fill;
        int levelStars;  // the level's star count
        int flown;       // the stars that fly in
    } cases[] = {
        {500, 0.24f, 0, 0}, {1000, 0.48f, 0, 1}, {1500, 0.64f, 1, 1}, {2500, 0.9f, 2, 2}, {3000, 1.0f, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        resetScore();
        ui_->AddScore(c.score);
        EXPECT_NEAR(fill(), c.fill, 1e-5);
        EXPECT_EQ(LevelManager::Instance().iNowStar, c.levelStars);
        EXPECT_EQ(ui_->iNowStar, c.flown);
        run(1.6);  // the stars have landed
    }
}

TEST_F(InLevelDisplayTest, ScoreLandingOnceTheDisplayIsHiddenStillEarnsItsStars) {
    startDisplay();
    ui_->AddScore(1500);
    EXPECT_EQ(LevelManager::Instance().iNowStar, 1);
    // The win screen puts the display away while the sweep's bubbles still score.
    ui_->ScoreImgBG->parent()->setActive(false);
    // This gain takes the score from 1500 to 3000 and passes two marks at once, so the level's
    // count has to go from 1 to 3 in one call even though the bar's parent is inactive.
    ui_->AddScore(1500);
    EXPECT_EQ(LevelManager::Instance().iNowStar, 3) << "3000 is the third star's mark";
    ui_->ScoreImgBG->parent()->setActive(true);
}

TEST_F(InLevelDisplayTest, OneGainPastTheLastThresholdFliesTheThreeStarsOnceEachInOrder) {
    startDisplay();
    RecordingSound& sound = installSound();
    // 3500 lies beyond all three marks, so one call launches three stars. The display's counter
    // goes to 3 at launch, not at landing, which is what keeps the next gain from launching them
    // again.
    ui_->AddScore(3500);
    EXPECT_EQ(flyingStars(), 3);
    EXPECT_EQ(ui_->iNowStar, 3);
    ui_->AddScore(100);  // nothing more flies
    EXPECT_EQ(flyingStars(), 3);
    // The fixed star pictures stay hidden while their flying copies are on the way and appear on
    // landing. After 1.6 s all three must be down.
    for (engine::Node* star : {ui_->Star1.get(), ui_->Star2.get(), ui_->Star3.get()}) EXPECT_FALSE(star->activeSelf());
    run(1.6);
    EXPECT_EQ(flyingStars(), 0);
    for (engine::Node* star : {ui_->Star1.get(), ui_->Star2.get(), ui_->Star3.get()}) EXPECT_TRUE(star->activeSelf());
    int landings = 0;
    // Other sounds may be recorded too, so only the landing key is counted.
    for (const std::string& key : sound.played) landings += key == "ui_star";
    EXPECT_EQ(landings, 3);
}

TEST_F(InLevelDisplayTest, StarScoresThatDoNotRiseNeverDivideByZeroAndAreReportedOncePerLevel) {
    LevelManager& level = LevelManager::Instance();
    // Set before the start because the marks are first checked then. The log recorder must also
    // exist by that time, or the first report would be missed.
    level.star1 = 0;
    level.star2 = 0;
    level.star3 = 0;
    engine::LogRecorder log;
    startDisplay();
    ui_->InitStarData();  // the level reader asks too
    int starErrors = 0;
    for (const auto& line : log.lines())
        if (line.kind == engine::LogKind::Error && line.text.find("star scores") != std::string::npos) ++starErrors;
    // InitStarData has now run twice for the same level, once in the start and once by hand, yet
    // one error line is expected.
    EXPECT_EQ(starErrors, 1);
    resetScore();
    // Score 0 meets a first mark of 0, where a plain division would be 0 / 0. The first span
    // counts as full, giving 0.48, but the bar goes no further until the score exceeds the marks;
    // 10 then fills it and earns all three stars.
    ui_->AddScore(0);
    EXPECT_NEAR(fill(), 0.48f, 1e-5);  // the span of none counts as reached
    ui_->AddScore(10);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_EQ(level.iNowStar, 3);
}

TEST_F(InLevelDisplayTest, AChallengeLevelHidesTheStarBarAndCarriesTheScore) {
    LevelManager::Instance().iNowSelectLevelIndex = 10002;
    // The score carried between challenge levels must be in place before the start, which copies
    // it into both the display's and the level's score.
    DataManager::Instance().iDareScore = 4200;
    startDisplay();
    EXPECT_FALSE(ui_->ScoreImgBG->activeSelf());
    EXPECT_EQ(ui_->iSkillCountText, 4200);
    EXPECT_EQ(LevelManager::Instance().iNowScore, 4200);
    EXPECT_EQ(digits(), "004200");
    // 4200 + 1000 = 5200 is well past the third mark of 3000, so the absence of stars comes from
    // the kind of level and not from a low score.
    ui_->AddScore(1000);
    EXPECT_EQ(ui_->iNowStar, 0);
    EXPECT_EQ(flyingStars(), 0);
    EXPECT_EQ(LevelManager::Instance().iNowScore, 5200);
}

TEST_F(InLevelDisplayTest, FromFiveTheComboPlaysItsMusicAndGlowsAndAShortComboEndsBoth) {
    startDisplay();
    ui_->bgImage = ui_->TopBg;  // a picture to dim
    auto* picture = ui_->bgImage->getComponent<engine::ui::Image>();
    // Each combo of 0 raises the no-combo count. A combo of 5 resets it, and the later combo of 3
    // leaves it at 0, so ending the glow is not the same as a miss.
    ui_->BubbleCombo(0);
    ui_->BubbleCombo(0);
    EXPECT_EQ(ui_->iNoComboCount, 2);
    EXPECT_TRUE(music_->bPlay);

    ui_->BubbleCombo(5);
    EXPECT_TRUE(music_->bCombo);
    EXPECT_EQ(ui_->iNoComboCount, 0);
    EXPECT_EQ(ui_->iLastCombo, 5);
    ASSERT_TRUE(ui_->_fx_combleObj);
    EXPECT_EQ(ui_->_fx_combleObj->parent(), ui_->fx_combleObj_Father.get());
    // The dimming is gradual: within 0.15 s the picture reaches half brightness. Coming back to
    // full after the short combo takes no more than 0.1 s.
    run(0.15);
    EXPECT_NEAR(picture->color().r, 0.5f, 1e-4);
    // Kept to compare identity: the combo of 7 must reuse this glow, since a second one would
    // leave the first without a reference to end it by.
    engine::Node* glow = ui_->_fx_combleObj.get();
    ui_->BubbleCombo(7);
    EXPECT_EQ(ui_->_fx_combleObj.get(), glow);  // one glow at a time
    EXPECT_EQ(ui_->iLastCombo, 7);

    ui_->BubbleCombo(3);
    EXPECT_FALSE(ui_->_fx_combleObj);
    EXPECT_TRUE(music_->bPlay);
    EXPECT_FALSE(music_->bCombo);
    run(0.1);
    EXPECT_NEAR(picture->color().r, 1.0f, 1e-4);
    EXPECT_EQ(ui_->iNoComboCount, 0);

    ui_->WinCombo();  // the win turns it on again
    EXPECT_TRUE(ui_->_fx_combleObj);
}

TEST_F(InLevelDisplayTest, TheCameraKeepsTheBoardsWidthAndTallScreensSeeMore) {
    // The last three columns depend on each other. The reference height is 200 times the half
    // height (7.100892 gives 1420.18), and the lift is the half height minus the normal 6.4
    // (0.700892), so the shooter's point keeps its distance from the lower edge. A density of 0 is
    // treated like the phone's.
    const struct {
        const char* what;
        int width, height;
        float dpi;
        float halfHeight;
        float reference;
        float lift;
    } cases[] = {
        {"1080 x 2160 phone", 1080, 2160, 400, 7.100892f, 1420.1786f, 0.700892f},
        {"1080 x 2160 of unknown density", 1080, 2160, 0, 7.100892f, 1420.1786f, 0.700892f},
        {"1080 x 2160 tablet", 1080, 2160, 100, 6.403348f, 1280.6697f, 0.0033482f},
        {"720 x 1280, no taller view", 720, 1280, 300, 6.4f, 1280, 0},
        {"1200 x 1280, wider than the board", 1200, 1280, 300, 6.4f, 1280, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fit is worked out while the display starts, so the screen must be described before
        // startDisplay().
        eng().platform().screenWidth = c.width;
        eng().platform().screenHeight = c.height;
        eng().platform().dpi = c.dpi;
        startDisplay();
        EXPECT_NEAR(camera_->getComponent<engine::Camera>()->orthographicSize, c.halfHeight, 1e-4);
        EXPECT_NEAR(ui_->uiReferenceResolution.y, c.reference, 1e-3);
        EXPECT_NEAR(qiuPos_->localPosition().y, -4.3f + c.lift, 1e-5);
        // The camera's parent is GameScene, so this removes the camera, canvas and display
        // together and the next case starts with a single set.
        eng().destroyImmediate(camera_->parent());
        eng().step(kDt);
    }
}

TEST_F(InLevelDisplayTest, ANarrowScreenWidensTheViewToTheBoardsWidth) {
    eng().platform().screenWidth = 600;
    eng().platform().screenHeight = 1200;
    startDisplay();
    EXPECT_NEAR(camera_->getComponent<engine::Camera>()->orthographicSize, 7.2f, 1e-5);  // 7.2 / (2 * 0.5)
}

TEST_F(InLevelDisplayTest, TheFirstBossEverStartsWithTenHitPointsAndGoesDownOnce) {
    LevelManager& level = LevelManager::Instance();
    level.iNowSelectLevelIndex = 80001;
    // The flag and the boss level number are both set before the start, which picks the boss bar
    // and the hit points from them.
    level.bBossHuang = true;
    startDisplay();
    RecordingSound& sound = installSound();
    EXPECT_TRUE(ui_->TopBgBoss->activeSelf());
    EXPECT_FALSE(ui_->TopBg->activeSelf());
    EXPECT_EQ(ui_->iBossHp, 10);
    ui_->CheckBossLevel();  // the level reader's second call keeps the hit points
    EXPECT_EQ(ui_->iBossHp, 10);
    auto* bar = ui_->LevelGameBossHp->getComponent<engine::ui::Image>();
    ui_->CutHp(5);
    // The bar is scaled to 100 hit points even when the boss starts with 10: 10 - 5 = 5 gives
    // 0.05.
    EXPECT_NEAR(bar->fillAmount(), 0.05f, 1e-6);
    EXPECT_EQ(sound.played, std::vector<std::string>{"sfx_snails_hit"});
    EXPECT_FALSE(PassLevel::bWin);
    // This hit brings the hit points to 0 and wins. The next one must not start a second win
    // sequence, and neither lethal hit plays the hit sound, so one sound remains in the record.
    ui_->CutHp(5);
    ui_->CutHp(5);  // a second lethal hit only lowers the bar
    EXPECT_TRUE(PassLevel::bWin);
    EXPECT_EQ(flow_->flyOvers, 1);
    EXPECT_EQ(sound.played.size(), 1u);
    // This saved mark is what makes later bosses start with 100 hit points, as the next test
    // shows.
    EXPECT_EQ(DataManager::Instance().GetUserDataI("DB_FirstInHuangchong1"), 1);
    // The level manager is a singleton and this fixture's SetUp does not touch the flag, so the
    // test puts it back itself.
    level.bBossHuang = false;
}

TEST_F(InLevelDisplayTest, ALaterBossStartsWithAHundredHitPoints) {
    // Saved before the start, where the choice between 10 and 100 hit points is made. A cut of 30
    // then leaves 70 of 100.
    DataManager::Instance().SaveUserDate("DB_FirstInHuangchong1", 1);
    LevelManager& level = LevelManager::Instance();
    level.iNowSelectLevelIndex = 80002;
    startDisplay();
    EXPECT_EQ(ui_->iBossHp, 100);
    ui_->CutHp(30);
    EXPECT_NEAR(ui_->LevelGameBossHp->getComponent<engine::ui::Image>()->fillAmount(), 0.7f, 1e-6);
}

TEST_F(InLevelDisplayTest, BossScoresAreShownAtLeastThreeTenthsOfASecondApart) {
    LevelManager& level = LevelManager::Instance();
    level.iNowSelectLevelIndex = 80001;
    level.bBossHuang = true;
    startDisplay();
    engine::Node* source = eng().createNode("bubble");
    // On a boss level a score is held back instead of being added at once, so both calls are
    // waiting when their source node is destroyed.
    ui_->ShowScore(50, source, false, true, 0.1f, false);
    ui_->ShowScore(60, source, false, true, 0.1f, false);
    eng().destroy(source);  // the source may go meanwhile
    EXPECT_EQ(ui_->iSkillCountText, 0);  // nothing is added at once on a boss level
    // Each boss score shown stores its moment; note when that changes.
    std::vector<double> shown;
    int last = 0;
    double t = 0;
    for (; t < 1.0; t += kDt) {
        eng().step(kDt);
        const int stored = DataManager::Instance().GetUserDataI("DB_ShowScoreLastTime");
        if (stored != last) shown.push_back(t);
        last = stored;
    }
    // The first store marks the start; then one score at least 0.3 s after the
    // last, tried every 0.1 s (a frame later each time).
    ASSERT_EQ(shown.size(), 3u);
    // The lower bound is the required gap, less a little for rounding. The upper one allows for
    // one more try 0.1 s later, so a score that is held back too long fails as well.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i] - shown[i - 1], 0.3 - 1e-6);
        EXPECT_LT(shown[i] - shown[i - 1], 0.4);
    }
    level.bBossHuang = false;
}

TEST_F(InLevelDisplayTest, TheCounterGoesOnceTheLevelIsWonWithNoShotsLeft) {
    startDisplay();
    LevelManager& level = LevelManager::Instance();
    engine::Node* counter = ui_->BubbleCountText.get();
    // The counter disappears only when the level is won and no shots remain; a won level with 3
    // left keeps it. A negative count is written as 0, and the text is updated even when the
    // counter is hidden.
    const struct {
        bool won;
        int shots;
        bool shown;
        const char* text;
    } cases[] = {{false, 0, true, "0"}, {true, 3, true, "3"}, {true, 0, false, "0"}, {true, -2, false, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shots);
        // An earlier case may have hidden the counter, so it is shown again before each one.
        counter->setActive(true);
        PassLevel::bWin = c.won;
        level.iBubbleCount = c.shots;
        ui_->LoadBubbleCount(false);
        EXPECT_EQ(counter->activeSelf(), c.shown);
        EXPECT_EQ(counter->getComponent<engine::ui::Text>()->text(), c.text);
    }
    // The win flag is still true and the counter hidden from the last case, so this shows that
    // ShowBubbleCountText brings it back when there are shots again.
    level.iBubbleCount = 4;
    ui_->ShowBubbleCountText();
    EXPECT_TRUE(counter->activeSelf());
    EXPECT_EQ(counter->getComponent<engine::ui::Text>()->text(), "4");
}

TEST_F(InLevelDisplayTest, TheTopBarsTextsAreInTheLanguageChosen) {
    BaseUIAnimation& service = *BaseUIAnimation::action;
    for (const LanguageType language : {LanguageType::Simplified_Japanese, LanguageType::Simplified_German,
                                        LanguageType::Simplified_Chinese, LanguageType::English}) {
        SCOPED_TRACE(static_cast<int>(language));
        // The language must be chosen and its table loaded before the start, because the caption
        // is written then. Each pass builds a further display, and ui_ refers to the newest.
        BaseUIAnimation::LanguageTp = language;
        service.LoadLanguage(InitGame::getLanguage(language));
        startDisplay();
        const std::string caption = service.GetLanguage("WinLevelText1");
        // An empty caption would equal an empty text and prove nothing, so the lookup is checked
        // first.
        ASSERT_FALSE(caption.empty());
        EXPECT_EQ(ui_->LEVELTEXT->getComponent<engine::ui::Text>()->text(), caption);
    }
}

TEST_F(InLevelDisplayTest, TheTopBarNamesTheLevel) {
    LevelManager::Instance().iNowSelectLevelIndex = 37;
    startDisplay();
    EXPECT_EQ(ui_->LEVELNBTEXT->getComponent<engine::ui::Text>()->text(), "37");
    EXPECT_FALSE(ui_->LEVELTEXT->getComponent<engine::ui::Text>()->text().empty());
    // The ordinary and boss bars exclude each other; level 37 has to show the first and hide the
    // second.
    EXPECT_TRUE(ui_->TopBg->activeSelf());
    EXPECT_FALSE(ui_->TopBgBoss->activeSelf());
}

}  // namespace
