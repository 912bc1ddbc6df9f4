#pragma once
// The rows of the shop's three tabs, one behaviour on each row's template:
// a gift pack (ShopLibao), an item offer (ShopDaoju) and a diamond pack
// (ChinaPaySon). Each finds its children when it wakes; a missing child is
// skipped. The real-money rows only ask the purchase front for their product.
#include <array>
#include <vector>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
class Text;
class GridLayoutGroup;
}  // namespace engine::ui

// The price label of a real-money row: the store's price for the product when
// the store gave one, else "ChinaShopUI4" with the pay table's price.
std::string ShopPriceText(std::string_view payKey);

class ShopLibao : public engine::Component {
public:
    int iLibaoIndex = 1;
    engine::Weak<engine::ui::Image> icon, left;
    engine::Weak<engine::ui::GridLayoutGroup> father;
    // One content cell (a picture with its count in "Text"), copied for each.
    static constexpr std::string_view kCellTemplate = "Prefabs/Shop/ShopLibaoIcon";
    engine::Weak<engine::ui::Text> MoneyText;
    // The cells shown, in order (made by SetIndex).
    std::vector<engine::Weak<engine::Node>> cells;

    void awake() override;
    void SetIndex(int index);
    void ClickLb();
    // The store request under way (0: none); fulfilment's refresh clears it.
    int request = 0;
    void ResetAsking() { request = 0; }
    static std::array<engine::Sprite, 3> SpArr();
    static std::array<engine::Sprite, 3> LbSp();
};

class ShopDaoju : public engine::Component {
public:
    int iType = 0;  // the item id
    bool bGBBuy = false;
    int price = 0;
    engine::Weak<engine::ui::Image> IconObj, TypeImage;
    engine::Weak<engine::ui::Text> NumberText, moneyText, oldmoneyText, ChinaShopUI11;
    engine::Weak<engine::Node> sale2Obj, MaskObj;
    engine::Sprite GbImage = engine::Sprite::file("Img/kit/icon_coin");

    void awake() override;
    void start() override;
    void SetType(int id);
    void ClickBuy();
};

class ChinaPaySon : public engine::Component {
public:
    int indexiap = 0;
    std::string key;
    engine::Weak<engine::ui::Image> PayIcon;
    engine::Weak<engine::Node> LeftImg, zs;
    engine::Weak<engine::ui::Text> BuyDoubleText, Money1, Money2, Money3, Money4;

    void awake() override;
    void InitPay(int index);
    void ClickPay();
    // The store request under way (0: none); fulfilment's redraw clears it.
    int request = 0;
};
