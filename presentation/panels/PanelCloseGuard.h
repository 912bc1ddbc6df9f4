#pragma once
// One tap closes one panel. Every panel's close asks the manager to close the
// front panel; a second tap of a double tap, or a click made just before the
// panel began to leave, would then close the panel beneath. The button
// behaviour runs each handler inside a HandlerScope naming the panel the
// button is on, and the manager checks the first close the handler asks for
// against that panel, so no feature has to guard its own close:
//  - a click on a panel that has begun to leave runs no handler;
//  - a close asked for by a panel that is not in front closes nothing;
//  - later closes of the same handler, and those asked for by the steps a
//    close runs (an exit, a resume, a follow-up), act as before.
#include "engine/Object.h"

class BasePanel;

namespace PanelCloseGuard {

class HandlerScope {
public:
    // `panel` is null for a button on no panel.
    explicit HandlerScope(BasePanel* panel);
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    bool hadAsker_;
    bool previousOnPanel_;
    engine::Weak<BasePanel> previous_;
};

// Whether a close may go ahead with `front` the front panel (null: none is
// open). Spends the running handler's first close.
bool MayClose(const BasePanel* front);

// The manager has taken the panel off the stack; it is on its way out.
void Leaving(BasePanel* panel);
bool IsLeaving(const BasePanel* panel);

}  // namespace PanelCloseGuard
