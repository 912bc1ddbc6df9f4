/*
 * Pairs a record of weak widget handles with a panel base whose handlers do nothing until a
 * derived class overrides them. Binding() gives the table that says which widget goes into which
 * field. The handles do not keep their widgets alive, so code that uses one has to check get()
 * first.
 */
#pragma once
// The generated binding of the title scene's agreement panel (kind
// StartTipPanel): two agreement texts in scroll views, two tick boxes with
// their marks and links, and the confirm button.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

// A field's name joins a node's name and the component taken from it, so one node can fill several
// fields, as with okokbtn_Button and okokbtn_Image.
struct StartTipPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Text> ltite_Text;
    W<engine::ui::Shadow> ltite_Shadow;
    W<engine::ui::ContentSizeFitter> ltite_ContentSizeFitter;
    // Bound for both agreement views; they end up naming the second one.
    W<engine::ui::Image> Image_Image;
    W<engine::ui::Text> Content_Text;
    W<engine::ui::Shadow> Content_Shadow;
    W<engine::ui::ContentSizeFitter> Content_ContentSizeFitter;
    W<engine::ui::Mask> Viewport_Mask;
    W<engine::ui::Image> Viewport_Image;
    // The views have fields of their own from here: this pair belongs to the first view, the next
    // pair to the second.
    W<engine::ui::ScrollRect> Select1ScrollView1_ScrollRect;
    W<engine::ui::Image> Select1ScrollView1_Image;
    W<engine::ui::ScrollRect> Select1ScrollView_ScrollRect;
    W<engine::ui::Image> Select1ScrollView_Image;
    W<engine::ui::Text> imok1_Text;
    W<engine::ui::Shadow> imok1_Shadow;
    W<engine::ui::ContentSizeFitter> imok1_ContentSizeFitter;
    W<engine::ui::Text> imok2_Text;
    W<engine::ui::Shadow> imok2_Shadow;
    W<engine::ui::ContentSizeFitter> imok2_ContentSizeFitter;
    // This mark lies under S_btn1, but it is OnS_btn001 that switches it in StartTipPanel.
    W<engine::ui::Image> btn1img_Image;
    W<engine::ui::Button> S_btn1_Button;
    W<engine::ui::Image> S_btn1_Image;
    W<engine::ui::Image> btn2img_Image;
    W<engine::ui::Button> S_btn2_Button;
    W<engine::ui::Image> S_btn2_Image;
    W<engine::ui::Button> S_btn001_Button;
    W<engine::ui::Image> S_btn001_Image;
    W<engine::ui::Button> S_btn002_Button;
    W<engine::ui::Image> S_btn002_Image;
    W<engine::ui::Text> okbtn_Text;
    W<engine::ui::Shadow> okbtn_Shadow;
    W<engine::ui::ContentSizeFitter> okbtn_ContentSizeFitter;
    W<engine::ui::Button> okokbtn_Button;
    W<engine::ui::Image> okokbtn_Image;
};

class StartTipPanelBase : public BoundPanel<StartTipPanelBase, StartTipPanelDetail> {
public:
    // Static, so the catalog can read the outline without making a panel.
    static const Table& Binding();

    virtual void OnS_btn1() {}
    virtual void OnS_btn2() {}
    virtual void Onokokbtn() {}
    virtual void OnS_btn001() {}
    virtual void OnS_btn002() {}
};
