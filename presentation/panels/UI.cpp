#include "presentation/panels/UI.h"

void UI::OpenPanel(UIPanelType panelType, const std::vector<UIPanelType>& list) {
    panelStack.push_back(panelType);
    listType.insert(listType.end(), list.begin(), list.end());
}

void UI::ClosePanel(bool /*isShowExit*/, bool /*clearAllUI*/) {
    if (!panelStack.empty()) panelStack.pop_back();
}
