/*
 * Runs the item purchase confirmation and the paid refresh of the item list. The confirmation
 * reads the chosen offer from DataManager when it opens, and on a tap checks the balance again and
 * buys through ItemPurchase::Buy, which does record, payment and grant in one store commit. The
 * refresh panel only notes the decision on a tap and acts on it in OnExit, when it has closed. In
 * both, closing_ lets the panel close once, and a use is logged only if the commit was kept.
 */
#include "economy/BuyDaojuPanel.h"

#include <stdexcept>

#include "core/ChinaPay.h"
#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/PayManager.h"
#include "core/platform/aliyunlog.h"
#include "core/sound/SoundController.h"
#include "economy/ChinaShopPanel.h"
#include "economy/ItemOffers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/GameUI.h"
#include "map/MapUI.h"
#include "map/MapWidgets.h"
#include "modes/event/FuBenManager.h"
#include "presentation/panels/UI.h"

using namespace mapwidgets;

namespace {

DataManager& data() { return DataManager::Instance(); }

// The two panels share their children, so their bindings read alike.
template <class Base>
const typename Base::Table& ItemPanelBinding() {
    using D = BuyDaojuPanelDetail;
    using T = typename Base::Table;
    // Built on the first call, once for each panel base. The handlers are pointers to virtual
    // methods, so a tap reaches the override in the derived panel.
    static const T table{
        T::widget("bg/BuyBubbleTtitle", &D::BuyBubbleTtitle_Text),
        T::widget("bg/number/Icon", &D::Icon_Image),
        T::widget("bg/number/Icon/SkillCount", &D::SkillCount_Text),
        T::widget("bg/number/PayBubble/GoldNumber", &D::GoldNumber_Text),
        T::widget("bg/number/PayBubble/typeicon1", &D::typeicon1_Image),
        T::widget("bg/number/bag_icon_timelimit", &D::bag_icon_timelimit_Image),
        T::widget("bg/number/bag_icon_timelimitRemark", &D::bag_icon_timelimitRemark_Text),
        T::widget("bg/DaojuRemark", &D::DaojuRemark_Text),
        T::widget("bg/down/typeicon", &D::typeicon_Image),
        T::widget("bg/down/GoldText", &D::GoldText_Text),
        T::widget("bg/Image/Daojutitle", &D::Daojutitle_Text),
        T::button("bg/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &Base::OnCloseButton),
        T::button("bg/number/PayBubble", &D::PayBubble_Button, NewBtnType::NONE, &Base::OnPayBubble),
    };
    return table;
}

int Column(const std::string& id, std::string_view column) {
    return data().dDataBuyDaojuList.getInt(id, column, 0);
}

}  // namespace

// An unknown id gives zeros in the table fields and known == false; an empty id does so without an
// error line. Callers must check known or the price before they sell.
ItemPurchase ItemPurchase::Of(const std::string& id, bool coins) {
    ItemPurchase p;
    p.known = data().dDataBuyDaojuList.contains(id);
    if (!p.known && !id.empty()) engine::Log::error("ItemPurchase: no item \"", id, "\" in BuyDaojuList");
    p.id = ConfigTable::ToInt(id).value_or(0);
    p.iconID = Column(id, "iconID");
    p.textSuffix = Column(id, "itype");
    p.number = Column(id, "number");
    p.coins = coins;
    p.price = Column(id, coins ? "gold" : "money");
    return p;
}

// coins selects both this balance key and the price column in Of, so price and balance are in the
// same currency.
int ItemPurchase::Balance() const { return data().GetUserDataI(coins ? "DB_GB" : "DB_GOLD"); }

bool ItemPurchase::Bought() const { return ItemOffers::Recorded(id); }

bool ItemPurchase::Buy(int quantity, const std::function<void(int count)>& grant) const {
    // At a price of 30 and a number of 2, a quantity of 3 costs 90 and grants 6.
    const int total = price * quantity;
    return engine::Engine::get().prefs().group([&] {
        // Recorded before the shop redraws or the list is checked for renewal, so both already see
        // this offer as bought.
        ItemOffers::Record(id);
        if (ChinaShopPanel* shop = ChinaShopPanel::panel.get()) shop->buyResUI();
        else ItemOffers::AfterPurchase(engine::Random::shared());
        if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_coin", false, 300);
        PayManager* wallet = PayManager::action.get();
        // Thrown inside the group so that the record written above is not kept without a payment.
        // A grant that throws undoes the payment the same way.
        if (!wallet) throw std::runtime_error("no wallet");
        if (coins) wallet->UseGB(total);
        else wallet->BuyDaoju(total);
        grant(number * quantity);
    });
}

const BuyDaojuPanelBase::Table& BuyDaojuPanelBase::Binding() { return ItemPanelBinding<BuyDaojuPanelBase>(); }
const okbuyPanelBase::Table& okbuyPanelBase::Binding() { return ItemPanelBinding<okbuyPanelBase>(); }

// ---------------------------------------------------------------- confirmation

void BuyDaojuPanel::InitUI() {
    panel = this;
    // Must run before LoadDaoju, which uses the currency flag set here to pick the price column
    // and the icons.
    LoadGold();
    LoadDaoju();
    SetLanguage("BuyDaojuUI1", detail.BuyBubbleTtitle_Text.get());
    SetLanguage("BuyDaojuUI2", detail.bag_icon_timelimitRemark_Text.get());
}

void BuyDaojuPanel::LoadGold() {
    ChinaShopbGBBuy = data().ChinaShopbGBBuy;
    iMyGold = data().GetUserDataI(ChinaShopbGBBuy ? "DB_GB" : "DB_GOLD");
    SetText(detail.GoldText_Text.get(), std::to_string(iMyGold));
}

void BuyDaojuPanel::LoadDaoju() {
    iType = data().BuyDaojuID;
    const ItemPurchase item = ItemPurchase::Of(iType, ChinaShopbGBBuy);
    // Nothing to sell: the pay button stays dead.
    if (!item.known) bPay = true;
    iconID = item.iconID;
    money = item.price;
    number = item.number;
    iMyGold = item.Balance();
    // Only a coin offer swaps the two currency icons; for diamonds the images keep the sprite they
    // came with.
    if (ChinaShopbGBBuy)
        for (engine::ui::Image* i : {detail.typeicon1_Image.get(), detail.typeicon_Image.get()})
            if (i) i->setSprite(GbIconImg);
    const std::string t = std::to_string(item.textSuffix);
    SetLanguage("ShopDaojuInfo" + t, detail.Daojutitle_Text.get());
    SetLanguage("ShopDaojuInfo" + t + "_1", detail.DaojuRemark_Text.get());
    SetPicture(detail.Icon_Image.get(), "Img/SigninUI/signin_icon_" + std::to_string(iconID), 138, 114);
    SetText(detail.GoldNumber_Text.get(), std::to_string(money));
    iNumber = 1;
    SetText(detail.SkillCount_Text.get(), "x" + std::to_string(number));
    BuyMoney = money;
}

void BuyDaojuPanel::OnPayBubble() {
    const int id = ConfigTable::ToInt(iType).value_or(0);
    // Stops a repeat tap, a tap while closing, an offer already bought from this list and a price
    // of zero or less, which would otherwise hand out the item for nothing.
    if (bPay || closing_ || ItemOffers::Recorded(id) || BuyMoney <= 0) return;
    // The balance as it stands now, not as the panel opened with.
    iMyGold = data().GetUserDataI(ChinaShopbGBBuy ? "DB_GB" : "DB_GOLD");
    if (iMyGold < BuyMoney) {
        // Too few coins leaves the panel open and does nothing; too few diamonds closes it and
        // sends the player to the shop's diamond tab.
        if (ChinaShopbGBBuy) return;
        OnCloseButton();
        if (ChinaShopPanel* shop = ChinaShopPanel::panel.get()) shop->Clickzuanshiobj();
        return;
    }
    // Set before the purchase so that a second tap finds it set. It is not cleared on failure, as
    // the panel closes either way.
    bPay = true;
    // grant() takes its count from this member, not from the argument Buy passes. The two agree
    // because both are the row's number times iNumber, which LoadDaoju sets to 1.
    number = number * iNumber;
    const bool kept = ItemPurchase::Of(iType, ChinaShopbGBBuy).Buy(iNumber, [this](int) { grant(); });
    if (kept)
        aliyunlog::GameUseLog(ChinaShopbGBBuy ? "gold" : "diamond", BuyMoney, "shopicon" + std::to_string(iconID),
                              number);
    else {
        engine::Log::error("BuyDaojuPanel: the purchase of item ", iType, " was not kept");
        // The shop may have been redrawn during the purchase that was then dropped, so its item
        // list is loaded again.
        if (ChinaShopPanel* shop = ChinaShopPanel::panel.get()) shop->LoadDaoju_1(false);
    }
    if (ChinaShopPanel* shop = ChinaShopPanel::panel.get()) shop->LoadDataShopUI();
    OnCloseButton();
}

// Where the reward shows: over the level, the map's top bar, or unanchored.
void BuyDaojuPanel::grant() {
    ChinaPay* granter = ChinaPay::action.get();
    // Runs inside Buy's commit, so throwing here also cancels the record and the payment.
    if (!granter) throw std::runtime_error("no reward granter");
    if (GameUI* level = GameUI::action.get()) {
        granter->addRewardAll(iconID, number, &level->node(), true, "buy", "daoju");
    } else if (MapUI* map = MapUI::action.get()) {
        granter->addRewardAll(iconID, number, &map->node(), true, "buy", "daoju");
    } else if (FuBenManager::THIS) {
        // This is the one branch that calls ShowProp itself; it passes false to addRewardAll where
        // the others pass true.
        if (ChinaPay::ShowProp) ChinaPay::ShowProp({{iconID, number}}, nullptr);
        granter->addRewardAll(iconID, number, nullptr, false, "def", "def");
    } else {
        granter->addRewardAll(iconID, number, nullptr, true, "buy", "daoju");
    }
}

void BuyDaojuPanel::OnCloseButton() {
    // The close button and OnPayBubble both end here, so a second call must not reach ClosePanel,
    // which is not told which panel is meant.
    if (closing_) return;
    closing_ = true;
    UI::Instance().ClosePanel();
}

// ---------------------------------------------------------------- paid refresh

void okbuyPanel::InitUI() {
    panel = this;
    SetLanguage("shoprefresh1", detail.BuyBubbleTtitle_Text.get());
    SetLanguage("shoprefresh2", detail.DaojuRemark_Text.get());
    SetText(detail.GoldText_Text.get(), std::to_string(data().GetUserDataI("DB_GOLD")));
    SetText(detail.GoldNumber_Text.get(), std::to_string(ItemOffers::kRefreshPrice));
}

void okbuyPanel::OnPayBubble() {
    if (closing_) return;
    pay = false;
    buy = false;
    // With a price of 25, a balance of 24 sets pay and 25 sets buy. Nothing is spent yet; closing
    // with the close button leaves both flags false, and OnExit then does neither.
    if (data().GetUserDataI("DB_GOLD") < ItemOffers::kRefreshPrice) pay = true;
    else buy = true;
    OnCloseButton();
}

void okbuyPanel::OnCloseButton() {
    if (closing_) return;
    closing_ = true;
    UI::Instance().ClosePanel();
}

void okbuyPanel::OnExit() {
    // The balance may have moved while the panel slid out.
    if (buy && data().GetUserDataI("DB_GOLD") < ItemOffers::kRefreshPrice) {
        buy = false;
        pay = true;
    }
    ChinaShopPanel* shop = ChinaShopPanel::panel.get();
    if (pay) {
        pay = false;
        if (shop) shop->Clickzuanshiobj();
    }
    if (!buy) return;
    // Cleared before the work, so another OnExit could not charge for a second refresh.
    buy = false;
    const bool kept = engine().prefs().group([&] {
        PayManager* wallet = PayManager::action.get();
        if (!wallet) throw std::runtime_error("no wallet");
        // Payment comes first in the group; without a wallet the throw above means no new list is
        // rolled.
        wallet->ExpendGDP(ItemOffers::kRefreshPrice, GDPType::BUGDAOJU, 1, 0, true);
        // The refresh rolls with today's count from before it.
        if (shop) shop->Create9Shop(true, false);
        else ItemOffers::Create9Shop(true);
        ItemOffers::CountRefresh();
    });
    if (kept) aliyunlog::GameUseLog("diamond", ItemOffers::kRefreshPrice, "refresh", 1);
    else engine::Log::error("okbuyPanel: the refresh was not kept");
    // Redrawn whether or not the refresh was kept, to show the balance as it stands; after a
    // failure the item list is loaded again too, since it may have been drawn from the dropped
    // roll.
    if (shop) {
        shop->LoadDataShopUI();
        if (!kept) shop->LoadDaoju_1(false);
    }
    if (MapUI* map = MapUI::action.get()) map->LoadGold(false, 0);
}
