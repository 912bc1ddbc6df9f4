/*
 * Runs the confirmation window for one shop item, from the id left in DataManager to the purchase
 * and the return to the shop. OnStart builds the item, fills the labels and wires the buttons; the
 * plus and minus buttons then change iNumber, and showQuantity redraws the count and total from
 * it. Both ways out set the shop's tab flags in DataManager before CloseUI, so the shop to be
 * opened finds them ready. bPay blocks a second payment and closing_ a second close.
 */
#include "economy/BuyDaojuUI.h"

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameUI.h"
#include "map/MapUI.h"
#include "map/MapWidgets.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/windows/UIManager.h"

using namespace mapwidgets;

// Gives null when the path finds no node, so one missing label does not stop the rest from being
// filled.
engine::ui::Text* BuyDaojuUI::textAt(const char* path) const {
    engine::Node* n = node().find(path);
    return n ? n->getComponent<engine::ui::Text>() : nullptr;
}

void BuyDaojuUI::OnStart() {
    action = this;
    DataManager& data = DataManager::Instance();
    const std::string id = data.BuyDaojuID;
    item = ItemPurchase::Of(id, data.ChinaShopbGBBuy);
    // An unknown item counts as already paid: OnPayBubble returns at its first check, while the
    // window can still be closed.
    if (!item.known) bPay = true;
    engine::Node& root = node();
    const ConfigTable& table = data.dDataBuyDaojuList;
    const std::string* title = table.find(id, InitGame::bEnios ? "titleen" : "title");
    const std::string* remark = table.find(id, InitGame::bEnios ? "remarken" : "remark");
    SetText(textAt("Panel/DaojuTitle"), title ? *title : std::string());
    SetText(textAt("Panel/Remark"), remark ? *remark : std::string());
    SetLanguage("BuyDaojuUI1", textAt("Panel/Title"));
    SetLanguage("BuyDaojuUI2", textAt("Panel/xianshiText"));
    if (engine::Node* icon = root.find("Panel/Icon"))
        SetPicture(icon->getComponent<engine::ui::Image>(), "Img/SigninUI/signin_icon_" + std::to_string(item.iconID),
                   138, 114);
    SetText(textAt("Panel/Icon/SkillCount"), "x" + std::to_string(item.number));
    // A booster for 24 hours: the badge tells it, not the count.
    const bool timed = item.iconID >= 4 && item.iconID <= 9 && item.number == 100;
    // Icon 4 with number 100 shows the badge alone; icon 4 with number 3 shows "x3", and icon 10
    // with number 100 shows "x100".
    Show(root.find("Panel/Icon/SkillCount"), !timed);
    Show(root.find("Panel/xianshiImg"), timed);
    Show(root.find("Panel/xianshiText"), timed);
    if (InitGame::bEnios)
        if (engine::Node* badge = root.find("Panel/xianshiImg"))
            if (auto* image = badge->getComponent<engine::ui::Image>()) image->setSprite(EnSp);
    // The template's own currency pictures stay for an item not sold for coins; a coin item
    // changes both the price icon and the balance icon.
    if (item.coins)
        for (const char* path : {"Panel/PayBtn/typeicon1", "Panel/Down/typeicon"})
            if (engine::Node* n = root.find(path))
                if (auto* image = n->getComponent<engine::ui::Image>()) image->setSprite(GbIconImg);
    SetText(textAt("Panel/Down/GoldText"), std::to_string(item.Balance()));
    showQuantity();
    const std::pair<const char*, void (BuyDaojuUI::*)()> buttons[] = {{"Panel/CloseBtn", &BuyDaojuUI::CloseBtn},
                                                                     {"Panel/PayBtn", &BuyDaojuUI::OnPayBubble},
                                                                     {"Panel/Add", &BuyDaojuUI::ClickAdd},
                                                                     {"Panel/Cut", &BuyDaojuUI::ClickCut}};
    // The handler is copied into each closure, so a click does not depend on the loop variable or
    // on the table, which are gone once OnStart returns.
    for (const auto& [path, handler] : buttons)
        if (engine::Node* n = root.find(path))
            if (auto* b = n->getComponent<engine::ui::Button>()) b->onClick.add([this, h = handler] { (this->*h)(); });
}

// The slot is cleared only while it still points here, so a newer window that has taken it stays
// registered.
void BuyDaojuUI::OnRelease() {
    BaseUI::OnRelease();
    if (action.get() == this) action = nullptr;
}

void BuyDaojuUI::showQuantity() {
    SetText(textAt("Panel/Number"), std::to_string(iNumber));
    // The button shows the total, not the unit price: price 30 with iNumber 3 gives 90.
    SetText(textAt("Panel/PayBtn/GoldNumber"), std::to_string(item.price * iNumber));
}

void BuyDaojuUI::ClickAdd() {
    // Tests the next count before taking it. With price 30 and balance 100 the count stops at 3,
    // since 4 would cost 120. The starting count of 1 is not tested here, so OnPayBubble checks
    // the balance again.
    if (item.price * (iNumber + 1) > item.Balance()) return;
    ++iNumber;
    showQuantity();
}

void BuyDaojuUI::ClickCut() {
    if (iNumber <= 1) return;
    --iNumber;
    showQuantity();
}

void BuyDaojuUI::OnPayBubble() {
    if (bPay || closing_ || item.Bought() || item.price <= 0) return;
    // Too little balance for a coin item leaves the window open and does nothing; for a diamond
    // item it leads to the shop's diamond tab.
    if (item.Balance() < item.price * iNumber) {
        if (item.coins) return;
        // The older shop opens on its diamond tab.
        DataManager& data = DataManager::Instance();
        data.ChinaShopOpendaoju = false;
        data.ChinaShopOpenZuanshi = true;
        closing_ = true;
        UIManager::Instance().OtherOpenUI = EnumUIType::ChinaShopUI;
        CloseUI(false, true, false);
        return;
    }
    // Set before Buy, so another press cannot start a second purchase while this one is being
    // handled or the window is closing.
    bPay = true;
    // A missing granter raises an exception, so it cannot pass for a delivered reward. The reward
    // is anchored to the map if that is open, else to the level, else to nothing.
    const bool kept = item.Buy(iNumber, [this](int count) {
        ChinaPay* granter = ChinaPay::action.get();
        if (!granter) throw std::runtime_error("no reward granter");
        engine::Node* anchor = nullptr;
        if (MapUI* map = MapUI::action.get()) anchor = &map->node();
        else if (GameUI* level = GameUI::action.get()) anchor = &level->node();
        granter->addRewardAll(item.iconID, count, anchor, true, "buy", "daoju");
    });
    if (!kept) engine::Log::error("BuyDaojuUI: the purchase of item ", item.id, " was not kept");
    // The shop comes back whether or not the purchase was kept; a failure shows only in the log.
    backToShop();
}

void BuyDaojuUI::CloseBtn() {
    engine::Node* close = node().find("Panel/CloseBtn");
    BaseUIAnimation::ClickThen(*this, close, [this] { backToShop(); });
}

void BuyDaojuUI::backToShop() {
    // Each caller may arrive after the window has begun to close; only the first sets the flags
    // and calls CloseUI.
    if (closing_) return;
    closing_ = true;
    DataManager& data = DataManager::Instance();
    UIManager::Instance().OtherOpenUI = EnumUIType::ChinaShopUI;
    data.ChinaShopOpendaoju = true;
    data.ChinaShopOpenZuanshi = false;
    data.ChinaShopOpen = false;
    CloseUI(false, true, false);
}
