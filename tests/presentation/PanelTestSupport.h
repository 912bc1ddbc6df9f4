#pragma once
// What the presentation tests share: a scene with "Canvas" and its "Mask",
// the stub panel, the persistent sound player, and taps on widgets.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "presentation/panels/BasePanel.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "tests/support/GameFixture.h"

namespace paneltest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kH = 1920;  // the screen height of the headless engine

// Keeps expected error lines off the test output while alive.
class QuietLog {
public:
    QuietLog() { engine::Log::setEcho(false); }
    ~QuietLog() { engine::Log::setEcho(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// Every stub panel writes what happens to it here, as "<kind> <step>".
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A panel with a configurable entry style that can be told to fail at one step.
class StubPanel : public BasePanel {
public:
    UIType style = UIType::POP;
    std::string failOn;

    UIType GetUIType() const override { return style; }
    void OnEnterBase(UIPanelType type) override {
        note("enter");
        if (failOn == "enter") throw std::runtime_error("stub entry failed");
        BasePanel::OnEnterBase(type);
    }
    void OnPauseBase() override {
        note("pause");
        BasePanel::OnPauseBase();
    }
    void OnPause() override { note("onPause"); }
    void OnResumeBase() override {
        note("resume");
        if (failOn == "resume") throw std::runtime_error("stub resume failed");
        BasePanel::OnResumeBase();
    }
    void OnResume() override { note("onResume"); }
    void OnExit() override {
        note("exit");
        if (failOn == "exit") throw std::runtime_error("stub exit failed");
    }
    void OnUpdate() override {
        if (failOn == "update") throw std::runtime_error("stub update failed");
    }

private:
    void note(const std::string& step) { journal().push_back(std::string(UIPanelTypeName(GetUIPanelType())) + " " + step); }
};

inline void registerStubPanel() {
    engine::ComponentRegistry::global().add(
        "StubPanel", [](engine::Node& node, const engine::TemplateFields& f) -> engine::Component* {
            auto* p = node.addComponent<StubPanel>();
            p->style = static_cast<UIType>(f.getChoice("uiType", {"POP", "STATIC", "DOWN"}, 0));
            p->failOn = f.getString("fail");
            return p;
        });
}

class PanelSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
        registerStubPanel();
        buildScene();
    }

    // The scene every panel needs: "Canvas" with its hidden "Mask".
    void buildScene() {
        canvas_ = eng().createNode("Canvas");
        canvas_->setSize({1080, 1920});
        canvas_->addComponent<engine::ui::Canvas>();
        mask_ = eng().createNode("Mask", canvas_);
        mask_->setSize({1080, 1920});
        mask_->addComponent<engine::ui::Image>()->setColor({0, 0, 0, 0.5f});
        mask_->setActive(false);
    }

    // The persistent sound player, started and with its clips in.
    SoundController* startSound() {
        engine::Node* n = eng().createNode("SoundController");
        auto* sound = n->addComponent<SoundController>();
        eng().runFrames(3, kFrame);
        recorder()->clear();
        return sound;
    }
    engine::RecordingAudioBackend* recorder() { return engine::AudioPlayer::of(eng()).recorder(); }
    int effectsPlayed(const std::string& clip) {
        int n = 0;
        for (const auto& c : recorder()->calls("playEffect")) n += c.clip == clip;
        return n;
    }

    void run(double seconds) { eng().runFor(seconds, kFrame); }
    void frames(int n) { eng().runFrames(n, kFrame); }

    UI& ui() { return UI::Instance(); }
    bool maskShown() const { return mask_->activeSelf(); }

    engine::InputSystem& input() { return engine::InputSystem::of(eng()); }
    engine::Vec2 screenPoint(engine::Node* n) {
        auto& uiSystem = engine::ui::UiSystem::of(eng());
        uiSystem.updateLayout();  // grids place their cells before a hit test; do so before aiming
        auto p = uiSystem.screenPointOf(*n);
        EXPECT_TRUE(p.has_value()) << n->path();
        return p.value_or(engine::Vec2{});
    }
    void press(engine::Node* n) {
        input().pointerDown(screenPoint(n));
        frames(1);
    }
    void release(engine::Node* n) {
        input().pointerUp(screenPoint(n));
        frames(1);
    }
    void tap(engine::Node* n) {
        press(n);
        release(n);
    }

    engine::Node* canvas_ = nullptr;
    engine::Node* mask_ = nullptr;
};

}  // namespace paneltest
