/*
 * Drives the shop panel: its three tabs, the balances, the item list's clock and the advert cell.
 * InitUI finds the nodes, picks the first tab and draws the advert cell; showTab builds a tab's
 * rows on its first visit and afterwards mostly just shows them. Rows are held by weak handles, so
 * each refresh skips those already destroyed. Two routines tick once a second, one for the item
 * list and one for the advert wait. Purchases made elsewhere reach the open panel through the
 * static handle and its refresh methods.
 */
#include "economy/ChinaShopPanel.h"

#include "core/DataManager.h"
#include "core/ChinaPay.h"
#include "core/InitGame.h"
#include "core/StoreProducts.h"
#include "core/TestScript.h"
#include "core/platform/PurchaseFront.h"
#include "core/Util.h"
#include "core/platform/BannerAds.h"
#include "core/platform/InitAndroid.h"
#include "core/sound/SoundController.h"
#include "economy/ItemOffers.h"
#include "economy/ShopRows.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/template/TemplateLibrary.h"
#include "map/MapWidgets.h"
#include "presentation/panels/UI.h"

using namespace mapwidgets;

namespace {

DataManager& data() { return DataManager::Instance(); }

engine::Node* NodeOf(const engine::Component* c) { return c ? &c->node() : nullptr; }

// A copy of a row template under `parent`, named and shown; null (logged) when
// the template cannot be built.
template <class Row>
Row* MakeRow(engine::Engine& e, std::string_view path, engine::Node* parent, const std::string& name,
             const char* what) {
    // A null parent takes the same path as a template that fails to build or lacks the Row
    // component: one log line and a null result, which callers use to stop their loop.
    engine::Node* made = parent ? engine::TemplateLibrary::of(e).instantiate(path, parent) : nullptr;
    Row* row = made ? made->getComponent<Row>() : nullptr;
    if (!row) {
        engine::Log::error("ChinaShopPanel: the ", what, " row cannot be built");
        return nullptr;
    }
    made->setName(name);
    made->setActive(true);
    return row;
}

}  // namespace

// Built once, on first use, and shared by every instance. The button entries name the base class's
// virtual methods, so a click runs the override in ChinaShopPanel.
const ChinaShopPanelBase::Table& ChinaShopPanelBase::Binding() {
    using D = ChinaShopPanelDetail;
    using P = ChinaShopPanelBase;
    static const Table table{
        Table::widget("bg/UITitle", &D::UITitle_Text),
        Table::widget("bg/libaoobj/GameObjectFather", &D::GameObjectFather_GridLayoutGroup),
        Table::widget("bg/zuanshiobj", &D::zuanshiobj_Image),
        Table::widget("bg/daojuobj/bg/daojishitime", &D::daojishitime_Text),
        Table::widget("bg/daojuobj/bg/daojusTime", &D::daojusTime_Text),
        Table::widget("bg/daojuobj/bg/daojuResBtn/daojuImage", &D::daojuImage_Image),
        Table::widget("bg/daojuobj/bg/daojuResBtn/daojishitext1", &D::daojishitext1_Text),
        Table::widget("bg/daojuobj/bg/daojuResBtn/daojishitext2", &D::daojishitext2_Text),
        Table::widget("bg/daojuobj/daojuobj___/father", &D::father_GridLayoutGroup),
        Table::widget("bg/S_libaobtn/liebiaoTitle", &D::liebiaoTitle_Text),
        Table::widget("bg/S_daojubtn/daojuTitle", &D::daojuTitle_Text),
        Table::widget("bg/S_zuanshibtn/zuanshiTitle", &D::zuanshiTitle_Text),
        Table::widget("bg/Imagegold/ImagegoldImage/Imagegoldgbtext", &D::Imagegoldgbtext_Text),
        Table::widget("bg/Imagegem/ImagegemImage/Imagegemzstext", &D::Imagegemzstext_Text),
        Table::widget("bg/IosRestoreBtn", &D::IosRestoreBtn_Image),
        Table::button("bg/BG2/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton),
        Table::button("bg/daojuobj/bg/daojuResBtn", &D::daojuResBtn_Button, NewBtnType::NONE, &P::OndaojuResBtn),
        Table::button("bg/S_libaobtn", &D::S_libaobtn_Button, NewBtnType::STATIC, &P::OnS_libaobtn),
        Table::button("bg/S_daojubtn", &D::S_daojubtn_Button, NewBtnType::STATIC, &P::OnS_daojubtn),
        Table::button("bg/S_zuanshibtn", &D::S_zuanshibtn_Button, NewBtnType::STATIC, &P::OnS_zuanshibtn),
    };
    return table;
}

// The balances follow every grant while the panel is up.
void ChinaShopPanelBase::onEnable() {
    // The listener holds a weak handle instead of the raw pointer, so an event that arrives after
    // the panel is gone finds null and does nothing.
    const engine::Weak<ChinaShopPanelBase> self(this);
    rewardListener_ = engine().events().listen(
        "addRewardAll",
        [self] {
            ChinaShopPanelBase* shop = self.get();
            if (!shop) return;
            SetText(shop->detail.Imagegoldgbtext_Text.get(), std::to_string(data().GetUserDataI("DB_GB")));
            SetText(shop->detail.Imagegemzstext_Text.get(), std::to_string(data().GetUserDataI("DB_GOLD")));
        },
        this);
}

void ChinaShopPanelBase::onDisable() {
    // Zero means no listener; clearing the id afterwards makes a second disable harmless.
    if (rewardListener_) engine().events().stopListening("addRewardAll", rewardListener_);
    rewardListener_ = 0;
}

// ---------------------------------------------------------------- opening

void ChinaShopPanel::OnEnterBase(UIPanelType type) {
    ChinaShopPanelBase::OnEnterBase(type);
    // The banner stays hidden for as long as the panel is open; OnCloseButton shows it again.
    if (BannerAds* banner = BannerAds::THIS.get()) banner->HideAds();
}

void ChinaShopPanel::onEnable() {
    ChinaShopPanelBase::onEnable();
    // The callback is the payment for a completed advert, not for the click. PayVideoRung comes
    // first when set, then the platform's video ladder; with neither, nothing is paid and the log
    // says so.
    advert.Enable(this, [this] {
        if (PayVideoRung) PayVideoRung();
        else if (InitAndroid::action) InitAndroid::action->PlayVideoVk(true);
        else engine::Log::error("ChinaShopPanel: no video ladder to pay the advert cell");
    });
}

void ChinaShopPanel::onDisable() {
    ChinaShopPanelBase::onDisable();
    advert.Disable();
}

void ChinaShopPanel::findFields() {
    engine::Node& root = node();
    libaoobj = FindNode(root, "bg/libaoobj");
    daojuobj = FindNode(root, "bg/daojuobj");
    zuanshiobj = FindNode(root, "bg/zuanshiobj");
    // The diamond page holds two fixed cells, left and right; its other three are built from a
    // template in showTab.
    if (engine::Node* z = zuanshiobj.get()) {
        if (engine::Node* l = z->find("left")) defaultChinaPaySonLeft = l->getComponent<ChinaPaySon>();
        if (engine::Node* r = z->find("right")) defaultChinaPaySonRight = r->getComponent<ChinaPaySon>();
    }
    adicon = Find<engine::ui::Image>(root, "bg/AdCell/adicon");
    adrewardcounttext = Find<engine::ui::Text>(root, "bg/AdCell/adrewardcounttext");
    adtimes = Find<engine::ui::Text>(root, "bg/AdCell/AdButton/adtimes");
    AdButton = Find<engine::ui::Image>(root, "bg/AdCell/AdButton");
    AdRewardText1 = Find<engine::ui::Text>(root, "bg/AdCell/AdRewardText1");
    AdRewardText2 = Find<engine::ui::Text>(root, "bg/AdCell/AdButton/AdRewardText2");
    N_ClearAd = FindNode(root, "bg/N_ClearAd");
    freeAds_adtimes = Find<engine::ui::Text>(root, "bg/N_ClearAd/freeAds_adtimes");
    freeAds_AdRewardText2 = Find<engine::ui::Text>(root, "bg/N_ClearAd/freeAds_AdRewardText2");
    if (engine::Node* n = root.find("bg/AdCell/AdButton"))
        if (auto* b = n->getComponent<engine::ui::Button>()) b->onClick.add([this] { ClickAdReward(); });
    if (engine::Node* n = root.find("bg/N_ClearAd"))
        if (auto* b = n->getComponent<engine::ui::Button>()) b->onClick.add([this] { OnBtn_ClearAd(); });
}

void ChinaShopPanel::InitUI() {
    panel = this;
    // Must come before the lines below, which use the handles it fills.
    findFields();
    Show(N_ClearAd.get(), false);
    SetLanguage("AdRewardText1", AdRewardText1.get());
    SetLanguage("AdRewardText2", AdRewardText2.get());
    SetLanguage("ChinaShopUITitle1", detail.UITitle_Text.get());
    SetLanguage("ChinaShopUI1", detail.liebiaoTitle_Text.get());
    SetLanguage("ChinaShopUI2", detail.daojuTitle_Text.get());
    SetLanguage("ChinaShopUI3", detail.zuanshiTitle_Text.get());
    SetLanguage("ChinaShopUI7", detail.daojishitext1_Text.get());
    SetLanguage("ChinaShopUI8", detail.daojishitime_Text.get());
    SetLanguage("ADS_FREE", freeAds_adtimes.get());
    if (InitGame::bEnios) {
        // The English captions run longer.
        if (engine::ui::Text* t = detail.liebiaoTitle_Text.get()) t->setFontSize(35);
        if (engine::ui::Text* t = detail.zuanshiTitle_Text.get()) t->setFontSize(30);
        for (engine::ui::Text* t : {detail.daojishitime_Text.get(), detail.daojusTime_Text.get()})
            if (t) {
                engine::Vec3 p = t->node().localPosition();
                p.x += 25;
                t->node().setLocalPosition(p);
            }
        // Smaller, but readable at this template's scale.
        if (engine::ui::Text* t = detail.daojishitext1_Text.get()) t->setFontSize(30);
        if (engine::Node* b = NodeOf(detail.daojuResBtn_Button.get())) {
            engine::Vec3 p = b->localPosition();
            p.x += 30;
            b->setLocalPosition(p);
        }
    }
    LoadDataShopUI();
    DataManager& d = data();
    // Items win when both flags are set, and with neither the gift packs open. Clearing the flags
    // afterwards keeps one caller's choice from deciding the next opening.
    const int first = d.ChinaShopOpendaoju ? 2 : d.ChinaShopOpenZuanshi ? 3 : 1;
    d.ChinaShopOpendaoju = false;
    d.ChinaShopOpenZuanshi = false;
    showTab(first);
    ResAdReward();
    SetText(freeAds_AdRewardText2.get(), ShopPriceText("Adsfree"));
    UpdateClearAdBtn();
    Show(NodeOf(detail.IosRestoreBtn_Image.get()), false);
}

// Reads the stored balances afresh, so it can be called at any time; InitUI and OnResume use it,
// and a grant reaches it through the ChinaPay hook.
void ChinaShopPanel::LoadDataShopUI() {
    SetText(detail.Imagegoldgbtext_Text.get(), std::to_string(data().GetUserDataI("DB_GB")));
    SetText(detail.Imagegemzstext_Text.get(), std::to_string(data().GetUserDataI("DB_GOLD")));
}

// ---------------------------------------------------------------- tabs

void ChinaShopPanel::Clicklibaoobj() { showTab(1); }
void ChinaShopPanel::Clicklidaojuobj() { showTab(2); }
void ChinaShopPanel::Clickzuanshiobj() { showTab(3); }

// Shows one page and hides the other two, then prepares its rows if needed. InitUI calls it too,
// so the click sound also plays when the panel opens.
void ChinaShopPanel::showTab(int index) {
    clickIndex = index;
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
    Show(libaoobj.get(), index == 1);
    Show(daojuobj.get(), index == 2);
    Show(zuanshiobj.get(), index == 3);
    const engine::ui::Button* tabs[3] = {detail.S_libaobtn_Button.get(), detail.S_daojubtn_Button.get(),
                                         detail.S_zuanshibtn_Button.get()};
    // Index 2 gives the buttons pictures 1, 0, 1, so only the middle one looks chosen.
    for (int i = 0; i < 3; ++i)
        if (engine::Node* n = NodeOf(tabs[i]))
            if (auto* image = n->getComponent<engine::ui::Image>()) image->setSprite(propshop_btn[i + 1 == index ? 0 : 1]);
    if (index == 1) {
        // Runs on every visit, ahead of the first-visit check: the first time there are no rows to
        // reset, later it lets rows that asked for a purchase ask again.
        ResLibao();
        if (bInitLB) return;
        // Set before the loop, so a row that fails to build is not tried again on the next visit;
        // the rows made before it stay.
        bInitLB = true;
        engine::Node* father = NodeOf(detail.GameObjectFather_GridLayoutGroup.get());
        for (int i = 1; i <= 3; ++i) {
            auto* lb = MakeRow<ShopLibao>(engine(), kLibaoRow, father, "ShopLibao" + std::to_string(i), "gift-pack");
            if (!lb) break;
            lb->SetIndex(i);
            libaoRows_.emplace_back(lb);
        }
    } else if (index == 2) {
        // The first visit builds the list. Later changes come from the clock routine, a purchase
        // or OnResume, so a plain return to the tab has nothing to rebuild.
        if (!bLoadDaojuIcon) return;
        Create9Shop(false, true);
        bLoadDaojuIcon = false;
        // Only one clock may run: a second would advance shownSeconds_ twice each second.
        if (!timeStarted_) {
            timeStarted_ = true;
            startRoutine(IEUpdateTime());
        }
    } else if (index == 3) {
        if (bInitZs) return;
        bInitZs = true;
        engine::Node* z = zuanshiobj.get();
        engine::Node* father = z ? z->find("father") : nullptr;
        // The built rows take pack numbers 1 to 3 and the two fixed cells 4 and 5. ResZs relies on
        // the same numbering.
        for (int i = 1; i <= 3; ++i) {
            auto* son = MakeRow<ChinaPaySon>(engine(), kZuanshiRow, father, "ChinaPaySon" + std::to_string(i), "diamond");
            if (!son) break;
            son->InitPay(i);
            _zuanshiSon.emplace_back(son);
        }
        if (ChinaPaySon* l = defaultChinaPaySonLeft.get()) l->InitPay(4);
        if (ChinaPaySon* r = defaultChinaPaySonRight.get()) r->InitPay(5);
    }
}

void ChinaShopPanel::ResZs() {
    // Before the first visit there are no rows to refresh; showTab will set them up from current
    // data.
    if (!bInitZs) return;
    int i = 1;
    for (const engine::Weak<ChinaPaySon>& son : _zuanshiSon)
        if (ChinaPaySon* s = son.get()) s->InitPay(i++);
    if (ChinaPaySon* l = defaultChinaPaySonLeft.get()) l->InitPay(4);
    if (ChinaPaySon* r = defaultChinaPaySonRight.get()) r->InitPay(5);
}

void ChinaShopPanel::UpdateClearAdBtn() { Show(N_ClearAd.get(), false); }

// ---------------------------------------------------------------- items

void ChinaShopPanel::Create9Shop(bool forced, bool first) {
    // The list is settled first and the rows are drawn from the result. The forced flag goes
    // straight to ItemOffers; first only affects how LoadDaoju_1 reserves space.
    ItemOffers::Create9Shop(forced);
    LoadDaoju_1(first);
}

// Rebuilds the rows from the current list rather than updating them in place. It does not change
// the offers, so it can be called whenever the rows may be out of date.
void ChinaShopPanel::LoadDaoju_1(bool first) {
    for (const engine::Weak<ShopDaoju>& row : L_DaojuObjIcon)
        if (ShopDaoju* r = row.get()) {
            // Hidden before it is destroyed, so the old row is out of sight at once, before the
            // new ones appear in the grid.
            r->node().setActive(false);
            engine().destroy(&r->node());
        }
    L_DaojuObjIcon.clear();
    if (first) L_DaojuObjIcon.reserve(ItemOffers::kPositions);
    engine::ui::GridLayoutGroup* father = detail.father_GridLayoutGroup.get();
    if (!father) return;
    const std::vector<int> ids = ItemOffers::List();
    if (ids.empty()) engine::Log::error("ChinaShopPanel: no item list to show");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* item = MakeRow<ShopDaoju>(engine(), kDaojuRow, &father->node(), "ShopDaoju" + std::to_string(i + 1), "item");
        // A failed row ends the loop and the rows already made stay in the list.
        if (!item) break;
        item->SetType(ids[i]);
        // The panel shows positions 5 to 11; the older window all eleven.
        if (i < 4) item->node().setActive(false);
        L_DaojuObjIcon.emplace_back(item);
    }
}

void ChinaShopPanel::buyResUI() {
    // The offers are updated before the redraw, so the new rows show the state after the purchase.
    ItemOffers::AfterPurchase(engine::Random::shared());
    LoadDaoju_1(false);
}

// Does its first pass at once and then one each second. The stored list is compared before and
// after the tick, so the rows are rebuilt only when the tick changed it, while the clock text is
// written on every pass.
engine::Routine ChinaShopPanel::IEUpdateTime() {
    while (true) {
        const std::string before = data().GetUserDataS("DB_RDaojuList");
        // The returned seconds are fed back in on the next pass, so the count carries on from its
        // last value.
        shownSeconds_ = ItemOffers::Tick(shownSeconds_, engine::Random::shared());
        if (data().GetUserDataS("DB_RDaojuList") != before) LoadDaoju_1(false);
        SetText(detail.daojusTime_Text.get(), ItemOffers::Clock(shownSeconds_));
        co_await engine::wait(1);
    }
}

void ChinaShopPanel::OndaojuResBtn() {
    // This button only opens the confirmation. It does nothing while the panel is closing or while
    // either confirmation is already open, so repeated presses cannot stack windows.
    if (closing_ || UI::Instance().IsOpen(UIPanelType::okbuyPanel) || UI::Instance().IsOpen(UIPanelType::BuyDaoju))
        return;
    UI::Instance().OpenPanel(UIPanelType::okbuyPanel);
}

void ChinaShopPanel::OnResume() {
    // A confirmation may have changed the offers, so the rows are redrawn, but only if the items
    // tab is in front and already built. The balances are refreshed in each case.
    if (clickIndex == 2 && !bLoadDaojuIcon) LoadDaoju_1(false);
    LoadDataShopUI();
}

// ---------------------------------------------------------------- advert cell

void ChinaShopPanel::ResAdReward() {
    // A missing or zero rung is read as the first one.
    const int rung = std::max(1, data().GetUserDataI("DB_VideoIndex"));
    const std::string* reward = data().dDatavideoReward.find(std::to_string(rung), "sReward");
    const auto cells = reward ? ChinaPay::ParseRewardCell(*reward) : std::vector<std::pair<int, int>>{};
    // Only the first reward of the rung is shown. Without a readable reward the cell keeps its
    // present picture and count.
    if (!cells.empty()) {
        SetText(adrewardcounttext.get(), "x" + std::to_string(cells[0].second));
        SetPicture(adicon.get(), "Img/SigninUI/signin_icon_" + std::to_string(cells[0].first), 138, 114);
    }
    if (engine::ui::Text* t = adtimes.get()) t->node().setActive(false);
    // The old countdown must stop before a new one starts, or two routines would both lower adWait
    // and the wait would run out too fast.
    if (adTime_) stopRoutine(adTime_);
    adTime_ = {};
    // Stored time 1000 and present time 970 leave a wait of 30 and lock the cell; a stored time
    // already reached gives zero or less and frees it.
    const std::int64_t wait = data().GetUserDataI("DB_VideoNextTime") - Util::GetNowTime();
    if (wait > 0) {
        bfree = false;
        if (engine::ui::Image* b = AdButton.get()) b->setSprite(AdButtonsp[1]);
        adWait = wait;
        adTime_ = startRoutine(IEAdTime());
    } else {
        bfree = true;
        if (engine::ui::Image* b = AdButton.get()) b->setSprite(AdButtonsp[0]);
    }
}

engine::Routine ChinaShopPanel::IEAdTime() {
    // Starting from 3 it shows "3s", then "2s", and frees the cell after two waits. A start of 1
    // skips the loop, so no number appears.
    while (adWait > 1) {
        if (engine::ui::Text* t = adtimes.get()) {
            t->setText(std::to_string(adWait) + "s");
            t->node().setActive(true);
        }
        --adWait;
        co_await engine::wait(1);
    }
    if (engine::ui::Image* b = AdButton.get()) b->setSprite(AdButtonsp[0]);
    if (engine::ui::Text* t = adtimes.get()) t->node().setActive(false);
    bfree = true;
}

void ChinaShopPanel::ClickAdReward() {
    // While the countdown runs a click does nothing. Offer only asks for the advert; the reward
    // comes through the callback given to advert.Enable.
    if (bfree) advert.Offer();
}

void ChinaShopPanel::RewardedAdCompletedHandler() { advert.Complete(); }

// ---------------------------------------------------------------- the rest

void ChinaShopPanel::OnBtn_ClearAd() { PurchaseFront::Buy("Adsfree"); }

void ChinaShopPanel::RestoreIos() {
    // Fulfilment of the advert-free product marks it owned.
    if (TestScript::Instance().GetInt("IsClearAd", 0) == 1) AdvertFront::RemoveAds();
}

void ChinaShopPanel::ResLibao() {
    // The rows stay as they are; a row that asked may ask again.
    for (const engine::Weak<ShopLibao>& row : libaoRows_)
        if (ShopLibao* r = row.get()) r->ResetAsking();
}

void ChinaShopPanel::OnCloseButton() {
    // The flag also stops OndaojuResBtn from opening a confirmation over a panel that is on its
    // way out.
    if (closing_) return;
    closing_ = true;
    UI::Instance().ClosePanel();
    if (BannerAds* banner = BannerAds::THIS.get()) banner->ShowAds();
}
