#pragma once
// The generated binding of the event mode's start panel. It binds nothing: the
// panel's own class holds its widgets, and the first frame runs InitUI alone.
// A failure there also goes to the crash reporter.
#include "presentation/panels/PanelBindingBase.h"

class FuBenStartPanelBase : public PanelBindingBase {
protected:
    bool ReportsBindingFailure() const override { return true; }
};
