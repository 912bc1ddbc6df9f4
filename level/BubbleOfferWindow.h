#pragma once
// What the two older out-of-shots windows share: the title and remark, the
// diamond price of their row of "SystemConfig", the money price of the same
// row of "ChinaPay" in the edition's column, and a pay button that asks the
// store for their product. One purchase a press, none while one is pending.
// A price that cannot be read hides the pay button, with a logged error.
#include <string>
#include <string_view>

#include "core/Edition.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "presentation/windows/BaseUI.h"

namespace engine::ui {
class Text;
}

class BubbleOfferWindow : public BaseUI {
public:
    // Where the templates keep the widgets.
    static constexpr std::string_view kTitlePath = "Panel/Title";
    static constexpr std::string_view kRemarkPath = "Panel/Remark";
    static constexpr std::string_view kPricePath = "Panel/Price";
    static constexpr std::string_view kPayPath = "Panel/PayBtn";
    static constexpr std::string_view kPayLabelPath = "Panel/PayBtn/PayText";
    static constexpr std::string_view kClosePath = "Panel/CloseBtn";

    // The diamond price of the row (0 when it has none).
    int iBubblePrice = 0;
    // The money price as shown ("" when the table has none).
    std::string moneyPrice;
    // The build whose price column applies (tests try the others).
    EditionFlags edition = kEdition;

    // The pay table's column of this edition's money prices.
    static std::string_view MoneyColumn(const EditionFlags& flags);

    void OnStart() override;
    // Sets the pay button's label to "claim now".
    void ChangeText();
    // The purchase is over (fulfilled, failed or cancelled): the next press may buy again.
    void PurchaseEnded() { pending_ = false; }
    bool PurchasePending() const { return pending_; }

protected:
    virtual std::string_view PriceRow() const = 0;
    virtual std::string_view Product() const = 0;
    // The close button's press, after the press animation.
    virtual void CloseAfterPress() = 0;

    engine::ui::Text* TextAt(std::string_view path) const;
    bool closing_ = false;

private:
    void Pay();
    bool pending_ = false;
};
