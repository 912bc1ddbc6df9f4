#include "presentation/panels/PanelBindingBase.h"

#include <exception>

#include "engine/Log.h"
#include "presentation/panels/UI.h"

void PanelBindingBase::start() {
    try {
        SetAllMemberValue();
        InitUI();
    } catch (const std::exception& e) {
        if (ReportsBindingFailure()) UI::ReportException(e.what());
        engine::Log::error("UI error :", e.what());
    }
}
