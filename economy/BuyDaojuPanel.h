#pragma once
// The two small panels over the shop's items tab: the purchase confirmation of
// one item offer (kind BuyDaoju), bought once per list for coins or diamonds,
// and the paid refresh of the whole list for 25 diamonds (kind okbuyPanel).
//
// The item row has stored the offer in DataManager (BuyDaojuID and
// ChinaShopbGBBuy). A purchase writes its record, pays and grants in one store
// commit, in that order; a second tap does nothing.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

// One offer of the item list as the item table gives it, and its purchase;
// the confirmation panel and the older confirmation window buy through here.
struct ItemPurchase {
    int id = 0;
    int iconID = 0;      // reward type
    int textSuffix = 0;  // "itype"
    int price = 0;       // of one, in the paying currency
    int number = 0;      // granted for one
    bool coins = false;
    bool known = false;  // the table has the row

    static ItemPurchase Of(const std::string& id, bool coins);
    int Balance() const;
    bool Bought() const;
    // The record, the open shop's redraw (or a new list past ten records), the
    // payment of `quantity` offers and `grant` (the count to grant): one
    // commit, in that order. False (nothing kept) when any step fails.
    bool Buy(int quantity, const std::function<void(int count)>& grant) const;
};

// Both panels' children (the refresh panel leaves the item's unused).
struct BuyDaojuPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Text> BuyBubbleTtitle_Text;
    W<engine::ui::Image> Icon_Image;
    W<engine::ui::Text> SkillCount_Text;
    W<engine::ui::Button> PayBubble_Button;
    W<engine::ui::Text> GoldNumber_Text;
    W<engine::ui::Image> typeicon1_Image;
    W<engine::ui::Image> bag_icon_timelimit_Image;
    W<engine::ui::Text> bag_icon_timelimitRemark_Text;
    W<engine::ui::Text> DaojuRemark_Text;
    W<engine::ui::Image> typeicon_Image;
    W<engine::ui::Text> GoldText_Text;
    W<engine::ui::Text> Daojutitle_Text;
};
using okbuyPanelDetail = BuyDaojuPanelDetail;

class BuyDaojuPanelBase : public BoundPanel<BuyDaojuPanelBase, BuyDaojuPanelDetail> {
public:
    static const Table& Binding();
    virtual void OnCloseButton() {}
    virtual void OnPayBubble() {}
};

class BuyDaojuPanel : public BuyDaojuPanelBase {
public:
    static inline engine::Weak<BuyDaojuPanel> panel;

    std::string iType;  // the item id
    int iconID = 0;     // reward type
    int money = 0;
    int BuyMoney = 0;
    int number = 0;
    int iMyGold = 0;
    int iNumber = 1;
    bool ChinaShopbGBBuy = false;
    engine::Sprite GbIconImg = engine::Sprite::file("Img/kit/icon_coin");
    bool bPay = false;

    void InitUI() override;
    void LoadGold();
    void LoadDaoju();
    void OnPayBubble() override;
    void OnCloseButton() override;

private:
    void grant();
    bool closing_ = false;
};

class okbuyPanelBase : public BoundPanel<okbuyPanelBase, okbuyPanelDetail> {
public:
    static const Table& Binding();
    virtual void OnCloseButton() {}
    virtual void OnPayBubble() {}
};

class okbuyPanel : public okbuyPanelBase {
public:
    static inline engine::Weak<okbuyPanel> panel;

    bool pay = false;  // closing leads to the diamond tab
    bool buy = false;  // closing carries out the refresh

    void InitUI() override;
    void OnPayBubble() override;
    void OnCloseButton() override;
    void OnExit() override;

private:
    bool closing_ = false;
};
