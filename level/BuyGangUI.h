#pragma once
// The older window that sells a bucket booster in a level (kind BuyGangUI,
// 67). It shows the booster of the bucket tapped as the panel does, with a
// money price in the domestic edition; the store's fulfilment of the
// purchase fills the bucket, so the window has no purchase action of its own.
// A press outside it closes it. `Util::GetNowOpenUI` reads `action`.
#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "level/BuyGangUIPanel.h"
#include "presentation/windows/BaseUI.h"

namespace engine::ui {
class Text;
}

class BuyGangUI : public BaseUI {
public:
    static inline engine::Weak<BuyGangUI> action;

    int iGangType = 1;   // the booster type 1 to 4 on sale
    int iGangprice = 0;  // diamonds
    std::array<engine::Sprite, 4> LGangSprite = BuyGangUIPanel::GangIcons();
    std::array<engine::Sprite, 4> LGangSprite2 = BuyGangUIPanel::GangBuckets();

    // The money price of a booster type in the pay table's column of this
    // edition, as the store shows it; empty (with a logged error) when missing.
    static std::string MoneyPriceOf(int type);

    EnumUIType GetUIType() const override { return EnumUIType::BuyGangUI; }
    void OnStart() override;
    void OnRelease() override;
    void update(float deltaTime) override;

    // The close button (after its click animation) and the manager's close.
    void CloseLoseUI();
    void CloseLoseUI(bool bDouble);
    // The pay button's text becomes the claim text.
    void ChangeText();

private:
    engine::ui::Text* textAt(const char* path) const;
    engine::Routine CloseAfterPress(bool bDouble);
    void closeOnce(bool bDouble);
    bool closing_ = false;
};
