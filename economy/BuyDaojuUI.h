#pragma once
// The older item confirmation (window kind BuyDaojuUI, 11), twin of the
// confirmation panel for the older shop window: the item's names come from the
// item table ("title" and "remark", "titleen" and "remarken" in the English
// edition), a 24-hour booster shows its time-limit badge instead of its count,
// the player may buy several at once within the balance, and after a purchase
// or the close button the older shop opens again on its items tab.
// `Util::GetNowOpenUI` reads `action`.
#include <string>

#include "economy/BuyDaojuPanel.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "presentation/windows/BaseUI.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

class BuyDaojuUI : public BaseUI {
public:
    static inline engine::Weak<BuyDaojuUI> action;

    ItemPurchase item;
    int iNumber = 1;  // offers bought at once
    bool bPay = false;
    engine::Sprite EnSp = engine::Sprite::file("Img/game/bag_icon_timelimit_en");
    engine::Sprite GbIconImg = engine::Sprite::file("Img/kit/icon_coin");

    EnumUIType GetUIType() const override { return EnumUIType::BuyDaojuUI; }
    void OnStart() override;
    void OnRelease() override;

    void ClickAdd();
    void ClickCut();
    void OnPayBubble();
    void CloseBtn();

private:
    engine::ui::Text* textAt(const char* path) const;
    void showQuantity();
    void backToShop();
    bool closing_ = false;
};
