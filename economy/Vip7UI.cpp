/*
 * Fills the pass window's texts and its three reward cells by node path, sends its purchase
 * request and closes it. The map button beside it opens the window through UIManager and removes
 * itself once it no longer applies. Both read InitGame::bVip7 and leave setting it to others.
 * RegisterVip7Windows ties both types to their registry names and gives DataManager the function
 * that picks the node a VIP reward shows over.
 */
#include "economy/Vip7UI.h"

#include <string>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/OpenWindows.h"
#include "core/StoreProducts.h"
#include "core/Util.h"
#include "core/platform/PurchaseFront.h"
#include "economy/RewardCell.h"
#include "engine/Engine.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/WindowWidgets.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/windows/UIManager.h"

namespace {

// Each pair is a reward type and its count, in cell order. OnStart runs over three cells, so a
// change of length here needs the same change there.
constexpr std::pair<int, int> kDayReward[] = {{10, 4}, {3, 500}, {2, 3000}};

// Without the animation service the label keeps the text it had.
void localise(const char* key, engine::Node* at) {
    auto* text = at ? at->getComponent<engine::ui::Text>() : nullptr;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->SetLanguageFont(key, text, "", false);
}

}  // namespace

void Vip7UI::OnStart() {
    action = this;
    engine::Node& root = node();
    localise("Vip7UITitle", root.find("Panel/Vip7UITitle"));
    localise("Vip7UIRemark", root.find("Panel/Vip7UIRemark"));
    localise(InitGame::bVip7 ? "Vip7UIActive" : "Vip7UIBuyBtn", root.find("Panel/BuyBtn/BuyBtnText"));
    if (engine::Node* price = root.find("Panel/Price"))
        if (auto* text = price->getComponent<engine::ui::Text>()) text->setText(StoreProducts::PriceText("VipPlayer"));
    for (int i = 0; i < 3; ++i) {
        // Nodes count from 1 and the array from 0: i = 0 fills Cell1 with type 10, count 4.
        const std::string cell = "Panel/Rewards/Cell" + std::to_string(i + 1);
        const auto [type, count] = kDayReward[i];
        ShowRewardCell(root.find(cell + "/IconBg/Icon"), root.find(cell + "/NumberBg/Number"), type, count);
    }
    WindowWidgets::OnClick(root.find("Panel/BuyBtn"), *this, &Vip7UI::ClickPayVip);
    WindowWidgets::OnClick(root.find("Panel/CloseBtn"), *this, &Vip7UI::CloseVip7);
}

void Vip7UI::ClickPayVip() {
    // One request at a time: a second tap while the store answers would ask to pay twice.
    if (InitGame::bVip7 || closing_ || waiting_) return;
    ++purchaseRequests;
    // The answer may come after the window is gone, so the callback holds a weak handle and checks
    // it.
    engine::Weak<Vip7UI> self(this);
    // A result of 0 leaves waiting_ false, so the button can be tapped again at once.
    waiting_ = PurchaseFront::Buy("VipPlayer", [self](int, PurchaseLedger::Ended) {
                   if (Vip7UI* window = self.get()) window->waiting_ = false;
               }) != 0;
}

void Vip7UI::CloseVip7() {
    if (closing_) return;
    // Never set back: from here ClickPayVip refuses as well.
    closing_ = true;
    CloseUI();
}

void Vip7BtnClick::start() {
    action = this;
    if (engine::ui::Button* button = node().getComponent<engine::ui::Button>())
        button->onClick.add([this] { ClickOpenVip(); });
}

void Vip7BtnClick::update(float /*dt*/) {
    // The destroy is only queued; the node lives until the end of this frame.
    if (InitGame::bVip7 || !InitGame::bEnios) engine().destroy(&node());
}

void Vip7BtnClick::ClickOpenVip() { UIManager::Instance().OpenUI(EnumUIType::Vip7UI); }

void RegisterVip7Windows() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    registry.add<Vip7UI>("Vip7UI");
    registry.add<Vip7BtnClick>("Vip7BtnClick");
    OpenWindows::Join([] { return bool(Vip7UI::action); });
    // The VIP reward shows over the last open of these windows, else over the map.
    DataManager::Vip7RewardAnchor = []() -> engine::Node* {
        // The first kind in the list that is open and has an object wins: with PlayUI and
        // ChinaShopUI both open, the reward shows over PlayUI.
        UIManager& windows = UIManager::Instance();
        for (EnumUIType kind : {EnumUIType::SignRewardUI, EnumUIType::PlayUI, EnumUIType::ChinaShopUI})
            if (windows.IsOpen(kind))
                if (engine::Node* w = windows.GetUIObject(kind)) return w;
        if (Vip7UI* w = Vip7UI::action.get()) return &w->node();
        return ChinaPay::MapUINode ? ChinaPay::MapUINode() : nullptr;
    };
}
