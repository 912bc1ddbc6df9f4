/*
 * Fills an offer window from the price tables and lets it run one purchase at a time. OnStart
 * reads both prices by the subclass's row, writes the texts and wires the buttons through weak
 * references, so a callback that comes after the window is gone does nothing. Two flags steer the
 * rest: pending_ holds back a second purchase until PurchaseEnded clears it, and closing_ stops
 * further paying and closing once the window is on its way out.
 */
#include "level/BubbleOfferWindow.h"

#include <string>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/platform/PurchaseFront.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"

std::string_view BubbleOfferWindow::MoneyColumn(const EditionFlags& flags) {
    // The order matters: with both flags set, bEnios wins.
    if (flags.bEnios) return "iMoneyiosen";
    if (flags.bChinaIos) return "iMoneyios";
    return "iMoney";
}

engine::ui::Text* BubbleOfferWindow::TextAt(std::string_view path) const {
    engine::Node* n = node().find(std::string(path));
    return n ? n->getComponent<engine::ui::Text>() : nullptr;
}

void BubbleOfferWindow::OnStart() {
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    engine::Node* pay = node().find(std::string(kPayPath));
    if (service && pay) service->CreateButton(pay);
    if (service) {
        service->SetLanguageFont("BuyBubbleTtitle", TextAt(kTitlePath), "", false);
        service->SetLanguageFont("BuyBubbleRemark", TextAt(kRemarkPath), "", false);
        service->SetLanguageFont("Pay", TextAt(kPayLabelPath), "", false);
    }
    DataManager& data = DataManager::Instance();
    iBubblePrice = data.dDataSystemConfig.getInt(PriceRow(), "V", 0);

    const std::string_view column = MoneyColumn(edition);
    const std::string* cell = data.dDataChinaPay.find(PriceRow(), column);
    // The cell must read as a number above zero, but its own text is what gets shown, so "6.00"
    // keeps its zeros.
    const std::optional<float> money = cell ? ConfigTable::ToFloat(*cell) : std::nullopt;
    if (!money || *money <= 0) {
        engine::Log::error("BubbleOfferWindow: ChinaPay ", PriceRow(), " has no ", column,
                           " price; the pay button is hidden");
        if (pay) pay->setActive(false);
    } else {
        moneyPrice = *cell;
        std::string text = service ? service->GetLanguage("NowBuyBubbleUIPay") : std::string("A1");
        // Only the first "A1" is replaced: "Buy for A1" with price 6 becomes "Buy for 6". Without
        // the service the text is the bare price.
        if (const std::size_t at = text.find("A1"); at != std::string::npos) text.replace(at, 2, moneyPrice);
        if (engine::ui::Text* price = TextAt(kPricePath)) price->setText(text);
    }

    const engine::Weak<BubbleOfferWindow> self = this;
    if (pay)
        if (auto* button = pay->getComponent<engine::ui::Button>()) button->onClick.add([self] {
                if (BubbleOfferWindow* w = self.get()) w->Pay();
            });
    if (engine::Node* close = node().find(std::string(kClosePath)))
        if (auto* button = close->getComponent<engine::ui::Button>()) button->onClick.add([self, close] {
                BubbleOfferWindow* w = self.get();
                // closing_ is tested at the press and again after the animation, because another
                // press or a fulfilled purchase can start the close in between.
                if (!w || w->closing_) return;
                BaseUIAnimation::ClickThen(*w, close, [self] {
                    BubbleOfferWindow* window = self.get();
                    if (!window || window->closing_) return;
                    // Set before the subclass's close runs, so callbacks still waiting find the
                    // window already closing.
                    window->closing_ = true;
                    window->CloseAfterPress();
                });
            });
}

void BubbleOfferWindow::ChangeText() {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("BuyBubbleClaimNow", TextAt(kPayLabelPath), "", false);
}

void BubbleOfferWindow::Pay() {
    if (pending_ || closing_) return;
    // Set before the call to Buy: if the end were reported inside that call, setting it afterwards
    // would leave the window pending for good.
    pending_ = true;
    // A failed or cancelled purchase lets the next press buy again; a
    // completed one ends the window through its fulfilment.
    const engine::Weak<BubbleOfferWindow> self = this;
    // The outcome is ignored here; every ending only clears the pending flag.
    PurchaseFront::Buy(PriceRow(), [self](int, PurchaseLedger::Ended) {
        if (BubbleOfferWindow* window = self.get()) window->PurchaseEnded();
    });
}
