#pragma once
// The generated binding of the out-of-shots offer (kind NowBuyBubbleUI): the
// title and remarks, the diamond button with its label and price, the advert
// button, the balance and the close button.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct NowBuyBubbleUIPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Text> BuyBubbleTtitle_Text;
    W<engine::ui::Image> Image_Image;
    W<engine::ui::Text> BuyBubbleRemark123_Text;
    W<engine::ui::Image> Image2_Image;
    W<engine::ui::Image> Icon1_Image;
    W<engine::ui::Image> mygold1_Image;
    W<engine::ui::Text> mygold_Text;
    W<engine::ui::Image> Down_Image;
    W<engine::ui::Image> DownIcon_Image;
    W<engine::ui::GridLayoutGroup> Grid_GridLayoutGroup;
    W<engine::ui::Button> PayBubble_Button;
    W<engine::ui::Image> PayBubble_Image;
    W<engine::ui::Image> PayBubbleIcon_Image;
    W<engine::ui::Text> GoldNumber1233_Text;
    W<engine::ui::Text> GoldNumberm_Text;
    W<engine::ui::Button> PayBubblead_Button;
    W<engine::ui::Image> PayBubblead_Image;
    W<engine::ui::Image> PayBubbleadIcon_Image;
    W<engine::ui::Text> BuyBubbleRemark_Text;
};

class NowBuyBubbleUIPanelBase : public BoundPanel<NowBuyBubbleUIPanelBase, NowBuyBubbleUIPanelDetail> {
public:
    static const Table& Binding();

    // Closes the top panel, which is this one when its button is pressed.
    virtual void OnCloseButton();
    virtual void OnPayBubble() {}
    virtual void OnPayBubblead() {}
};
