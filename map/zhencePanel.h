/*
 * Ties the panel's widgets and clicks to code. One struct holds weak handles to the bound
 * components, the base class joins it to a binding table and two click hooks, and the concrete
 * class adds its own setup. Both click hooks end in the same OnCloseButton.
 */
#pragma once
// The policy panel (kind zhencePanel): the privacy policy or the terms of
// service (DataManager::bzhengce), each a scroll view of its own text.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/panels/BoundPanel.h"

struct zhencePanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> xinxi1_Image;
    W<engine::ui::Image> Image_Image;
    W<engine::ui::ScrollRect> Select1ScrollView1_ScrollRect;
    W<engine::ui::Image> Select1ScrollView1_Image;
    W<engine::ui::Text> Content1_Text;
    W<engine::ui::ScrollRect> Select1ScrollView2_ScrollRect;
    W<engine::ui::Image> Select1ScrollView2_Image;
    W<engine::ui::Text> Content2_Text;
    W<engine::ui::Text> title_Text;
    W<Gradient> title_Gradient;
    W<engine::ui::Shadow> title_Shadow;
    W<engine::ui::ContentSizeFitter> title_ContentSizeFitter;
    W<engine::ui::Image> Language2_Image;
    W<engine::ui::Button> Language2_Button;
    W<engine::ui::Text> Text1_Text;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
};

// Naming itself as a template argument lets BoundPanel reach this class's static Binding() without
// a virtual call.
class zhencePanelBase : public BoundPanel<zhencePanelBase, zhencePanelDetail> {
public:
    static const Table& Binding();
    virtual void OnLanguage2() {}
    // zhencePanel does not override this, so a change to its body alters the confirm button too.
    virtual void OnCloseButton();
};

class zhencePanel : public zhencePanelBase {
public:
    // A weak handle does not keep the panel alive, so test it before use.
    static inline engine::Weak<zhencePanel> panel;
    void InitUI() override;
    // The confirm button closes like the close button.
    void OnLanguage2() override { OnCloseButton(); }
};
