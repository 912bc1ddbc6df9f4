/*
 * Offers extra shots for diamonds or an advert and decides, when the panel leaves, whether the
 * level is lost. InitUI reads the price and sets up the labels and buttons. PayBubbleClick and
 * AdReward both grant the shots, set isBuy and then close through OnCloseButton. OnExit reads
 * isBuy, so it must be set before the close. closing_ is set at the first accepted close and turns
 * away later presses and rewards.
 */
#include "level/NowBuyBubbleUIPanel.h"

#include <string>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/EnumSceneType.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "engine/Log.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/FuBenDataManager.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/FirebaseController.h"
#include "core/platform/aliyunlog.h"

namespace {

void setText(std::string_view key, engine::ui::Text* text) {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->SetLanguageFont(key, text, "", false);
}

}  // namespace

void NowBuyBubbleUIPanel::InitUI() {
    panel = this;
    aliyunlog::LevelLog("nomove");
    LoadGold();
    setText("BuyBubbleTtitle", detail.BuyBubbleTtitle_Text.get());
    const bool priced = ReadPrice();
    if (engine::ui::Text* price = detail.GoldNumberm_Text.get()) {
        price->setText(priced ? std::to_string(iBubblePrice) : std::string("-"));
        price->node().setActive(true);
    }
    // Never a free purchase: without a price the diamond button takes no press.
    if (engine::ui::Button* pay = detail.PayBubble_Button.get()) pay->interactable = priced;
    setText("BuybubbleText1", detail.BuyBubbleRemark123_Text.get());
    setText("BuybubbleText2", detail.GoldNumber1233_Text.get());
    setText("BuyBubbleRemark5", detail.BuyBubbleRemark_Text.get());
    // The advert button shows while GameUI allows it through adbuy, which AdReward clears; without
    // a GameUI it stays hidden.
    const GameUI* display = GameUI::action.get();
    if (engine::ui::Button* advertButton = detail.PayBubblead_Button.get())
        advertButton->node().setActive(display && display->adbuy);
    if (engine::ui::Button* pay = detail.PayBubble_Button.get()) pay->node().setActive(true);
}

bool NowBuyBubbleUIPanel::ReadPrice() {
    // Reset first, so each failure leaves 0, the value PayBubbleClick refuses as well.
    iBubblePrice = 0;
    const std::string* cell = DataManager::Instance().dDataSystemConfig.find(kPriceRow, "V");
    const std::optional<int> price = cell ? ConfigTable::ToInt(*cell) : std::nullopt;
    // A missing row, text that is no number, and values such as 0 or -5 end alike: a log line, a
    // dash for the price and a dead diamond button.
    if (!price || *price <= 0) {
        engine::Log::error("NowBuyBubbleUIPanel: SystemConfig ", kPriceRow, " has no price above 0 (",
                           cell ? "\"" + *cell + "\"" : std::string("missing"), "); the diamond offer is off");
        return false;
    }
    iBubblePrice = *price;
    return true;
}

void NowBuyBubbleUIPanel::LoadGold() {
    if (engine::ui::Text* balance = detail.mygold_Text.get())
        balance->setText(std::to_string(DataManager::Instance().GetUserDataI("DB_GOLD")));
}

void NowBuyBubbleUIPanel::OnCloseButton() {
    // Only the offer on top closes itself: under the shop a close would close the shop.
    if (closing_ || UI::Instance().GetTopPanelType() != UIPanelType::NowBuyBubbleUI) return;
    // Set before the base class closes the panel, so that a call coming back here during the close
    // stops at the test above.
    closing_ = true;
    NowBuyBubbleUIPanelBase::OnCloseButton();
}

void NowBuyBubbleUIPanel::PayBubbleClick() {
    // The offer stays touchable under the shop: a second tap there must not buy again.
    if (closing_ || iBubblePrice <= 0 || PassLevel::bWin ||
        UI::Instance().GetTopPanelType() != UIPanelType::NowBuyBubbleUI)
        return;
    DataManager& data = DataManager::Instance();
    const int gold = data.GetUserDataI("DB_GOLD");
    // Set before the balance is checked, so a short balance leaves it true while the shop is up.
    // With a price of 100, a balance of 60 opens the shop and grants nothing, and the resume
    // handlers clear the flag on return; a balance of exactly 100 buys.
    isBuy = true;
    if (gold < iBubblePrice) {
        data.ChinaShopOpenZuanshi = true;
        data.ChinaShopOpendaoju = false;
        data.ChinaShopOpen = false;
        UI::Instance().OpenPanel(UIPanelType::ChinaShop);
        return;
    }
    PayManager* wallet = PayManager::action.get();
    if (!wallet) {
        engine::Log::error("NowBuyBubbleUIPanel: no wallet to take the diamonds; nothing bought");
        // Nothing was bought, so the flag is taken back; otherwise closing the offer with no shots
        // left would not lose the level.
        isBuy = false;
        return;
    }
    wallet->BuyBubble(iBubblePrice, kBubbles);
    GameUI::GrantBubbles(kBubbles);
    isBuy = true;
    OnCloseButton();
    if (GameUI* display = GameUI::action.get()) {
        display->buyBuShuCount += 1;
        FirebaseController::StoneAddFiveStep(display->buyBuShuCount);
    }
}

void NowBuyBubbleUIPanel::onEnable() {
    advert.Enable(this, [this] { AdReward(); });
}

void NowBuyBubbleUIPanel::onDisable() { advert.Disable(); }

void NowBuyBubbleUIPanel::OnPayBubblead() {
    // One advert at a time (the placement refuses while waiting); none once the panel is closing.
    if (!closing_) advert.Offer();
}

void NowBuyBubbleUIPanel::RewardedAdCompletedHandler() { advert.Complete(); }

void NowBuyBubbleUIPanel::AdReward() {
    // A reward that arrives after the close has begun grants nothing.
    if (closing_) return;
    isBuy = true;
    if (GameUI* display = GameUI::action.get()) display->adbuy = false;
    FirebaseController::VideoAddFiveStep();
    GameUI::GrantBubbles(kBubbles);
    isBuy = true;
    OnCloseButton();
}

void NowBuyBubbleUIPanel::OnExit() {
    // A level won while the offer was up is not lost as well.
    if (isBuy || PassLevel::bWin || LevelManager::Instance().iBubbleCount > 0) return;
    if (GameUI::EventMode()) {
        EventLevelLost();
        return;
    }
    UI::Instance().OpenPanel(UIPanelType::TipFail);
}

void NowBuyBubbleUIPanel::EventLevelLost() {
    FuBenDataManager* event = FuBenDataManager::THIS.get();
    // Without the event mode's state the event has no lives and no won step.
    if (event) event->serialSuccess = false;
    const int lives = event ? event->GetFuBenLife() : 0;
    const int wins = event ? event->FuBenProccessSuccessConfig : 0;
    engine::Log::info("NowBuyBubbleUIPanel: event level lost, lives ", lives, ", steps won ", wins);
    // The reward panel needs no lives and at least one won step: 0 lives and 3 steps open it,
    // while 0 and 0, or 1 and 3, go back to the event scene. A missing event state counts as 0 and
    // 0.
    if (lives > 0 || wins <= 0) {
        AdvertFront::ShowInterstitial();
        SceneManager::Instance().ChangeScene(EnumSceneType::FuBenScene, GameSceneType::normal);
        return;
    }
    UI::Instance().OpenPanel(UIPanelType::FuBenSendRewardPanel);
}
