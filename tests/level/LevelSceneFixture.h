#pragma once
// The game scene of a level on the manual clock, for the level flow's tests:
// the scene loaded as the board loads it, the banner played out, and
// recorders in place of the sound player, the display and the buckets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/setup/GameSetup.h"
#include "board/rules/BoardText.h"
#include "board/BubbleSpawner.h"
#include "board/GameScene.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/UIManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/QuietTutorial.h"

namespace leveltest {

constexpr float kFrame = 1.0f / 60.0f;

class RecordingSound : public SoundController {
public:
    void playNow(const std::string& key, bool, int) override { played.push_back(key); }
    int count(const std::string& key) const { return static_cast<int>(std::count(played.begin(), played.end(), key)); }
    std::vector<std::string> played;
};

// A display that notes the scores it shows and the calls of the flow.
class RecordingDisplay : public GameUI {
public:
    void ShowScore(int score, engine::Node* obj, bool isMuTong, bool bShow, float dtime, bool bPos) override {
        scores.push_back(score);
        GameUI::ShowScore(score, obj, isMuTong, bShow, dtime, bPos);
    }
    void KillNowBuyBubble() override { ++buyButtonRemoved; }
    void BossReward() override { ++bossRewards; }
    int count(int score) const { return static_cast<int>(std::count(scores.begin(), scores.end(), score)); }
    std::vector<int> scores;
    int buyButtonRemoved = 0;
    int bossRewards = 0;
};

class RecordingBucket : public MuTong {
public:
    void animStatic() override { ++idle; }
    int idle = 0;
};

class LevelSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::setEchoLevel(engine::LogKind::Error);
        InstallGame(eng());
        DataManager& data = DataManager::Instance();
        data.dBubble = data.LoadData("Bubble");
        sound_ = eng().createNode("SoundController")->addComponent<RecordingSound>();
        SoundController::action = sound_;
        PassLevel::bWin = false;
    }
    void TearDown() override {
        PassLevel::bWin = false;
        LevelManager& level = LevelManager::Instance();
        level.iNowSelectLevelIndex = 1;
        level.bBossHuang = false;
        UIManager::AddJianKangDu = nullptr;
        EngineTest::TearDown();
    }

    // Loads the level's scene; returns once the board has started.
    void load(int id) {
        LevelManager::Instance().iNowSelectLevelIndex = id;
        eng().loadScene(GameScene::kSceneName);
        step();
        testsupport::QuietTutorial();  // the flow's tests play levels as plain levels
        step();
    }
    void step(int frames = 1) { eng().runFrames(frames, kFrame); }
    void runFor(double seconds) { eng().runFor(seconds, kFrame); }
    bool runUntil(const std::function<bool()>& done, double seconds = 10.0) {
        return eng().runUntil(done, seconds, kFrame);
    }
    // Loads a level and plays until the ready-go banner has closed.
    void play(int id) {
        load(id);
        ASSERT_TRUE(runUntil([] { return PassLevel::action && PassLevel::action->bGameStart; }, 30.0));
    }
    // Puts a recording display in place of the scene's own.
    void recordDisplay() {
        engine::Node* n = &GameUI::action->node();
        eng().destroy(GameUI::action.get());
        ui_ = n->addComponent<RecordingDisplay>();
        step();
    }
    void layOut(const char* text) {
        ASSERT_TRUE(spawner().SetUp(BoardText::Parse(text), 0));
        step();
    }
    BubbleSpawner& spawner() const { return *BubbleSpawner::Instance.get(); }
    PassLevel& flow() const { return *PassLevel::action.get(); }
    std::string counterText() const {
        return flow().mubiaoCountText->getComponent<engine::ui::Text>()->text();
    }

    // Writes the frame drawn last to `file` in the screenshot folder and reads it back.
    std::optional<engine::PixelImage> shoot(engine::RenderSystem& render, const std::string& file) {
        EXPECT_TRUE(render.saveScreenshot(screenshotDir() / file));
        std::optional<engine::PixelImage> picture = engine::readImageFile(screenshotDir() / file);
        EXPECT_TRUE(picture.has_value());
        return picture;
    }

    RecordingSound* sound_ = nullptr;
    RecordingDisplay* ui_ = nullptr;
};

}  // namespace leveltest
