/*
 * Records the panel as current and fills its title; without a BaseUIAnimation service the title
 * stays unchanged.
 */
#include "presentation/panels/yuyanPanel.h"

#include "presentation/BaseUIAnimation.h"

void yuyanPanel::InitUI() {
    panel = this;
    ResLanguage();
}

void yuyanPanel::ResLanguage() {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("SettingsBtn5", detail.SetSetPanelTitle1_Text.get(), "", false);
}
