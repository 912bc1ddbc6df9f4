#pragma once
// The bucket booster purchase (panel kind BuyGangUI): fills the bucket the
// player tapped at once for diamonds. The bucket's touch handler has stored the
// bucket (BubbleSpawner::buyskillGang) and its index (GameUI::iGangType).
// With too few diamonds the pay button opens the shop's diamond tab above the
// panel, which stays and shows the new balance when it is on top again.
#include <array>

#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct BuyGangUIPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Button> PayGangBtn_Button;
    W<engine::ui::Text> Btntext_Text;
    W<engine::ui::Text> BuyGangTitle_Text;
    W<engine::ui::Text> BuyGangRemark_Text;
    W<engine::ui::Image> GamgIcon1_Image;
    W<engine::ui::Image> GamgIcon2_Image;
    W<engine::ui::Text> GoldText_Text;
    W<engine::ui::Text> moneytext_Text;
};

class BuyGangUIPanelBase : public BoundPanel<BuyGangUIPanelBase, BuyGangUIPanelDetail> {
public:
    static const Table& Binding();

    virtual void OnCloseButton();
    virtual void OnPayGangBtn() {}
};

class BuyGangUIPanel : public BuyGangUIPanelBase {
public:
    // Set while the panel is open.
    static inline engine::Weak<BuyGangUIPanel> panel;

    int iGangType = 1;    // the booster type 1 to 4 on sale
    int iGangprice = 0;   // diamonds; 0 or less: nothing is sold
    // The two pictures of each booster type (type - 1 as the index): its
    // element's icon and its bucket. The older window shows the same.
    static std::array<engine::Sprite, 4> GangIcons();
    static std::array<engine::Sprite, 4> GangBuckets();
    std::array<engine::Sprite, 4> LGangSprite = GangIcons();
    std::array<engine::Sprite, 4> LGangSprite2 = GangBuckets();

    // The price of a booster type from the configuration ("SystemConfig",
    // "Gang" + n); 0 with a logged error when it is missing, not a number, or
    // 0 or less.
    static int PriceOf(int type);

    void InitUI() override;
    void OnPayGangBtn() override;
    void OnCloseButton() override;
    // Under the shop it stays where it is; back on top it shows the new balance.
    void OnPauseBase() override {}
    void OnResumeBase() override;
    void LoadGold();
    void LoadGangType();

private:
    bool closing_ = false;  // a purchase went through: the panel is on its way out
};
