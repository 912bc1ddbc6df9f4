// The in-level display hands its feedback to the shared service: floating
// scores with their digits, the combo banner with its count, the low-shots
// tip, the counter's warning and the goal icon at the level's start. The
// display stands on its own furniture templates, as in the game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// Frames of 5 ms, short enough to catch the peak of the counter's pulse closely.
constexpr float kDt = 0.005f;

// Here the display is started in SetUp, so tests change the level's values on a running display.
// The goal controller is a real PassLevel.
class InLevelDisplayFeedbackTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::Node* scene = eng().createNode("GameScene");
        camera_ = eng().createNode("Main Camera", scene);
        // With the camera raised to y = 3, world and camera-local heights differ, so a label
        // placed in the wrong space fails its position check.
        camera_->setPosition({0, 3, 0});
        camera_->addComponent<engine::Camera>()->orthographicSize = 6.4f;
        engine::TemplateLibrary& templates = engine::TemplateLibrary::of(eng());
        ASSERT_NE(templates.instantiate("Prefabs/Game/BubbleCount", camera_), nullptr);
        engine::Node* canvas = eng().createNode("GameCanvas", scene);
        canvas->addComponent<engine::ui::Canvas>();
        ASSERT_NE(templates.instantiate("Prefabs/Game/GameUIView", canvas), nullptr);
        engine::Node* level = eng().createNode("GameLevel", scene);
        passLevel_ = level->addComponent<PassLevel>();
        ui_ = level->addComponent<GameUI>();
        eng().step(kDt);  // the display starts
    }

    void run(double seconds) {
        for (double t = 0; t + kDt / 2 < seconds; t += kDt) eng().step(kDt);
    }
    // Floating scores are children of the camera. Those already marked for destruction are left
    // out, as they stay in the tree until the engine removes them.
    std::vector<engine::Node*> labels() {
        std::vector<engine::Node*> out;
        for (engine::Node* c : camera_->children())
            if (c->name() == "ScoreObj" && !c->pendingDestroy()) out.push_back(c);
        return out;
    }
    // Floating digits are drawn by sprite renderers and the combo banner's by UI images, so both
    // are tried. A node with neither gives an empty path.
    static std::string spriteOf(engine::Node* n) {
        if (auto* r = n->getComponent<engine::SpriteRenderer>()) return r->sprite().path;
        if (auto* i = n->getComponent<engine::ui::Image>()) return i->sprite().path;
        return {};
    }

    engine::Node* camera_ = nullptr;
    GameUI* ui_ = nullptr;
    PassLevel* passLevel_ = nullptr;
};

TEST_F(InLevelDisplayFeedbackTest, TheDisplayFindsItsFurnitureAndShowsTheLevelsGoalIcon) {
    EXPECT_TRUE(ui_->BubbleCountText);
    EXPECT_TRUE(ui_->ComboViewObj);
    EXPECT_TRUE(ui_->TipBubbleObj);
    EXPECT_TRUE(ui_->TipBubbleObjNumber);
    EXPECT_EQ(ui_->mainCamera.get(), camera_);
    EXPECT_FALSE(ui_->ComboViewObj->activeSelf());
    EXPECT_TRUE(ui_->mubiaoiCon1->activeSelf());
    EXPECT_FALSE(ui_->mubiaoiCon2->activeSelf());
    // The counter's resting scale; the pulse test measures its peak of 0.016 against this.
    EXPECT_FLOAT_EQ(ui_->BubbleCountText->localScale().x, 0.01f);
    LevelManager::Instance().iBubbleCount = 23;
    ui_->LoadBubbleCount(false);
    EXPECT_EQ(ui_->BubbleCountText->getComponent<engine::ui::Text>()->text(), "23");
}

TEST_F(InLevelDisplayFeedbackTest, AFloatingScoreShowsItsDigitsWhereTheRowSays) {
    constexpr float T = 0;  // the template's own x
    // The digit count selects the row of x positions, except that 600 has a tighter row and a
    // scale of 0.6 while 250, also three digits, has neither. 12000 is cut to 9999 and so uses the
    // four-digit row.
    const struct {
        int score;
        int shown;
        std::vector<float> x;
        float scale;
    } cases[] = {
        {7, 7, {T}, 1},
        {40, 40, {-0.079f, 0.15f}, 1},
        {250, 250, {-0.266f, T, 0.244f}, 1},
        {600, 600, {-0.136f, T, 0.114f}, 0.6f},
        {1234, 1234, {-0.428f, -0.145f, 0.15f, 0.452f}, 1},
        {12000, 9999, {-0.428f, -0.145f, 0.15f, 0.452f}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        engine::Node* bubble = eng().createNode("bubble");
        bubble->setLocalPosition({1.2f, 4.5f, -10});
        // The score keeps growing from case to case, so the gain is measured as a difference.
        const int before = ui_->iSkillCountText;
        ui_->ShowScore(c.score, bubble, false, true, 0.1f, false);
        EXPECT_EQ(ui_->iSkillCountText - before, c.shown);

        const std::vector<engine::Node*> found = labels();
        ASSERT_EQ(found.size(), 1u);
        engine::Node* label = found[0];
        EXPECT_NEAR(label->position().x, 1.2f, 1e-4);
        EXPECT_NEAR(label->position().y, 4.5f, 1e-4);
        // The label takes the bubble's x and y but a z one lower, -10 becoming -11.
        EXPECT_NEAR(label->position().z, -11, 1e-4);
        const std::string digits = std::to_string(c.shown);
        // Asserted rather than expected, because the loop below indexes the children by digit.
        ASSERT_EQ(label->childCount(), digits.size());
        for (std::size_t i = 0; i < digits.size(); ++i) {
            engine::Node* digit = label->child(i);
            EXPECT_EQ(spriteOf(digit), std::string("Img/combo/game_score_") + digits[i]);
            EXPECT_FLOAT_EQ(digit->localPosition().x, c.x[i]);
            EXPECT_FLOAT_EQ(digit->localScale().x, c.scale);
        }
        // The two waits bracket the lifetime: the label must still be there at 2.9 s and be gone
        // by 3.1 s, which also leaves none over for the next case.
        run(2.9);
        EXPECT_EQ(labels().size(), 1u);
        run(0.2);
        EXPECT_TRUE(labels().empty());  // gone after 3 s
        eng().destroy(bubble);
    }
}

TEST_F(InLevelDisplayFeedbackTest, ABucketsScoreRisesFromTheBucketLineUnderTheCamera) {
    engine::Node* bucket = eng().createNode("MT2");
    bucket->setLocalPosition({-0.9f, -2.95f, 0});
    // The third argument marks a bucket's score. Its height is then not the bucket's: -2.95 in the
    // world would be -5.95 under this camera, but the label starts at -3.75 and climbs half a unit
    // in 1.5 s.
    ui_->ShowScore(200, bucket, true, true, 0.1f, false);
    engine::Node* label = labels().at(0);
    EXPECT_FLOAT_EQ(label->localPosition().y, -3.75f);
    run(1.5);
    EXPECT_FLOAT_EQ(label->localPosition().y, -3.25f);
    auto* digit = label->child(0)->getComponent<engine::SpriteRenderer>();
    EXPECT_LT(digit->alpha(), 0.2f);  // the digits fade from 0.39 s
}

TEST_F(InLevelDisplayFeedbackTest, FromFiveTheComboSlidesTheBannerInWithItsCount) {
    RecordingSound& sound = installSound();
    ui_->BubbleCombo(4);
    EXPECT_FALSE(ui_->ComboViewObj->activeSelf());
    EXPECT_FALSE(service().bComboObj);

    // A count below ten uses the single centre digit and hides the pair; 12 shows the pair as 1
    // and 2. The sound belongs to the combo of 5 alone among these cases.
    const struct {
        int combo;
        bool oneDigit;
        const char* first;
        const char* second;
        bool sound;
    } cases[] = {
        {5, true, "5", nullptr, true},
        {7, true, "7", nullptr, false},
        {12, false, "1", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        // Cleared so that the comparison below sees only this combo's sounds.
        sound.played.clear();
        ui_->BubbleCombo(c.combo);
        EXPECT_TRUE(ui_->ComboViewObj->activeSelf());
        EXPECT_TRUE(service().bComboObj);
        EXPECT_EQ(ui_->ComboOneNumberObj->activeSelf(), c.oneDigit);
        EXPECT_EQ(ui_->ComboTwoNumberObj1->activeSelf(), !c.oneDigit);
        if (c.oneDigit) {
            EXPECT_EQ(spriteOf(ui_->ComboOneNumberObj.get()), std::string("Img/combo/game_num_combo_") + c.first);
        } else {
            EXPECT_EQ(spriteOf(ui_->ComboTwoNumberObj1.get()), std::string("Img/combo/game_num_combo_") + c.first);
            EXPECT_EQ(spriteOf(ui_->ComboTwoNumberObj2.get()), std::string("Img/combo/game_num_combo_") + c.second);
        }
        EXPECT_EQ(sound.played == std::vector<std::string>{"combo3"}, c.sound);
        // After 1.3 s the banner has left and hidden itself, so the next case tests a fresh entry.
        run(1.3);
        EXPECT_FALSE(ui_->ComboViewObj->activeSelf());
    }
}

TEST_F(InLevelDisplayFeedbackTest, TenShotsLeftSlideTheTipInAndFiveStartTheCounterPulse) {
    LevelManager& level = LevelManager::Instance();
    level.iBubbleCount = 11;
    level.isNew = true;
    engine::Node* tip = ui_->TipBubbleObj.get();
    // Read before the shot is taken, since the slide is measured from the tip's resting place. The
    // shot lowers the count from 11 to 10, which triggers the tip.
    const float x0 = tip->localPosition().x;
    level.CutBubble();
    EXPECT_TRUE(tip->activeSelf());
    run(0.5);
    EXPECT_NEAR(tip->localPosition().x, x0 + 316, 1e-3);

    engine::Node* counter = ui_->BubbleCountText.get();
    // Five more shots bring the count from 10 to 5, where the pulse begins.
    for (int i = 0; i < 5; ++i) level.CutBubble();
    ASSERT_EQ(level.iBubbleCount, 5);
    float largest = 0;
    // The scale goes up and down, so its value at one moment says little. The largest over 80
    // frames, 0.4 s, is compared instead.
    for (int i = 0; i < 80; ++i) {
        eng().step(kDt);
        largest = std::max(largest, counter->localScale().x);
    }
    EXPECT_NEAR(largest, 0.016f, 1e-4);
}

}  // namespace
