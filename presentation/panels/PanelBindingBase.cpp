#include "presentation/panels/PanelBindingBase.h"

#include <exception>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "presentation/panels/BtnAnimationBase.h"
#include "presentation/panels/PanelCloseGuard.h"
#include "presentation/panels/UI.h"

void PanelBindingBase::start() {
    try {
        SetAllMemberValue();
        InitUI();
    } catch (const std::exception& e) {
        if (ReportsBindingFailure()) UI::ReportException(e.what());
        engine::Log::error("UI error :", e.what());
    }
    WireBareClose();
}

void PanelBindingBase::WireBareClose() {
    // A binding that has not taken the template's close yet (a feature still
    // building its panel on the skeleton) would leave a close that does nothing.
    engine::Node* close = node().findChild("CloseButton");
    if (!close) return;
    auto* button = close->getComponent<engine::ui::Button>();
    if (!button || !button->onClick.empty() || close->getComponent<BtnAnimationBase>()) return;
    engine::Log::info("UI: ", UIPanelTypeName(uiType), "'s close is not bound; it closes the panel");
    engine::Weak<PanelBindingBase> self(this);
    button->onClick.add([self] {
        PanelBindingBase* panel = self.get();
        if (!panel || PanelCloseGuard::IsLeaving(panel)) return;
        PanelCloseGuard::HandlerScope scope(panel);
        UI::Instance().ClosePanel();
    });
}
