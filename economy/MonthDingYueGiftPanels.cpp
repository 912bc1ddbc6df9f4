/*
 * Fills the two daily gift panels and handles their single button each. InitUI publishes the open
 * panel, sets the texts by language key and, for the gift panel, finds the four reward cells
 * before filling them from the subscription's gift table. A tap sets the closing flag first, then
 * does its work and closes the panel. The flag is never cleared here, so one panel object answers
 * one tap.
 */
#include "economy/MonthDingYueGiftPanels.h"

#include <string>

#include "core/SubscriptionState.h"
#include "core/Util.h"
#include "core/sound/SoundController.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

namespace {

// Without the language service the text keeps what the layout gave it.
void localise(const char* key, engine::ui::Text* text) {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->SetLanguageFont(key, text, "", false);
}

}  // namespace

const MonthDingYueSendRewardEveryDayPanel::Table& MonthDingYueSendRewardEveryDayPanel::Binding() {
    using D = MonthDingYueSendRewardEveryDayPanelDetail;
    using P = MonthDingYueSendRewardEveryDayPanel;
    static const Table table{
        Table::widget("bg/Title", &D::Title),
        Table::widget("bg/GetRewardBtn/GetRewardBtnText", &D::GetRewardBtnText),
        Table::button("bg/GetRewardBtn", &D::GetRewardBtn, NewBtnType::NONE, &P::GetRewardBtnOnClick),
    };
    return table;
}

// The cells are looked up by hand because a member pointer, as the binding table uses, cannot name
// one element of an array. Index 0 is node Reward1 and index 3 is Reward4; a missing node leaves
// its slot empty, and InitUI skips it.
void MonthDingYueSendRewardEveryDayPanel::findRewardCells() {
    for (int i = 0; i < 4; ++i) {
        engine::Node* cell = node().find("bg/Rewards/Reward" + std::to_string(i + 1));
        if (!cell) continue;
        if (engine::Node* icon = cell->find("Icon")) detail.RewardIcon[i] = icon->getComponent<engine::ui::Image>();
        if (engine::Node* count = cell->find("Count")) detail.RewardCount[i] = count->getComponent<engine::ui::Text>();
    }
}

void MonthDingYueSendRewardEveryDayPanel::InitUI() {
    panel = this;
    localise("MonthDingYueGetRewardTitle", detail.Title.get());
    localise("GetReward", detail.GetRewardBtnText.get());
    findRewardCells();
    for (int i = 0; i < 4; ++i) {
        const auto [type, count] = SubscriptionState::kGiftShown[i];
        if (engine::ui::Image* icon = detail.RewardIcon[i].get()) {
            const ResourceSprite s = Util::GetResourcesSprite("Img/SigninUI/signin_icon_" + std::to_string(type), 138, 114);
            // A positive size means the picture is a part of a larger file, so only that rectangle
            // is shown; otherwise the whole file is used.
            icon->setSprite(s.width > 0 && s.height > 0 ? engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height})
                                                         : engine::Sprite::file(s.path));
        }
        if (engine::ui::Text* text = detail.RewardCount[i].get()) text->setText("x" + std::to_string(count));
    }
}

void MonthDingYueSendRewardEveryDayPanel::GetRewardBtnOnClick() {
    if (closing_) return;
    // ClosePanel names no panel, so a second tap during the closing could close the one beneath.
    closing_ = true;
    // The gift is given before the panel closes, and its result is not looked at: the panel closes
    // either way.
    SubscriptionState::GiveTodayGift();
    UI::Instance().ClosePanel();
}

const MonthDingYueTodaySendOverPanel::Table& MonthDingYueTodaySendOverPanel::Binding() {
    using D = MonthDingYueTodaySendOverPanelDetail;
    using P = MonthDingYueTodaySendOverPanel;
    static const Table table{
        Table::widget("bg/Title", &D::Title),
        Table::widget("bg/desc", &D::desc),
        Table::widget("bg/CloseBtn/CloseBtnText", &D::CloseBtnText),
        Table::button("bg/CloseBtn", &D::CloseBtn, NewBtnType::NONE, &P::CloseBtnOnClick),
    };
    return table;
}

void MonthDingYueTodaySendOverPanel::InitUI() {
    panel = this;
    localise("SignRewardUI3", detail.Title.get());
    localise("FaceBookRankOpenUIOK", detail.CloseBtnText.get());
    localise("MonthDingTodayGetReward", detail.desc.get());
}

void MonthDingYueTodaySendOverPanel::CloseBtnOnClick() {
    if (closing_) return;
    closing_ = true;
    // The click sound is optional; without a sound controller the panel still closes.
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    UI::Instance().ClosePanel();
}
