#pragma once
// The panel of the third store-offer kind. So far only what the return from
// the background reaches: the open panel's slot and its refresh routine, which
// waits 0.2 s; the offer's own issue builds the panel and what it refreshes.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/panels/BasePanel.h"

class GooglePlay3Panel : public BasePanel {
public:
    static inline engine::Weak<GooglePlay3Panel> panel;

    virtual engine::Routine resggg();
};
