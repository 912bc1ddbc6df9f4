#pragma once
// A headless engine with the language and style tables loaded, the shared
// text and animation service in place, the scene's "Canvas" the panels open
// under, and recorders standing in for the sound player and the map.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "map/MapUI.h"
#include "map/SettingPanelUI.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/LanguageUI.h"
#include "presentation/windows/UIManager.h"
#include "tests/support/GameFixture.h"

namespace windowtest {

class RecordingSound : public SoundController {
public:
    std::vector<std::string> played;
    void playNow(const std::string& key, bool /*NowPlay*/, int /*idPlayeTime*/) override { played.push_back(key); }
};

class RecordingMap : public MapUI {
public:
    void start() override {}  // a top bar without the map's entry
    int invitationRefreshes = 0;
    int languageRefreshes = 0;
    void ResInvitationObj() override { ++invitationRefreshes; }
    void resLanguage() override { ++languageRefreshes; }
};

class WindowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BaseUIAnimation::ResetStatics();
        LanguageUI::bDown = false;
        SettingPanelUI::bSettingPanelUIOpen = false;
        BubbleSpawner::IsWait = false;
        DataManager& data = DataManager::Instance();
        data.dDataLanguage = data.LoadData("Language");
        data.dDataLanguageStyle = data.LoadData("LanguageStyle_Simplified_Chinese");
        data.LocalStaticLoadDataForLogin();
        service_ = eng().createNode("BaseUIAnimation")->addComponent<BaseUIAnimation>();
        // The scene's "Canvas" with its hidden "Mask", which the panels open under.
        engine::Node* canvas = eng().createNode("Canvas");
        canvas->setSize({1080, 1920});
        canvas->addComponent<engine::ui::Canvas>();
        engine::Node* mask = eng().createNode("Mask", canvas);
        mask->setSize({1080, 1920});
        mask->addComponent<engine::ui::Image>()->setColor({0, 0, 0, 0.5f});
        mask->setActive(false);
    }
    void TearDown() override {
        BaseUIAnimation::ResetStatics();
        EngineTest::TearDown();
    }

    BaseUIAnimation& service() { return *service_; }
    DataManager& data() { return DataManager::Instance(); }
    UIManager& windows() { return UIManager::Instance(); }

    RecordingSound& installSound() {
        auto* sound = eng().createNode("SoundController")->addComponent<RecordingSound>();
        SoundController::action = sound;
        return *sound;
    }
    RecordingMap& installMap() {
        auto* map = eng().createNode("MapUI")->addComponent<RecordingMap>();
        MapUI::action = map;
        return *map;
    }
    engine::Node* windowOf(EnumUIType type) {
        for (const auto& [kind, obj] : windows().dicOpenUIs)
            if (kind == type) return obj.get();
        return nullptr;
    }
    // Where screenshot tests write their pictures: $BUBBLE_SCREENSHOT_DIR when
    // set (to look at them), else a folder removed after the test.
    BaseUIAnimation* service_ = nullptr;
};

}  // namespace windowtest
