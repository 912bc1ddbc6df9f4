#pragma once
// The partner video offer (kind OstrelAdShowPanel): its one button closes the
// offer and hands the partner video over to the native side.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct OstrelAdShowPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> Down_Image;
    W<engine::ui::Image> PayBubble_Image;
    W<engine::ui::Button> PayBubble_Button;
    W<engine::ui::Text> GoldNumber123_Text;
    W<engine::ui::Text> BuyBubbleRemark_Text;
    W<engine::ui::Button> CloseButton_Button;
};

class OstrelAdShowPanelBase : public BoundPanel<OstrelAdShowPanelBase, OstrelAdShowPanelDetail> {
public:
    static const Table& Binding();
    virtual void OnPayBubble() {}
    virtual void OnCloseButton();
};

class OstrelAdShowPanel : public OstrelAdShowPanelBase {
public:
    static inline engine::Weak<OstrelAdShowPanel> panel;
    void InitUI() override { panel = this; }
    void OnPayBubble() override;
};

