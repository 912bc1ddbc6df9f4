#pragma once
// What the settings, help and drawer tests share: a recording stand-in of the
// native bridge object, and opening a panel on the real map.
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "engine/Engine.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"
#include "core/platform/InitAndroid.h"
#include "tests/map/MapSceneFixture.h"

namespace maptest {

// Records the bridge calls the settings make, with the stored push state at the time.
class RecordingBridge : public InitAndroid {
public:
    std::vector<std::string> calls;
    void awake() override {}
    void start() override {}
    void SetPush(const std::string& onOff) override {
        calls.push_back("SetPush " + onOff + " stored " +
                        std::to_string(DataManager::Instance().GetUserDataI("DBPushState")));
    }
    void FileBaseSave() override { calls.emplace_back("FileBaseSave"); }
    void FilebaseLoad() override { calls.emplace_back("FilebaseLoad"); }
    void CheckQQqun() override { calls.emplace_back("CheckQQqun"); }
    void openCenterad() override { calls.emplace_back("openCenterad"); }
    void CloseCenterad() override { calls.emplace_back("CloseCenterad"); }
};

// Puts the recording bridge in the bridge object's slot for the rest of the test.
inline RecordingBridge& InstallRecordingBridge(engine::Engine& e) {
    auto* bridge = e.createNode("RecordingBridge")->addComponent<RecordingBridge>();
    InitAndroid::action = bridge;
    return *bridge;
}

// The players keep the switches in statics across games; a test that turns one off puts it back.
inline void SwitchesBackOn() {
    MusicController::MusicSwitch = true;
    SoundController::SoundSwitch = true;
}

// The map entered and settled, with the switches back on after the test.
class SettingsMapTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        enterMap();
        run(0.5);
    }
    void TearDown() override {
        SwitchesBackOn();
        MapSceneTest::TearDown();
    }
};

}  // namespace maptest
