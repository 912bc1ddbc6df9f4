#pragma once
// A level of the game scene played on the manual clock, with what the level's
// controls, offers and fail windows need around it: the texts and prices, the
// shared text service, the wallet, the reward granter and a sound recorder.
#include <functional>
#include <string>
#include <vector>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "engine/Engine.h"
#include "engine/render/PixelImage.h"
#include "engine/standins/AdvertStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/standins/RecordingStandIn.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "presentation/BaseUIAnimation.h"
#include "engine/ui/Text.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/AdvertFront.h"
#include "core/sound/SoundController.h"
#include "tests/board/GameSceneFixture.h"

namespace leveltest {

class RecordingSound : public SoundController {
public:
    std::vector<std::string> played;
    void playNow(const std::string& key, bool /*NowPlay*/, int /*idPlayeTime*/) override { played.push_back(key); }
};

// The shared service, noting every reward pop-up asked for.
class RecordingService : public BaseUIAnimation {
public:
    std::vector<std::vector<std::pair<int, int>>> popUps;
    void ShowProp(const std::vector<std::pair<int, int>>& rewards, engine::Node* anchor) override {
        popUps.push_back(rewards);
        BaseUIAnimation::ShowProp(rewards, anchor);
    }
};

class LevelPlayTest : public boardtest::GameSceneTest {
public:
    static constexpr int kLevel = 33;  // the first fly level, a map level without a tutorial

    void SetUp() override {
        GameSceneTest::SetUp();
        BaseUIAnimation::ResetStatics();
        DataManager& data = DataManager::Instance();
        data.dDataLanguage = data.LoadData("Language");
        data.dDataSystemConfig = data.LoadData("SystemConfig");
        data.dDataChinaPay = data.LoadData("ChinaPay");
        data.dDataHua6 = data.LoadData("hua6");
    }
    void TearDown() override {
        BaseUIAnimation::ResetStatics();
        GameSceneTest::TearDown();
    }

    // Loads the level and plays it up to its first shot, with the services in
    // place; `playedAs` (when set) is the level id the play goes by, for a
    // level file that stands in for another's.
    void playLevel(int id = kLevel, int playedAs = 0) {
        // A level loaded afresh starts with no panel up, as after a scene change.
        UI::Instance().ClearUI();
        UIManager::Instance().CloseUIAll();
        DataManager::Instance().bUiIsOpen = false;
        loadLevel(id);
        if (playedAs != 0) LevelManager::Instance().iNowSelectLevelIndex = playedAs;
        if (onLoaded) onLoaded();
        // Made once: they are kept across scene loads, as the first scene's are.
        if (!service_) {
            engine::Node* services = eng().createNode("Services");
            service_ = services->addComponent<RecordingService>();
            sound_ = services->addComponent<RecordingSound>();
            wallet_ = services->addComponent<PayManager>();
            granter_ = services->addComponent<ChinaPay>();
        }
        SoundController::action = sound_;
        ChinaPay::action = granter_;
        // The advert front of the first scene; its stand-in fills each format 0.5 s after asking.
        if (!AdvertFront::THIS) {
            eng().createNode("AdvertFront")->addComponent<AdvertFront>();
            AdvertFront::IsRewardedReady();
            AdvertFront::IsInterstitialReady();
        }
        ASSERT_TRUE(runUntilReady());
    }

    // Runs once a level's scene is up, before its banner closes.
    std::function<void()> onLoaded;

    GameUI& ui() { return *GameUI::action.get(); }
    LevelManager& level() { return LevelManager::Instance(); }
    DataManager& data() { return DataManager::Instance(); }
    UI& panels() { return UI::Instance(); }
    UIPanelType top() const { return UI::Instance().GetTopPanelType(); }
    int gold() { return data().GetUserDataI("DB_GOLD"); }
    void setGold(int n) { data().SaveUserDate("DB_GOLD", n); }
    void run(double seconds) { eng().runFor(seconds, kFrame); }
    engine::AdvertStandIn& adverts() { return engine::PhoneStandIns::of(eng()).adverts(); }
    // How many adverts of a format have been shown.
    int shows(const std::string& format) {
        int n = 0;
        for (const std::string& f : adverts().shown()) n += f == format;
        return n;
    }
    // The analytics events sent so far, by their second argument (the content type) or first.
    std::vector<std::string> analyticsEvents() {
        std::vector<std::string> out;
        for (const auto& call : engine::PhoneStandIns::of(eng()).analytics().calls("logEvent"))
            out.push_back(call.args.size() > 2 && call.args[0] == "select_content" ? call.args[2] : call.args.at(0));
        return out;
    }
    using GameSceneTest::eng;
    using GameSceneTest::kFrame;

    // The level is one of the event mode's (the start-up object's kind of game scene).
    InitGame& eventMode() {
        auto* game = eng().createNode("InitGame")->addComponent<InitGame>();
        game->setEnabled(false);  // its start-up is not under test
        InitGame::Action = game;
        game->gameSceneType = GameSceneType::fuben;
        return *game;
    }

    // Whether the picture shows the stars' gold near a screen point (logical pixels, y down).
    static bool goldNear(const engine::PixelImage& image, int x, int y) {
        const float sx = static_cast<float>(image.width) / 1080.0f;
        const float sy = static_cast<float>(image.height) / 1920.0f;
        for (int dy = -20; dy <= 20; dy += 4)
            for (int dx = -20; dx <= 20; dx += 4) {
                const int px = static_cast<int>(static_cast<float>(x + dx) * sx);
                const int py = static_cast<int>(static_cast<float>(y + dy) * sy);
                if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                if (image.red(px, py) > 200 && image.green(px, py) > 160 && image.blue(px, py) < 90) return true;
            }
        return false;
    }
    // The text of a node found by its path below `root`.
    static std::string textAt(engine::Node* root, const std::string& path);

    // Fires the level's last shot: the count is set to one and the front bubble is fired up.
    void shootLast() {
        level().iBubbleCount = 1;
        spawner().initReadyBubble(false, true);  // the queue holds the last bubble only, as on the last shot
        tap(aimPoint(90.0f));
    }

    RecordingService* service_ = nullptr;
    RecordingSound* sound_ = nullptr;
    PayManager* wallet_ = nullptr;
    ChinaPay* granter_ = nullptr;
};

inline std::string LevelPlayTest::textAt(engine::Node* root, const std::string& path) {
    engine::Node* n = !root || path.empty() ? root : root->find(path);
    auto* text = n ? n->getComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
}

}  // namespace leveltest
