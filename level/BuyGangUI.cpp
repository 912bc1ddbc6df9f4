/*
 * Shows the booster for the tapped bucket and closes once, whichever way the close is asked for.
 * OnStart settles the type first, since sprites, remark and both prices depend on it, and then
 * switches the widgets over for the domestic edition. The close button and a press outside each
 * wait for an animation time before they reach closeOnce, where closing_ lets the first one
 * through. The static `action` points at the window from OnStart until OnRelease.
 */
#include "level/BuyGangUI.h"

#include <string>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/BuyGangUIPanel.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "presentation/BaseUIAnimation.h"

namespace {

void language(std::string_view key, engine::ui::Text* text) {
    // Either the service or the widget may be absent; the template's text then stays.
    if (BaseUIAnimation* service = BaseUIAnimation::action.get(); service && text)
        service->SetLanguageFont(key, text, "", false, false);
}

void show(engine::Node& root, const char* path, bool on) {
    if (engine::Node* n = root.find(path)) n->setActive(on);
}

}  // namespace

std::string BuyGangUI::MoneyPriceOf(int type) {
    const std::string row = "BuyGang" + std::to_string(type);
    // bEnios counts only when bChinaIos is set; without that the column is "iMoney" whatever
    // bEnios says. Type 2 reads row "BuyGang2".
    const char* column = DataManager::bChinaIos ? (InitGame::bEnios ? "iMoneyiosen" : "iMoneyios") : "iMoney";
    const std::string* cell = DataManager::Instance().dDataChinaPay.find(row, column);
    if (!cell || cell->empty()) {
        engine::Log::error("BuyGangUI: no money price for ", row, " in ", column);
        // An empty result tells OnStart to hide the money text.
        return {};
    }
    return *cell;
}

engine::ui::Text* BuyGangUI::textAt(const char* path) const {
    engine::Node* n = node().find(path);
    return n ? n->getComponent<engine::ui::Text>() : nullptr;
}

void BuyGangUI::OnStart() {
    action = this;
    const GameUI* ui = GameUI::action.get();
    iGangType = MuTong::GangType(ui ? ui->iGangType : 1);
    // A bucket without a booster gives type 0, which would wrap the index below to a huge value.
    // Falling back to 1 keeps the index within 0 to 3.
    if (iGangType == 0) iGangType = 1;
    const auto i = static_cast<std::size_t>(iGangType - 1);
    engine::Node& root = node();
    if (engine::Node* icon = root.find("Panel/GangIcon"))
        if (auto* image = icon->getComponent<engine::ui::Image>()) image->setSprite(LGangSprite[i]);
    if (engine::Node* icon = root.find("Panel/GangIcon2"))
        if (auto* image = icon->getComponent<engine::ui::Image>()) image->setSprite(LGangSprite2[i]);
    language("BuyGangRemark" + std::to_string(iGangType), textAt("Panel/BuyGangRemark"));
    language("BuyGangTitle", textAt("Panel/Title"));
    // Outside a level the price stays 0, and a price of 0 is shown as "-".
    iGangprice = ui ? BuyGangUIPanel::PriceOf(iGangType) : 0;
    if (engine::ui::Text* price = textAt("Panel/CenterPrice/GoldNumber"))
        price->setText(iGangprice > 0 ? std::to_string(iGangprice) : std::string("-"));
    if (engine::ui::Text* gold = textAt("Panel/Down/GoldText"))
        gold->setText(std::to_string(DataManager::Instance().GetUserDataI("DB_GOLD")));
    // The domestic edition trades the diamond price and balance for a money price and a label on
    // the pay button.
    if (InitGame::bChinaVersion) {
        show(root, "Panel/_sanyuan", true);
        show(root, "Panel/Down", false);
        show(root, "Panel/CenterPrice", false);
        show(root, "Panel/PayBtn/ChinaMoneyText", true);
        language(InitGame::bEnios ? "BuyGangUI2" : "BuyGangBuyNow", textAt("Panel/PayBtn/ChinaMoneyText"));
        if (engine::ui::Text* money = textAt("Panel/_sanyuan")) {
            const std::string price = MoneyPriceOf(iGangType);
            if (price.empty()) {
                money->node().setActive(false);
            } else {
                // The language text has to be in place first, because it is read back to put the
                // price where its "A1" stands.
                language("BuyGangUI1", money);
                std::string s = money->text();
                if (const auto at = s.find("A1"); at != std::string::npos) s.replace(at, 2, price);
                money->setText(s);
            }
        }
    }
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        if (engine::Node* pay = root.find("Panel/PayBtn")) service->CreateButton(pay);
    if (engine::Node* close = root.find("Panel/CloseBtn"))
        if (auto* button = close->getComponent<engine::ui::Button>()) button->onClick.add([this] { CloseLoseUI(); });
}

void BuyGangUI::OnRelease() {
    BaseUI::OnRelease();
    // A newer window may have taken `action` over by now; its pointer must not be cleared.
    if (action.get() == this) action = nullptr;
}

void BuyGangUI::update(float deltaTime) {
    BaseUI::update(deltaTime);
    engine::InputSystem& input = engine::InputSystem::of(engine());
    if (!input.pointerPressedThisFrame() || closing_) return;
    engine::Node* hit = Util::TouchChecker(input.pointerPosition());
    // A press that hits nothing, or a node whose name lacks "BuyGangUI", starts the close.
    // closing_ is still false during the wait, so more presses can start more routines, and
    // closeOnce drops all but the first.
    if (!hit || hit->name().find("BuyGangUI") == std::string::npos) startRoutine(CloseAfterPress(false));
}

void BuyGangUI::CloseLoseUI() { CloseLoseUI(false); }

void BuyGangUI::CloseLoseUI(bool bDouble) {
    engine::Node* close = node().find("Panel/CloseBtn");
    // The flag is captured by value because the callback runs after this call may have returned.
    BaseUIAnimation::ClickThen(*this, close, [this, bDouble] { closeOnce(bDouble); });
}

engine::Routine BuyGangUI::CloseAfterPress(bool bDouble) {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    closeOnce(bDouble);
}

void BuyGangUI::closeOnce(bool bDouble) {
    if (closing_) return;
    // Set before CloseUI, so a repeated request made during the close returns at the test above.
    closing_ = true;
    CloseUI(bDouble, false, false);
}

void BuyGangUI::ChangeText() {
    // OnStart activates this label only when bChinaVersion is set.
    language("BuyGangClaimNow", textAt("Panel/PayBtn/ChinaMoneyText"));
}
