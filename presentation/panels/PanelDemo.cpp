/*
 * Registers a demo scene that plays itself. Its behaviour opens a panel with a follow-up, runs a
 * routine that taps two widgets, and keeps a status line up to date in every frame. The taps enter
 * through the input system at the widget's screen point instead of calling handlers directly. The
 * scene's setup makes the sound, music and text services that do not exist yet before it
 * instantiates the template.
 */
#include "presentation/panels/PanelDemo.h"

#include <string>

#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"

namespace {

class PanelDemoBehaviour : public engine::Component {
public:
    void start() override {
        if (engine::Node* open = node().find("Canvas/OpenBtn"))
            if (auto* button = open->getComponent<engine::ui::Button>())
                button->onClick.add([] { UI::Instance().OpenPanel(UIPanelType::Play, {UIPanelType::yuyanPanel}); });
        UI::Instance().OpenPanel(UIPanelType::Play, {UIPanelType::yuyanPanel});
        startRoutine(Script());
    }

    void update(float) override {
        if (engine::InputSystem::of(engine()).backPressedThisFrame()) engine().requestQuit();
        auto* status = statusText();
        if (!status) return;
        UI& ui = UI::Instance();
        std::string line = "Front: " + std::string(UIPanelTypeName(ui.GetTopPanelType())) + "   open: " +
                           std::to_string(ui.GetPanelCount());
        // Adds the last effect's bare name when a recorder is present. For "Sounds/click" the
        // slash is at 6, so the text from 7, "click", is kept; without a slash, npos + 1 wraps to
        // 0 and the whole name stays.
        if (auto* rec = engine::AudioPlayer::of(engine()).recorder()) {
            const auto plays = rec->calls("playEffect");
            if (!plays.empty()) line += "   \u266a " + plays.back().clip.substr(plays.back().clip.rfind('/') + 1);
        }
        // The text is set only when it differs, so a frame without news leaves the widget alone.
        if (line != status->text()) status->setText(line);
    }

private:
    engine::ui::Text* statusText() {
        engine::Node* n = node().find("Hud/Status");
        return n ? n->getComponent<engine::ui::Text>() : nullptr;
    }

    // The front panel's widget at a path, when the front panel has that root name.
    engine::Node* widget(const char* panel, const char* path) {
        engine::Node* canvas = node().find("Canvas");
        if (!canvas) return nullptr;
        // Nodes already marked for destruction are passed over, as a closing panel may share its
        // name with a new one. With several live matches the last child decides.
        engine::Node* found = nullptr;
        for (engine::Node* n : canvas->children())
            if (n->name() == panel && !n->pendingDestroy()) found = n->find(path);
        return found;
    }

    void pointer(engine::Node* target, bool down) {
        if (!target) return;
        auto& ui = engine::ui::UiSystem::of(engine());
        // Layout is brought up to date first, so that the point matches where the widget is now.
        ui.updateLayout();
        const auto at = ui.screenPointOf(*target);
        if (!at) return;
        auto& input = engine::InputSystem::of(engine());
        if (down) input.pointerDown(*at);
        else input.pointerUp(*at);
    }

    // Taps as a player would: a press, a short hold (the squash), a release.
    engine::Routine Script() {
        // Adding up the waits, the first press comes at 1.0 and its release at 1.25, the second
        // press at 2.5 and its release at 2.7. Each release looks its widget up again, because the
        // panel may have gone in between; pointer() then does nothing.
        co_await engine::wait(1.0);
        pointer(widget("PlayPanel", "Top/CloseButton"), true);
        co_await engine::wait(0.25);
        pointer(widget("PlayPanel", "Top/CloseButton"), false);
        co_await engine::wait(1.25);
        pointer(widget("yuyanPanel", "bg/Languagepan/GameObject/Language (5)"), true);
        co_await engine::wait(0.2);
        pointer(widget("yuyanPanel", "bg/Languagepan/GameObject/Language (5)"), false);
    }
};

}  // namespace

void registerPanelDemoScene(engine::Engine& engine) {
    engine::ComponentRegistry::global().add<PanelDemoBehaviour>("PanelDemo");
    engine.registerScene(kPanelDemoScene, [](engine::Engine& e) {
        // The persistent players of the first scene, as the start-up makes them.
        if (!SoundController::action) e.createNode("SoundController")->addComponent<SoundController>();
        if (!MusicController::action) e.createNode("MusicController")->addComponent<MusicController>();
        // The text service, with the tables it reads, so the language panel can switch languages.
        if (!BaseUIAnimation::action) {
            DataManager& data = DataManager::Instance();
            // The tables are loaded only when empty, and before the component that reads them is
            // added.
            if (data.dDataLanguage.empty()) data.dDataLanguage = data.LoadData("Language");
            if (data.dDataLanguageStyle.empty()) data.dDataLanguageStyle = data.LoadData("LanguageStyle_Simplified_Chinese");
            e.createNode("BaseUIAnimation")->addComponent<BaseUIAnimation>();
        }
        engine::TemplateLibrary::of(e).instantiate(kPanelDemoTemplate);
    });
}
