#pragma once
// Two further level-start panel kinds of one shape (Play2, Play3): a body
// with a title, a count, a remark and a text, and a close button; Play2 also
// has an enter row with an icon and a button. Nothing in the game opens
// either kind and no text of theirs is filled in by code: the close button
// closes the front panel and the enter button does nothing.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct Play3PanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Image> BuyBubbleTitleBg_Image;
    W<engine::ui::Text> AdAwardTitle_Text;
    W<engine::ui::Text> Count_Text;
    W<engine::ui::Text> AdAwardRemark_Text;
    W<engine::ui::Text> Text_Text;
};

struct Play2PanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Image> BuyBubbleTitleBg_Image;
    W<engine::ui::Text> AdAwardTitle_Text;
    W<engine::ui::Text> Count_Text;
    W<engine::ui::Text> AdAwardRemark_Text;
    W<engine::ui::Text> Text_Text;
    W<engine::ui::Image> Down_bg_Image;
    W<engine::ui::Image> Icon_Image;
    W<engine::ui::Image> EnterBtn_Image;
    W<engine::ui::Button> EnterBtn_Button;
    W<engine::ui::Text> AdAwardUIOK_Text;
};

class Play2PanelBase : public BoundPanel<Play2PanelBase, Play2PanelDetail> {
public:
    static const Table& Binding();
    virtual void OnCloseButton();
    virtual void OnEnterBtn() {}
};

class Play3PanelBase : public BoundPanel<Play3PanelBase, Play3PanelDetail> {
public:
    static const Table& Binding();
    virtual void OnCloseButton();
};

class Play2Panel : public Play2PanelBase {
public:
    static inline engine::Weak<Play2Panel> panel;
    void InitUI() override { panel = this; }
};

class Play3Panel : public Play3PanelBase {
public:
    static inline engine::Weak<Play3Panel> panel;
    void InitUI() override { panel = this; }
};
