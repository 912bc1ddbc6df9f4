#pragma once
// The fail banner (kind TipFail): stands for a second once the out-of-shots
// offer closed unbought, slides out, and its exit opens the fail panel.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/panels/BoundPanel.h"

struct TipFailPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> goal_img1_Image;
    W<engine::ui::Text> TipFailUITitle_Text;
    W<Gradient> TipFailUITitle_Gradient;
    W<engine::ui::Shadow> TipFailUITitle_Shadow;
    W<engine::ui::ContentSizeFitter> TipFailUITitle_ContentSizeFitter;
    W<engine::ui::Image> bg_Image;
};

class TipFailPanelBase : public BoundPanel<TipFailPanelBase, TipFailPanelDetail> {
public:
    static const Table& Binding();
};

class TipFailPanel : public TipFailPanelBase {
public:
    static constexpr double kShowSeconds = 1.0;
    static inline engine::Weak<TipFailPanel> panel;

    void InitUI() override;
    void OnExit() override;

private:
    engine::Routine CloseAfterShow();
};
