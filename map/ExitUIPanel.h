#pragma once
// The quit confirmation (kind ExitUI), opened by the map's back key and the
// corner menu. Quit asks the application to quit, and once more when the panel
// has gone (a second request changes nothing); continue just closes it.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct ExitUIPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Text> QuitUITitle_Text;
    W<engine::ui::Text> QuitUIRemark_Text;
    W<engine::ui::Image> Button1_Image;
    W<engine::ui::Button> Button1_Button;
    W<engine::ui::Text> QuitUIQuitbtn_Text;
    W<engine::ui::Image> Button2_Image;
    W<engine::ui::Button> Button2_Button;
    W<engine::ui::Text> QuitUIContinuebtn_Text;
};

class ExitUIPanelBase : public BoundPanel<ExitUIPanelBase, ExitUIPanelDetail> {
public:
    static const Table& Binding();
    virtual void OnButton1() {}
    virtual void OnButton2() {}
};

class ExitUIPanel : public ExitUIPanelBase {
public:
    static inline engine::Weak<ExitUIPanel> panel;
    bool bexitExit = false;  // the player chose to quit

    void InitUI() override;
    void OnButton1() override;
    void OnButton2() override;
    void OnExit() override;

private:
    bool closing_ = false;
};
