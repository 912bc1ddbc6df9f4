#include "modes/ModesParts.h"

#include "core/OpenWindows.h"
#include "modes/flower/HuaHelpUIPanel.h"
#include "modes/flower/HuaShopUI.h"

void RegisterModesParts() {
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(HuaShopUI::action); });
    OpenWindows::Join([] { return bool(HuaHelpUIPanel::panel); });
}
