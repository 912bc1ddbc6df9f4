// The back key and the panels around the start of a level and its tips, on
// the real level: pressed while the board scrolls in or the ready-go banner
// stands, pressed over a tip, and a purchase panel closed over a tip.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/BubbleSpawner.h"
#include "engine/input/Input.h"
#include "level/GameGuide.h"
#include "level/QuitUIPanel.h"
#include "level/SkillView.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

// Presses the back key in the first frame `cue` holds.
class BackKeyOnCue : public engine::Component {
public:
    std::function<bool()> cue;
    bool pressed = false;
    void update(float /*dt*/) override {
        if (pressed || !cue || !cue()) return;
        pressed = true;
        engine::InputSystem& input = engine::InputSystem::of(engine());
        input.keyDown(engine::Key::Escape);
        input.keyUp(engine::Key::Escape);
    }
};

class BackKeyRoadsTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        withTutorial = true;
    }
    engine::InputSystem& input() { return engine::InputSystem::of(eng()); }
    void pressBack() {
        input().keyDown(engine::Key::Escape);
        step();
        input().keyUp(engine::Key::Escape);
        step();
    }
    // Plays `level` on the tutorial fixture's file, the back key pressed on cue while it starts.
    BackKeyOnCue* playPressingBackWhen(int level, std::function<bool()> cue) {
        BackKeyOnCue* key = nullptr;
        onLoaded = [&] {
            key = eng().createNode("BackKeyOnCue")->addComponent<BackKeyOnCue>();
            key->cue = std::move(cue);
        };
        playLevel(kTutorialFile, level);
        onLoaded = nullptr;
        return key;
    }
    bool maskShown() {
        engine::Node* mask = panels().MaskTransform();
        return mask && mask->activeInHierarchy();
    }

    static constexpr int kTutorialFile = 101;
};

TEST_F(BackKeyRoadsTest, TheBackKeyWhileTheLevelStartsOpensThePauseOncePlayBegins) {
    const struct {
        const char* name;
        int level;
        bool duringBanner;       // else while the board scrolls in
        UIPanelType tipUnder;    // the tutorial's tip the start opened, under the pause
    } cases[] = {
        {"scroll-in, no tutorial", LevelPlayTest::kLevel, false, UIPanelType::NONE},
        {"banner, no tutorial", LevelPlayTest::kLevel, true, UIPanelType::NONE},
        {"banner, level 3's swap tip", 3, true, UIPanelType::GuideMinPanel},
        {"scroll-in, level 2's big tip", 2, false, UIPanelType::GuideMaxPanel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PassLevel::bWin = false;
        level().bRstart = true;
        BackKeyOnCue* key = playPressingBackWhen(c.level, [this, banner = c.duringBanner] {
            const bool bannerUp = top() == UIPanelType::ReadyGoUI;
            return banner ? bannerUp : panels().GetPanelCount() == 0 && !BubbleSpawner::IsWait;
        });
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(key->pressed);
        run(0.6);
        ASSERT_EQ(top(), UIPanelType::QuitUI) << "the press was kept";
        EXPECT_TRUE(PassLevel::action->bGameStart);
        EXPECT_FALSE(level().bRstart) << "the back key's pause offers to quit";
        if (c.tipUnder != UIPanelType::NONE) {
            EXPECT_TRUE(panels().IsOpen(c.tipUnder));
        }
        // Continue: the level goes on under the tip, and no second pause comes.
        ASSERT_NE(QuitUIPanel::panel.get(), nullptr);
        QuitUIPanel::panel->OnButton2();
        run(1.0);
        EXPECT_FALSE(panels().IsOpen(UIPanelType::QuitUI));
        EXPECT_EQ(top(), c.tipUnder);
    }
}

TEST_F(BackKeyRoadsTest, OverATipTheBackKeyClosesTheTipThenOpensThePause) {
    for (const int lv : {3, 2}) {
        SCOPED_TRACE(lv);
        playLevel(kTutorialFile, lv);
        run(0.6);
        ASSERT_TRUE(top() == UIPanelType::GuideMinPanel || top() == UIPanelType::GuideMaxPanel);
        GameGuide::Instance->isCanShoot = false;
        pressBack();
        run(0.6);
        EXPECT_EQ(panels().GetPanelCount(), 0);
        EXPECT_TRUE(GameGuide::Instance->isCanShoot);
        pressBack();
        run(0.6);
        EXPECT_EQ(top(), UIPanelType::QuitUI);
        panels().ClosePanel(false);
        step();
    }
}

TEST_F(BackKeyRoadsTest, ABoosterPurchaseClosedOverATipLeavesTheBoardLit) {
    // Level 4's tip stands without the mask; a booster pressed with none owned opens its purchase over it.
    data().SaveUserDate("DB_SkillOpen_4", 1);  // start-up unlocks the boosters
    playLevel(kTutorialFile, 4);
    run(0.6);
    ASSERT_EQ(top(), UIPanelType::GuideMinPanel);
    EXPECT_FALSE(maskShown());
    SkillView* bomb = nullptr;
    for (SkillView* b : eng().find("Canvas")->getComponentsInChildren<SkillView>())
        if (b->SkillType == 1) bomb = b;
    ASSERT_NE(bomb, nullptr);
    bomb->iSkillCount = 0;
    bomb->SkillClick();
    run(0.6);
    const UIPanelType purchase = top();
    ASSERT_TRUE(purchase == UIPanelType::BuySkillUI || purchase == UIPanelType::BuySkillUIChina);
    EXPECT_TRUE(maskShown());
    panels().ClosePanel(true);
    run(0.6);
    EXPECT_EQ(top(), UIPanelType::GuideMinPanel) << "the tip is still up";
    EXPECT_FALSE(maskShown()) << "the board is not left dark until the next shot";
}

}  // namespace
}  // namespace leveltest
