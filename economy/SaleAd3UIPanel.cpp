/*
 * Shows the daily pass offer: a price tier and its items are drawn at random, saved under keys and
 * read back when the panel opens again. InitUI first calls drawTier, which settles the tier, pay
 * key, price and item count, and only then fills the texts and cells from them. The saved day keys
 * make a reopened panel show the same offer instead of a new draw. A tap on the pay button sends
 * the chosen key to PurchaseFront if it is in the list of sold packs, and a routine refreshes the
 * countdown each second.
 */
#include "economy/SaleAd3UIPanel.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/DataManager.h"
#include "core/Util.h"
#include "core/platform/PurchaseFront.h"
#include "core/sound/SoundController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

namespace {

DataManager& data() { return DataManager::Instance(); }
// Goes into the saved keys of the tier and of the drawn mark, so a new day finds neither and draws
// afresh. The item keys below carry no day and are overwritten by each draw.
std::string day() { return Util::GetNowTime_Day(); }
std::string idKey(int i) { return "DB_SaleAd3_ID" + std::to_string(i); }
std::string countKey(int i) { return "DB_SaleAd3_Count" + std::to_string(i); }

// Every pack of the pass the store sells, the plain six among them.
bool sold(std::string_view key) {
    static constexpr std::string_view kSold[] = {
        "Pack_Pass_6",         "Pack_Pass_12",        "Pack_Pass_30",        "Pack_Pass_68",
        "Pack_Pass_128",       "Pack_Pass_328",       "Pack_Pass_Double_6",  "Pack_Pass_Double_12",
        "Pack_Pass_Double_30", "Pack_Pass_Double_68", "Pack_Pass_Double_128", "Pack_Pass_Double_328",
    };
    return std::find(std::begin(kSold), std::end(kSold), key) != std::end(kSold);
}

void place(engine::Component* widget, float x, float y) {
    if (widget) widget->node().setLocalPosition({x, y, 0});
}

}  // namespace

const SaleAd3UIPanel::Table& SaleAd3UIPanel::Binding() {
    using D = SaleAd3UIPanelDetail;
    using P = SaleAd3UIPanel;
    static const Table table{
        Table::widget("Top/Title", &D::Title),
        Table::widget("Top/ADMoney", &D::ADMoney),
        Table::widget("Top/Image123123/ADTimeLabel", &D::ADTimeLabel),
        Table::widget("Top/Image123123/ADTime", &D::ADTime),
        Table::widget("Top/AD3/obj3/Image/Image1", &D::Image1),
        Table::widget("Top/AD3/obj3/Image/Image2", &D::Image2),
        Table::widget("Top/AD3/obj3/Image/Image3", &D::Image3),
        Table::widget("Top/AD3/obj3/Image/Image4", &D::Image4),
        Table::widget("Top/AD3/obj3/Image/Image1/AD3I1", &D::AD3I1),
        Table::widget("Top/AD3/obj3/Image/Image2/AD3I2", &D::AD3I2),
        Table::widget("Top/AD3/obj3/Image/Image3/AD3I3", &D::AD3I3),
        Table::widget("Top/AD3/obj3/Image/Image4/AD3I4", &D::AD3I4),
        Table::widget("Top/AD3/obj3/Image/AD3T1", &D::AD3T1),
        Table::widget("Top/AD3/obj3/Image/AD3T2", &D::AD3T2),
        Table::widget("Top/AD3/obj3/Image/AD3T3", &D::AD3T3),
        Table::widget("Top/AD3/obj3/Image/AD3T4", &D::AD3T4),
        Table::widget("PayBtn/PayBtnText", &D::PayBtnText),
        Table::button("CloseButton", &D::CloseButton, NewBtnType::NONE, &P::OnCloseButton),
        Table::button("PayBtn", &D::PayBtn, NewBtnType::NONE, &P::OnPayBtn),
    };
    return table;
}

bool SaleAd3UIPanel::FindOld(int number, int id) {
    // Reads the saved ids, not a local list, so it sees the ids that RSkill has stored so far in
    // the same draw.
    for (int i = 1; i <= number; ++i)
        if (data().GetUserDataI(idKey(i)) == id) return true;
    return false;
}

void SaleAd3UIPanel::RSkill(int number) {
    number = std::clamp(number, 0, 3);
    // Relies on iKey lying within 1 to 6, which drawTier ensures before it calls this.
    const Tier& tier = kTiers[static_cast<std::size_t>(iKey - 1)];
    engine::Random& random = engine().random();
    // All three slots are cleared first. Ids left from an earlier draw would otherwise count as
    // taken in FindOld, and a slot beyond number would keep an old item.
    for (int i = 1; i <= 3; ++i) data().SaveUserDate(idKey(i), 0);
    for (int i = 1; i <= number; ++i) {
        // Drawn again until the id is new. The slot being filled still holds 0 at this point, so
        // it cannot match the id drawn for it. Every item gets the same count, the tier's
        // countPerItem.
        int id = random.range(1, 10);
        while (FindOld(number, id)) id = random.range(1, 10);
        data().SaveUserDate(idKey(i), id);
        data().SaveUserDate(countKey(i), tier.countPerItem);
    }
}

void SaleAd3UIPanel::drawTier() {
    const std::string tierKey = "DB_iNowDaySaleAd3" + day();
    int tier = data().GetUserDataI(tierKey);
    // Not drawn yet, bought today, or a value no tier has: a new draw.
    if (tier < 1 || tier > static_cast<int>(kTiers.size())) {
        if (tier != 0 && tier != kBoughtToday)
            engine::Log::error("SaleAd3UIPanel: stored tier ", tier, " is no tier; drawing again");
        tier = engine().random().range(1, 7);
        data().SaveUserDate(tierKey, tier);
        // Resetting the mark makes the check at the end draw new items for the new tier. When a
        // stored tier is reused the mark is still 1, and the items stay as they were.
        data().SaveUserDate("DB_iNowDaySaleAd3Res" + day(), 0);
    }
    iKey = tier;
    const Tier& t = kTiers[static_cast<std::size_t>(iKey - 1)];
    // The double pack is offered until its purchase is on record for this tier, then the plain
    // one. For tier 3 the key is "Pack_Pass_Double_30" at first and "Pack_Pass_30" afterwards.
    const bool doubleBought = data().GetUserDataI(std::string("PAYPack_Pass_Double_") + t.suffix) != 0;
    KeyStr = std::string(doubleBought ? "Pack_Pass_" : "Pack_Pass_Double_") + t.suffix;
    smoney = t.price;
    iCount = t.items;
    const std::string drawnKey = "DB_iNowDaySaleAd3Res" + day();
    if (data().GetUserDataI(drawnKey) == 0) {
        // The mark is saved together with the draw, so the next opening today skips it.
        data().SaveUserDate(drawnKey, 1);
        RSkill(iCount);
    }
}

void SaleAd3UIPanel::showCells() {
    engine::ui::Image* frames[] = {detail.Image1.get(), detail.Image2.get(), detail.Image3.get(),
                                   detail.Image4.get()};
    engine::ui::Image* pictures[] = {detail.AD3I1.get(), detail.AD3I2.get(), detail.AD3I3.get(),
                                     detail.AD3I4.get()};
    engine::ui::Text* counts[] = {detail.AD3T1.get(), detail.AD3T2.get(), detail.AD3T3.get(), detail.AD3T4.get()};
    // Cell 0 holds the diamonds, whose number comes from the pay row of the chosen key; the items
    // start at cell 1, which lets i index the arrays directly.
    if (counts[0]) counts[0]->setText("x" + std::to_string(data().dDataChinaPay.getInt(KeyStr, "igold")));
    for (int i = 1; i <= iCount; ++i) {
        const int id = data().GetUserDataI(idKey(i));
        // Guards the picture array, which is indexed by id - 1. A stored id outside 1 to 9 leaves
        // its cell as it was.
        if (id < 1 || id > static_cast<int>(ListLove.size())) continue;
        if (counts[i]) counts[i]->setText("x" + std::to_string(data().GetUserDataI(countKey(i))));
        if (pictures[i]) pictures[i]->setSprite(ListLove[static_cast<std::size_t>(id - 1)]);
    }
    // Unused cells go, the rest spread over the row.
    for (int cell = iCount + 1; cell <= 3; ++cell) {
        if (frames[cell]) frames[cell]->node().setActive(false);
        if (counts[cell]) counts[cell]->node().setActive(false);
    }
    // With three items all four cells are used and keep their places, so only one and two need a
    // layout.
    if (iCount == 1) {
        place(frames[0], -107, -9);
        place(frames[1], 135, -9);
        place(counts[0], -100, -142);
        place(counts[1], 142, -142);
    } else if (iCount == 2) {
        for (int cell = 0; cell < 3; ++cell) {
            // Gives x = -180, 0 and 180 for the diamonds and the two items.
            place(frames[cell], -180.0f + 180.0f * cell, -9);
            place(counts[cell], -180.0f + 180.0f * cell, -142);
        }
    }
}

std::string SaleAd3UIPanel::FormatCountdown(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    // Negative times were raised to 0 above. 3725 seconds give "01:02:05"; hours are not wrapped
    // at 24, so 90000 seconds give "25:00:00".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

engine::Routine SaleAd3UIPanel::UpdateTime() {
    // The first real time appears after about 1.1 seconds; until then the label shows the
    // "00:00:00" set by InitUI. The label is looked up again on each turn, so a missing one is
    // skipped.
    co_await engine::wait(0.1);
    co_await engine::wait(1.0);
    for (;;) {
        if (engine::ui::Text* time = detail.ADTime.get()) time->setText(FormatCountdown(Util::getAdd1Time()));
        co_await engine::wait(1.0);
    }
}

void SaleAd3UIPanel::InitUI() {
    panel = this;
    // Has to come before the texts and cells, which use smoney, KeyStr and iCount.
    drawTier();
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (service) {
        service->SetLanguageFont("SaleAd3Title", detail.Title.get(), "", false);
        service->SetLanguageFont("SaleAd3Ends", detail.ADTimeLabel.get(), "", false);
        service->SetLanguageFont("BuyGangBuyNow", detail.PayBtnText.get(), "", false);
    }
    // The unit is the language's; in Chinese the price reads "6 元".
    const std::string unit = service ? service->GetLanguage("SaleAd3Unit") : "";
    if (engine::ui::Text* money = detail.ADMoney.get()) money->setText(unit.empty() ? smoney : smoney + " " + unit);
    if (engine::ui::Text* time = detail.ADTime.get()) time->setText("00:00:00");
    showCells();
    startRoutine(UpdateTime());
}

void SaleAd3UIPanel::OnPayBtn() {
    // KeyStr is put together from text pieces, so it is checked against the fixed list before a
    // purchase is asked for.
    if (!sold(KeyStr)) {
        engine::Log::warning("SaleAd3UIPanel: \"", KeyStr, "\" is not sold; nothing asked");
        return;
    }
    // The panel stays open: the purchase's fulfilment closes it.
    PurchaseFront::BuyOnce(*this, KeyStr);
}

void SaleAd3UIPanel::OnCloseButton() {
    if (closing_) return;
    closing_ = true;
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    UI::Instance().ClosePanel();
}
