#pragma once
// The language panel (kind yuyanPanel), opened from the settings panel: seven
// languages, a choice applied at once by its button (languageLoad), the
// current one marked (LanguagepanScript). It stays open until its close button.
#include "engine/Object.h"
#include "presentation/panels/yuyanPanelBase.h"

class yuyanPanel : public yuyanPanelBase {
public:
    // The language panel last set up, while its object lives.
    static inline engine::Weak<yuyanPanel> panel;

    void InitUI() override;
    // Fills the title in the current language.
    void ResLanguage();
};
