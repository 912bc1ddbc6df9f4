#pragma once
// What every generated panel binding does on the panel's first frame, after
// the manager has entered it: bind the widgets, then `InitUI`, inside a guard.
// A failure is logged as "UI error :" with its text; the fields bound so far
// stay, the rest and `InitUI` are skipped, and the panel stays open.
#include "presentation/panels/BasePanel.h"

class PanelBindingBase : public BasePanel {
public:
    // Fills the panel's texts and state; the hand-written panel overrides it.
    virtual void InitUI() {}

    void start() override;

protected:
    // Finds the widgets and wires the buttons; binds nothing unless a binding says what.
    virtual void SetAllMemberValue() {}
    // A few bindings also hand the failure to the crash reporter.
    virtual bool ReportsBindingFailure() const { return false; }

private:
    // The template's top close ("CloseButton") closes the panel when the
    // binding left it without a handler.
    void WireBareClose();
};
