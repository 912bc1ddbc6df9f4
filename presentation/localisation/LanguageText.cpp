/*
 * Hands the text widget beside it to the shared service to be filled; if either is missing it logs
 * a warning and changes nothing.
 */
#include "presentation/localisation/LanguageText.h"

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"

void LanguageText::Refresh() {
    auto* text = node().getComponent<engine::ui::Text>();
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (!text || !service) {
        engine::Log::warning("LanguageText: \"", node().path(), "\" has ", text ? "no text service" : "no text widget",
                             " for \"", key, "\"");
        return;
    }
    // The distance-field overload has no parameters for maxFont and login, so those fields have no
    // effect here.
    if (text->distanceField) service->SetLanguageFont(key, text, levelId);
    else service->SetLanguageFont(key, text, levelId, maxFont, login);
}
