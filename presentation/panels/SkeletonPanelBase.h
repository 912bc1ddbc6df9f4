#pragma once
// Stands in for the binding of a panel whose feature has not built it yet: the
// skeleton template ("Prefabs/Panels/PanelSkeleton") shows the panel's kind as
// its title, and its close button closes it. A feature replaces the template's
// behaviour with its own ...PanelBase (or hand-written panel) class.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct SkeletonPanelDetail {
    engine::Weak<engine::ui::Image> bg_Image;
    engine::Weak<engine::ui::Text> Title_Text;
    engine::Weak<engine::ui::Image> CloseButton_Image;
    engine::Weak<engine::ui::Button> CloseButton_Button;
};

class SkeletonPanelBase : public BoundPanel<SkeletonPanelBase, SkeletonPanelDetail> {
public:
    static const Table& Binding();

    void InitUI() override;
    virtual void OnCloseButton();
};
