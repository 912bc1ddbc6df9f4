// The level camera in the game scene: where it places the lowest row, how long
// it takes, the trip up to a far removal and back, and how a touch hurries it.
#include <gtest/gtest.h>

#include <cmath>

#include "board/RemoveController.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Counts the board's turns that every scroll hands over to. A shot a touch
// fires is not resolved: only the camera asks for fall checks here.
class CountingResolver : public RemoveController {
public:
    void Playzhizhu() override { ++turns; }
    void CheckRemove(BubbleObj* /*obj*/, const std::string& /*key*/) override {}
    int turns = 0;
};

class MapMoveSpawnerTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(102);
        ASSERT_TRUE(runUntilReady());
        ASSERT_TRUE(RemoveController::Instance);
        engine::Node* host = &RemoveController::Instance->node();
        eng().destroy(RemoveController::Instance.get());
        resolver = host->addComponent<CountingResolver>();
        step();
        ASSERT_EQ(RemoveController::Instance.get(), resolver);
    }

    engine::Node& cameraNode() const { return engine::Camera::main()->node(); }
    float cameraY() const { return cameraNode().position().y; }
    void placeCamera(float y) { cameraNode().setPosition({0, y, 0}); }
    float rowY(int row) const { return spawner().GetSquare(row, 0)->position().y; }

    // Leaves the core board with bubbles down to `lowest` only (none when -1).
    void keepRowsTo(int lowest) {
        BubbleBoard& b = spawner().board();
        for (int r = 0; r < BoardGrid::rows; ++r)
            for (int c = 0; c < BoardGrid::cols; ++c)
                if (r > lowest) b.Take({r, c});
        if (lowest >= 0 && !b.rowMask(lowest)) b.Place({"A", lowest, 0, 0, 0}, b.kinds().find("A"));
    }

    // Seconds until the camera stands still again.
    double timeToSettle(double limit = 20.0) {
        const double start = eng().time();
        EXPECT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, limit, kFrame));
        return eng().time() - start;
    }

    CountingResolver* resolver = nullptr;
};

TEST_F(MapMoveSpawnerTest, ShallowBoardKeepsTheCameraAtTheTopStop) {
    keepRowsTo(9);
    placeCamera(-5);
    camera().MoveLevelUp();
    EXPECT_FLOAT_EQ(camera().lineY, MapMoveSpawner::topStop);
    timeToSettle();
    EXPECT_FLOAT_EQ(cameraY(), MapMoveSpawner::topStop);
    EXPECT_EQ(camera().lowrow, 9);
}

TEST_F(MapMoveSpawnerTest, EmptyBoardGoesToTheTopStop) {
    keepRowsTo(-1);
    placeCamera(-3);
    camera().MoveLevelUp();
    EXPECT_FLOAT_EQ(camera().lineY, MapMoveSpawner::topStop);
    EXPECT_EQ(camera().lowrow, 0);
    timeToSettle();
    EXPECT_FLOAT_EQ(cameraY(), MapMoveSpawner::topStop);
}

TEST_F(MapMoveSpawnerTest, LowestRowTwentySitsAboveTheCameraAfterANormalScroll) {
    keepRowsTo(20);
    camera().MoveLevelUp();
    timeToSettle();
    EXPECT_NEAR(cameraY(), rowY(20) - 0.227f - 1.0f, 1e-4f);
    EXPECT_EQ(resolver->turns, 1);
}

TEST_F(MapMoveSpawnerTest, ReturnFromAFarRemovalStopsOnTheLineAndAsksForAFallCheck) {
    keepRowsTo(20);
    placeCamera(5);
    resolver->isFallBubbleCheck = false;
    camera().MoveMap(true);
    EXPECT_NEAR(timeToSettle(), 0.5, kFrame + 1e-6);
    EXPECT_NEAR(cameraY(), rowY(20) - 0.227f, 1e-4f);
    EXPECT_TRUE(resolver->isFallBubbleCheck);
}

struct DurationCase {
    float distance;  // from the camera to the line
    double seconds;
};

class ScrollDurationTest : public MapMoveSpawnerTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(ScrollDurationTest, ScrollTakesHalfTheDistanceUpTo069ThenAThird) {
    keepRowsTo(20);
    const float line = rowY(20) - 0.227f;
    placeCamera(line + GetParam().distance);
    camera().MoveLevelUp();
    EXPECT_NEAR(timeToSettle(), GetParam().seconds, kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Distances, ScrollDurationTest,
                         ::testing::Values(DurationCase{0.6f, 0.3}, DurationCase{3.0f, 1.0},
                                           DurationCase{0.5f, 0.25}, DurationCase{6.0f, 2.0}));

TEST_F(MapMoveSpawnerTest, CameraAlreadyOnItsLineHandsOverAtOnce) {
    keepRowsTo(5);
    placeCamera(MapMoveSpawner::topStop);
    camera().isMoveEnd = false;  // whatever it was, it stays
    const int before = resolver->turns;
    camera().MoveLevelUp();
    EXPECT_EQ(resolver->turns, before + 1);
    EXPECT_FALSE(camera().isMoveEnd);
    camera().isMoveEnd = true;
}

TEST_F(MapMoveSpawnerTest, FarRemovalTakesTheCameraUpAndBack) {
    keepRowsTo(40);
    camera().MoveLevelUp();
    timeToSettle();
    placeCamera(-20);
    resolver->isFallBubbleCheck = false;
    const double started = eng().time();
    camera().MoveCamera(-10);
    EXPECT_FALSE(camera().isMoveEnd);
    EXPECT_TRUE(camera().cameraTrip());
    // Up to posY - 4 in |camera - target| / 10 s.
    ASSERT_TRUE(eng().runUntil([&] { return std::fabs(cameraY() + 14.0f) < 1e-4f; }, 2.0, kFrame));
    EXPECT_NEAR(eng().time() - started, 0.6, kFrame + 1e-6);
    // Then 0.5 s (plus delayTime) there, and the 0.5 s return with the fall check.
    eng().runFor(0.45, kFrame);
    EXPECT_NEAR(cameraY(), -14.0f, 1e-4f);
    EXPECT_FALSE(resolver->isFallBubbleCheck);
    timeToSettle();
    EXPECT_NEAR(cameraY(), rowY(40) - 0.227f, 1e-4f);
    EXPECT_TRUE(resolver->isFallBubbleCheck);
    EXPECT_FALSE(camera().cameraTrip());
}

TEST_F(MapMoveSpawnerTest, RemovalWhoseTargetIsAboveTheTopStopDoesNotMoveTheCamera) {
    const float before = cameraY();
    resolver->isFallBubbleCheck = false;
    camera().MoveCamera(4.7f);
    EXPECT_TRUE(camera().isMoveEnd);
    EXPECT_TRUE(resolver->isFallBubbleCheck);
    step();
    EXPECT_FLOAT_EQ(cameraY(), before);
}

TEST_F(MapMoveSpawnerTest, TapOnThePauseButtonDoesNotHurryAScroll) {
    engine::Node* pause = eng().createNode("PauseBtn", &cameraNode());
    pause->setLocalPosition({2.5f, 5.5f, 0});
    pause->addComponent<engine::CircleCollider>(0.5f);
    keepRowsTo(40);
    placeCamera(MapMoveSpawner::topStop);
    camera().MoveLevelUp();
    step();
    press(screenOf(pause->position()));
    EXPECT_FALSE(camera().isQuick);
    release(screenOf(pause->position()));
}

TEST_F(MapMoveSpawnerTest, HurriedScrollIsHurriedOnceUntilTheShooterClearsIt) {
    keepRowsTo(40);
    placeCamera(MapMoveSpawner::topStop);
    camera().MoveLevelUp();
    step();
    const float line = camera().lineY;
    const engine::Vec2 touch{540, 1000};
    press(touch);
    EXPECT_TRUE(camera().isQuick);
    // Taps during the hurried scroll leave it alone: it still ends at line - 1 on time.
    const double expected = std::fabs(cameraY() - line) / 10.0;
    const double started = eng().time();
    release(touch);
    tap(touch);
    timeToSettle();
    EXPECT_NEAR(eng().time() - started, expected, 0.1);
    EXPECT_NEAR(cameraY(), line - 1.0f, 1e-4f);
    EXPECT_TRUE(camera().isQuick);
}

// A held touch during a far-removal trip hurries it, and the trip still ends
// with the fall check, wherever in the trip the touch comes.
struct TripTouch {
    const char* when;
    double after;  // seconds after the trip starts
};

class HurriedTripTest : public MapMoveSpawnerTest, public ::testing::WithParamInterface<TripTouch> {};

TEST_P(HurriedTripTest, HeldTouchDuringAFarRemovalTripStillEndsWithTheFallCheck) {
    keepRowsTo(40);
    camera().MoveLevelUp();
    timeToSettle();
    placeCamera(-20);
    resolver->isFallBubbleCheck = false;
    camera().MoveCamera(-10);
    eng().runFor(GetParam().after, kFrame);
    ASSERT_FALSE(camera().isMoveEnd) << GetParam().when;
    const engine::Vec2 touch{540, 1000};
    engine::InputSystem::of(eng()).pointerDown(touch);
    timeToSettle();
    engine::InputSystem::of(eng()).pointerUp(touch);
    EXPECT_TRUE(camera().isQuick);
    EXPECT_TRUE(resolver->isFallBubbleCheck) << GetParam().when;
    EXPECT_FALSE(camera().cameraTrip());
    // Nothing of the trip runs on afterwards.
    resolver->isFallBubbleCheck = false;
    const float settled = cameraY();
    eng().runFor(2.0, kFrame);
    EXPECT_FLOAT_EQ(cameraY(), settled);
    EXPECT_FALSE(resolver->isFallBubbleCheck);
}

INSTANTIATE_TEST_SUITE_P(Moments, HurriedTripTest,
                         ::testing::Values(TripTouch{"moving up", 0.2}, TripTouch{"waiting above", 0.8},
                                           TripTouch{"coming back", 1.3}));

}  // namespace
}  // namespace boardtest
