#pragma once
// A generated binding with a widget record: `Self` (the ...PanelBase class)
// gives its table through a static `Binding()`, `Detail` is the record the
// table fills.
#include "presentation/panels/PanelBinding.h"
#include "presentation/panels/PanelBindingBase.h"

template <class Self, class Detail>
class BoundPanel : public PanelBindingBase {
public:
    using Table = PanelBinding<Self, Detail>;

    // The widgets, filled on the panel's first frame.
    Detail detail;

protected:
    void SetAllMemberValue() override { Self::Binding().apply(static_cast<Self&>(*this), detail); }
};
