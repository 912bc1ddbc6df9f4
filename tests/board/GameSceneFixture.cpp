/*
 * Drives a level on the headless engine for the board tests. SetUp installs the game and loads the
 * bubble data, loadLevel switches to the game scene, and runUntilReady steps frames until a shot
 * can be taken. The other helpers reach the board through the spawner, camera and display
 * singletons, so a level has to be loaded before they are used. The aiming helpers turn world
 * positions into screen points and a touch into a direction, so a test can set a predicted landing
 * against the shot that press and release inject.
 */
#include "tests/board/GameSceneFixture.h"

#include <cmath>
#include <numbers>

#include "board/rules/BoardText.h"
#include "board/BoardTouch.h"
#include "board/GameScene.h"
#include "core/DataManager.h"
#include "app/setup/GameSetup.h"
#include "core/LevelManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "level/GameGuide.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"
#include "tests/support/QuietTutorial.h"

namespace boardtest {

void GameSceneTest::SetUp() {
    EngineTest::SetUp();
    engine::Log::setEchoLevel(engine::LogKind::Error);
    InstallGame(eng());
    DataManager& data = DataManager::Instance();
    data.dBubble = data.LoadData("Bubble");
}

void GameSceneTest::loadLevel(int id) {
    // Stored before the scene is asked for, so the choice is in place when the level is built.
    LevelManager::Instance().iNowSelectLevelIndex = id;
    eng().loadScene(GameScene::kSceneName);
    step();  // the scene is built at the end of this frame
    // Has to fall between the two frames, once the scene's objects exist but before they start.
    if (!withTutorial) testsupport::QuietTutorial();
    step();  // and starts in the next
}

void GameSceneTest::step(int frames) { eng().runFrames(frames, kFrame); }

void GameSceneTest::layOut(std::string_view text) {
    // A failed assertion leaves this helper only: the step is skipped, but the calling test runs
    // on.
    ASSERT_TRUE(spawner().SetUp(BoardText::Parse(text), 0));
    step();
}

namespace {

// Stands in for the sound controller and keeps the keys in the order they were asked for, playing
// nothing.
class RecordingSound : public SoundController {
public:
    void playNow(const std::string& key, bool /*NowPlay*/, int /*idPlayeTime*/) override { played.push_back(key); }
    std::vector<std::string> played;
};

}  // namespace

std::vector<std::string>& GameSceneTest::sounds() {
    // The cast fails for the game's own controller and for null, and either way a recorder is
    // installed. Later calls find that recorder and return the same list, earlier keys included.
    auto* sound = dynamic_cast<RecordingSound*>(SoundController::action.get());
    if (!sound) {
        sound = eng().createNode("SoundController")->addComponent<RecordingSound>();
        SoundController::action = sound;
    }
    return sound->played;
}

// A bucket whose node is not found is skipped, which moves the later ones up: without MT2, the
// bucket of MT4 is at index 1. With no guide the list is empty.
std::vector<RecordingBucket*> GameSceneTest::recordBuckets() {
    std::vector<RecordingBucket*> out;
    GameGuide* guide = GameGuide::Instance.get();
    if (!guide) return out;
    // Pairs a node name with the address of the guide's field, so that the guide is pointed at the
    // new bucket too.
    for (auto [name, slot] : {std::pair{"MT1", &guide->MT1}, {"MT2", &guide->MT2}, {"MT4", &guide->MT4},
                              {"MT5", &guide->MT5}}) {
        engine::Node* n = eng().find(name);
        if (!n) continue;
        if (MuTong* old = n->getComponent<MuTong>()) eng().destroy(old);
        auto* bucket = n->addComponent<RecordingBucket>();
        out.push_back(bucket);
        *slot = bucket;
    }
    return out;
}

bool GameSceneTest::runUntilReady(double maxSeconds) {
    return eng().runUntil(
        [this] {
            // Looked up afresh on every check, since the singletons may still be null in the first
            // frames.
            BubbleSpawner* sp = BubbleSpawner::Instance.get();
            MapMoveSpawner* cam = MapMoveSpawner::Instance.get();
            PassLevel* flow = PassLevel::action.get();
            if (!sp || !cam || !flow || !sp->initReady || !flow->bGameStart) return false;
            if (!cam->isMoveEnd || sp->isReadyMove || sp->gameMove) return false;
            ReadyBubble* s = sp->ready_1 ? sp->ready_1->node().getComponent<ReadyBubble>() : nullptr;
            // The bubble template has its shooter switched off, so an enabled one shows that the
            // front bubble has been armed. An empty RemoveParent means that no removed bubble is
            // still waiting there.
            return s && s->enabled() && !s->move && sp->RemoveParent && sp->RemoveParent->childCount() == 0;
        },
        maxSeconds, kFrame);
}

BubbleSpawner& GameSceneTest::spawner() const { return *BubbleSpawner::Instance.get(); }

MapMoveSpawner& GameSceneTest::camera() const { return *MapMoveSpawner::Instance.get(); }

ReadyBubble* GameSceneTest::shooter() const {
    return front() ? front()->node().getComponent<ReadyBubble>() : nullptr;
}

engine::Vec2 GameSceneTest::screenOf(engine::Vec3 world) const {
    return engine::Camera::main()->worldToScreenPoint(world, BoardTouch::ScreenSize(*engine_));
}

// Screen y grows upwards here: 90 degrees and 500 pixels give a point 500 above the bubble with x
// unchanged.
engine::Vec2 GameSceneTest::aimPoint(float degrees, float distance) const {
    const engine::Vec2 from = screenOf(front()->node().position());
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    return {from.x + std::cos(rad) * distance, from.y + std::sin(rad) * distance};
}

engine::Vec2 GameSceneTest::directionFor(engine::Vec2 touch) const {
    engine::Camera* cam = engine::Camera::main();
    const engine::Vec3 pos = front()->node().position();
    const engine::Vec2 p = screenOf(pos);
    // The depth from bubble to camera counts in the length, so the x and y returned are shorter
    // than a unit vector unless that depth is zero. Offsets of 300 and 400 with a depth of 1200
    // have length 1300 and give about 0.23 and 0.31.
    const engine::Vec3 d{touch.x - p.x, touch.y - p.y, cam->node().position().z - pos.z};
    const float len = d.length();
    return {d.x / len, d.y / len};
}

LandingPrediction GameSceneTest::predictFor(engine::Vec2 touch) const {
    LandingPrediction out;
    const engine::Vec2 start = spawner().WorldToBoard(front()->node().position());
    const bool sword = front()->attributes() == BubbleAttr::Sword;
    LandingPredictor::Predict(spawner().board(), start, directionFor(touch), sword, out);
    return out;
}

void GameSceneTest::press(engine::Vec2 touch) {
    engine::InputSystem::of(eng()).pointerDown(touch);
    // The frame run here keeps finger down and finger up apart, so a tap takes two frames.
    step();
}

void GameSceneTest::release(engine::Vec2 touch) {
    engine::InputSystem::of(eng()).pointerUp(touch);
    step();
}

void GameSceneTest::tap(engine::Vec2 touch) {
    press(touch);
    release(touch);
}

CountingUI* GameSceneTest::countOffers() {
    // The node is taken before its display is destroyed, because it is reached through that
    // display and must receive the new one.
    engine::Node* level = &GameUI::action->node();
    eng().destroy(GameUI::action.get());
    return level->addComponent<CountingUI>();
}

std::optional<engine::PixelImage> GameSceneTest::shoot(engine::RenderSystem& render, const std::string& file) {
    // Expectations are used because an ASSERT cannot return from a function that yields a value.
    // An unreadable picture comes back empty, for the caller to assert on.
    EXPECT_TRUE(render.saveScreenshot(screenshotDir() / file));
    std::optional<engine::PixelImage> picture = engine::readImageFile(screenshotDir() / file);
    EXPECT_TRUE(picture.has_value());
    if (picture) {
        EXPECT_EQ(picture->width, 1080);
    }
    return picture;
}

}  // namespace boardtest
