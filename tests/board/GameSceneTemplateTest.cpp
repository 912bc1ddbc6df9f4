// The game scene's templates carry every object the board looks up by name,
// with the behaviours the board expects on them.
#include <gtest/gtest.h>

#include <string>

#include "board/GameScene.h"
#include "app/setup/GameSetup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "tests/support/GameFixture.h"

namespace boardtest {
namespace {

// Loads no scene: the tests read the templates from the library once the game is installed, so a
// missing name shows up here without a level being run.
class GameSceneTemplateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InstallGame(eng());
    }
};

TEST_F(GameSceneTemplateTest, SceneHasTheContainersSpotsAndBehavioursTheBoardFindsByName) {
    auto outline = engine::TemplateLibrary::of(eng()).outline(GameScene::kTemplate);
    // Stops the test at once, since the loop below dereferences the outline for every row.
    ASSERT_TRUE(outline);
    // A node with several behaviours has one row for each, as the main camera does for Camera and
    // MapMoveSpawner.
    const struct {
        const char* path;
        const char* component;  // "" when only the node matters
    } expected[] = {
        {"Main Camera", "Camera"},          {"Main Camera", "MapMoveSpawner"},
        {"Main Camera/-ReadyBubble", ""},   {"Main Camera/ready1", ""},
        {"Main Camera/ready2", ""},         {"Main Camera/ready3", ""},
        {"Main Camera/movepos", ""},        {"Main Camera/ChangeBubble", "ChangeController"},
        {"Main Camera/MT1", "MuTong"},      {"Main Camera/MT2", "MuTong"},
        {"Main Camera/MT4", "MuTong"},      {"Main Camera/MT5", "MuTong"},
        {"BubbleSpawner", "BubbleSpawner"}, {"BubbleSpawner/-Box", ""},
        {"BubbleSpawner/-Ball", ""},        {"BubbleSpawner/-Fall", ""},
        {"BubbleSpawner/-Remove", ""},      {"BubbleSpawner/-BallFly", ""},
        {"BubbleSpawner/LineParent", ""},   {"BubbleSpawner/FXParent", ""},
        {"RemoveController", "RemoveController"},
        {"GameLevel", "PassLevel"},         {"GameLevel", "GameUI"},
        {"GameLevel", "GameGuide"},         {"Canvas", "Canvas"},
        {"Canvas/Mask", ""},
        // The fly level: the path finder with its grid and the display's flight
        // anchor, the background that moves with the camera and its deadline.
        {"FindPath", "Grid"},               {"FindPath", "FindPath"},
        {"FindPath/QiuPos", ""},            {"Main Camera/FlyBg/elfin_gezhao", "SkeletonAnimation"},
        {"Main Camera/FlyBg/FlyDeadline", "FlyDeadline"},
    };
    // Expectations let the loop go on after a miss, so one run reports all the missing paths and
    // components.
    for (const auto& e : expected) {
        EXPECT_TRUE(outline->hasNode(e.path)) << e.path;
        // Tests the first character: an empty string begins with its terminator, which is zero, so
        // a row such as Canvas/Mask is checked for its node only.
        if (*e.component) {
            EXPECT_TRUE(outline->hasComponent(e.path, e.component)) << e.path << " " << e.component;
            // The template merely names a component. The registry must know that name as well, so
            // a behaviour listed in the template but never registered fails here.
            EXPECT_TRUE(engine::ComponentRegistry::global().has(e.component)) << e.component;
        }
    }
}

TEST_F(GameSceneTemplateTest, BubbleTemplateCarriesItsPictureAndAShooterSwitchedOff) {
    auto outline = engine::TemplateLibrary::of(eng()).outline("Prefabs/Game/Ball");
    ASSERT_TRUE(outline);
    // The empty path stands for the root of the template, while the picture sits on the child
    // called render.
    EXPECT_TRUE(outline->hasComponent("", "BubbleObj"));
    EXPECT_TRUE(outline->hasComponent("", "ReadyBubble"));
    EXPECT_TRUE(outline->hasComponent("render", "SpriteRenderer"));
    // The outline is asked only whether a component is present; whether it is switched on is read
    // from the template's JSON.
    const nlohmann::json* ball = engine::TemplateLibrary::of(eng()).load("Prefabs/Game/Ball");
    ASSERT_NE(ball, nullptr);
    // Starts as false, so a template with no ReadyBubble entry fails as well.
    bool shooterOff = false;
    // Entries that are not objects are passed over, because value() throws on them. A ReadyBubble
    // with no enabled key counts as switched on and fails the test; the key must be there and
    // false.
    for (const auto& c : (*ball)["components"])
        if (c.is_object() && c.value("type", "") == "ReadyBubble") shooterOff = !c.value("enabled", true);
    // The fixture's runUntilReady relies on this, as it takes an enabled shooter as a sign that
    // the front bubble is ready.
    EXPECT_TRUE(shooterOff);
}

}  // namespace
}  // namespace boardtest
