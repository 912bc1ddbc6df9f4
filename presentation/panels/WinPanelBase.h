#pragma once
// The generated binding of the win screen. Its first-frame step does nothing:
// no widget is bound and InitUI is not run; the win screen sets itself up.
#include "presentation/panels/PanelBindingBase.h"

class WinPanelBase : public PanelBindingBase {
public:
    void start() override {}
};
