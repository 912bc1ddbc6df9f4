// The older aim guides carried by a scene beside the live aim: the dotted
// lines' offset, stop, creep and removal gate, and the single-segment beam.
#include <gtest/gtest.h>

#include "board/ZeltDrawLine.h"
#include "board/ZeltJiGuangManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

using engine::Vec2;
using engine::Vec3;

class OlderAimLineTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(1);
        ASSERT_TRUE(runUntilReady());
        layOut("A A A A A A A A A A A\n");
        ASSERT_TRUE(runUntilReady());
        // The live aim stays out of the way.
        eng().find("ZeltDrawline2")->setActive(false);
        line1 = eng().createNode("DrawLine1")->addComponent<DrawLine1>();
        line2 = eng().createNode("DrawLine2")->addComponent<DrawLine2>();
        step();
    }
    void hold(Vec2 touch, int frames) {
        engine::InputSystem::of(eng()).pointerDown(touch);
        step(frames);
    }
    static int shown(const DottedAimLine& l) {
        int n = 0;
        for (auto& p : l.pointers) n += p->getComponent<engine::SpriteRenderer>()->enabled() ? 1 : 0;
        return n;
    }
    DrawLine1* line1 = nullptr;
    DrawLine2* line2 = nullptr;
};

TEST_F(OlderAimLineTest, DrawLine1AimsThreeHundredPixelsRightOfTheFinger) {
    const Vec2 touch = aimPoint(100.0f, 600.0f);
    hold(touch, 2);
    const Vec2 shifted = directionFor({touch.x + DrawLine1::touchOffset, touch.y});
    const Vec2 plain = directionFor(touch);
    // The dotted lines aim from the holder of the front bubble, which stands in
    // front of the bubble's depth: a few thousandths apart.
    EXPECT_NEAR(line1->direction.x, shifted.x, 2e-3f);
    EXPECT_NEAR(line1->direction.y, shifted.y, 2e-3f);
    EXPECT_NEAR(line2->direction.x, plain.x, 2e-3f);
    EXPECT_NEAR(line2->direction.y, plain.y, 2e-3f);
    EXPECT_GT(line1->direction.x - line2->direction.x, 0.3f);
    EXPECT_GT(shown(*line2), 0);
}

TEST_F(OlderAimLineTest, FirstDotOnABubbleHidesThemAll) {
    // Aim from just below a bubble: the first dot already touches it.
    engine::Node* below = eng().createNode("below");
    const Vec3 cell = spawner().GetSquare(0, 5)->position();
    below->setPosition({cell.x, cell.y - DottedAimLine::pointSpacing * 0.9f, cell.z});
    line2->readyBubbleParent = below;
    hold(aimPoint(90.0f), 3);
    EXPECT_EQ(shown(*line2), 0);
}

TEST_F(OlderAimLineTest, DotsKeepTheirPictureWhileRemovalsRun) {
    hold(aimPoint(80.0f), 3);
    const Vec3 before = line2->pointers[0]->position();
    const int count = shown(*line2);
    ASSERT_GT(count, 0);
    eng().createNode("removing", spawner().RemoveParent.get());
    engine::InputSystem::of(eng()).pointerMove(aimPoint(110.0f));
    step(3);
    EXPECT_EQ(line2->pointers[0]->position(), before);
    EXPECT_EQ(shown(*line2), count);
}

TEST_F(OlderAimLineTest, DotsCreepAHundredthOfTheAimATickAndJumpBackAfterFifty) {
    hold(aimPoint(90.0f), 1);
    auto dot0 = [&] { return line2->pointers[0]->position(); };
    eng().runFrames(1, 0.011f);
    const Vec3 a = dot0();
    const int phase = line2->index;
    eng().runFrames(1, 0.011f);
    const Vec3 b = dot0();
    EXPECT_NEAR(b.y - a.y, line2->direction.y * 0.01f, 1e-4f);
    int ticks = 1;
    int last = line2->index;
    for (int f = 0; f < 200 && ticks < DottedAimLine::creepPhases; ++f) {
        eng().runFrames(1, 0.011f);
        if (line2->index != last) {
            ++ticks;
            last = line2->index;
        }
    }
    // Fifty ticks on, the phase and the dots are back where they were.
    EXPECT_EQ(line2->index, phase);
    EXPECT_NEAR(dot0().y, a.y, 1e-4f);
    EXPECT_NEAR(dot0().x, a.x, 1e-4f);
}

TEST_F(OlderAimLineTest, SingleBeamFollowsTheFingerAndHidesOnRelease) {
    line1->node().setActive(false);
    line2->node().setActive(false);
    engine::Node* holder = eng().createNode("ZeltDrawLine");
    auto* old = holder->addComponent<ZeltDrawLine>();
    engine::Node* seg = eng().createNode("segment", holder);
    seg->addComponent<engine::LineRenderer>();
    old->line = seg->addComponent<JiGuangSegment>();
    old->readyBubbleParent = eng().find("ready1");
    step();
    EXPECT_FALSE(seg->activeSelf());
    const Vec2 touch = aimPoint(70.0f);
    hold(touch, 3);
    EXPECT_TRUE(seg->activeSelf());
    EXPECT_EQ(old->colorindex, front()->kind()->type);
    EXPECT_NEAR(old->direction.x, directionFor(touch).x, 2e-3f);
    engine::InputSystem::of(eng()).pointerUp(touch);
    step();
    EXPECT_FALSE(seg->activeSelf());
    EXPECT_TRUE(old->line->UpdateSaver);
}

}  // namespace
}  // namespace boardtest
