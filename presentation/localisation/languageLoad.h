#pragma once
// One language button of the language panel: its click (wired to the
// button itself, beside the binding's empty handler) applies the language at
// once: font, language column, stored choice, and the texts on show.
#include <optional>

#include "engine/Node.h"
#include "core/LanguageType.h"

class languageLoad : public engine::Component {
public:
    // 1 Korean, 2 Simplified Chinese, 3 Traditional Chinese, 4 English,
    // 5 German, 6 Japanese, 7 French.
    int LangType = 1;

    void awake() override;
    void ClickChange();

    // The language a button number stands for; nothing for another number.
    static std::optional<LanguageType> LanguageOf(int langType);
};
