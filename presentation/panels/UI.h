#pragma once
// The manager of the newer panels. So far it keeps only the stack of panel
// kinds opened, which is all the game core asks of it; the presentation layer
// builds the panels themselves.
#include <vector>

#include "core/Singleton.h"
#include "presentation/panels/UIPanelType.h"

class UI : public Singleton<UI> {
public:
    // Opens a panel in front of the others; `list` is appended to the follow-up panels.
    virtual void OpenPanel(UIPanelType panelType, const std::vector<UIPanelType>& list = {});
    // Closes the front panel.
    virtual void ClosePanel(bool isShowExit = true, bool clearAllUI = false);
    // The front panel's kind, NONE when none is open.
    UIPanelType GetTopPanelType() const { return panelStack.empty() ? UIPanelType::NONE : panelStack.back(); }
    int GetPanelCount() const { return static_cast<int>(panelStack.size()); }

protected:
    std::vector<UIPanelType> panelStack;
    std::vector<UIPanelType> listType;
};
