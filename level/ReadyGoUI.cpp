/*
 * Fills the start label, then a routine waits, plays the start sound and closes the window.
 */
#include "level/ReadyGoUI.h"

#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"

void ReadyGoUI::OnStart() {
    action = this;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        // If the label or its Text is missing, the text is skipped and the timed close still runs.
        engine::Node* label = node().findDeep("ReadGoUI");
        if (auto* text = label ? label->getComponent<engine::ui::Text>() : nullptr)
            service->SetLanguageFont("ReadGoUI", text, "");
    }
    startRoutine(IEClose());
}

engine::Routine ReadyGoUI::IEClose() {
    co_await engine::wait(kShowSeconds);
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_game_start", false, 300);
    CloseReadyGoUI();
}

void ReadyGoUI::CloseReadyGoUI() { CloseUI(); }
