#pragma once
// The rating prompt (kind RateUsUI): continue sends the player to the game's
// store page; either button then closes it and opens the level-start panel.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct RateUsPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> Icon_Image;
    W<engine::ui::Image> BuyBubbleTitleBg_Image;
    W<engine::ui::Text> QuitUITitle_Text;
    W<engine::ui::Text> QuitUIRemark_Text;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Image> ContinueBtn_Image;
    W<engine::ui::Button> ContinueBtn_Button;
    W<engine::ui::Text> QuitUIContinuebtn_Text;
};

class RateUsPanelBase : public BoundPanel<RateUsPanelBase, RateUsPanelDetail> {
public:
    static const Table& Binding();
    virtual void OnCloseButton() {}
    virtual void OnContinueBtn() {}
};

class RateUsPanel : public RateUsPanelBase {
public:
    static inline engine::Weak<RateUsPanel> panel;
    // Its texts in the language chosen.
    void InitUI() override;
    void OnCloseButton() override;
    void OnContinueBtn() override;
    void OnResumeBase() override {}

private:
    bool closing_ = false;
};

// What both rating prompts do on the way to the store: open the game's page,
// remember that the player went there and report the rating event.
void GoToStoreRating();
