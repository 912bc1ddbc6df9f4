/*
 * Runs one side button of the map, with a switch on its kind choosing the behaviour at each stage.
 * awake hooks the press, start sets the label and the first dot or countdown, and update keeps the
 * sign-in dot current. A press opens a panel or asks for a video; the gift-pack path first leaves
 * the chosen pack key in DataManager. Progress is read again from the stored values whenever it is
 * needed, so code that changes them calls res24 or ResLbUI to bring the button into line.
 */
#include "map/ClickBtnFun.h"

#include <cstdio>

#include "core/DataManager.h"
#include "core/Keys.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/MapGuard.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/InitAndroid.h"

namespace {

constexpr std::int64_t kDaySeconds = 86400;

void open(UIPanelType type) { UI::Instance().OpenPanel(type); }

int stored(std::string_view name, int fallback = 0) { return TestScript::Instance().GetInt(Keys::Plain(name), fallback); }

}  // namespace

const char* ClickBtnFun::LabelKey(BtnType type) {
    switch (type) {
        case BtnType::beibao: return "IconName4";
        case BtnType::shangdian: return "IconName3";
        case BtnType::paihangbang: return "IconName2";
        case BtnType::shipingjiangli: return "IconName1";
        case BtnType::qiandao31: return "IconName5";
        case BtnType::cdkey: return "IconName6";
        default: return "";
    }
}

std::string ClickBtnFun::FormatTextTime(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char out[32];
    // Hours are not wrapped at 24: 90061 seconds gives "25:01:01". Negative input was raised to 0
    // above and gives "00:00:00".
    std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return out;
}

void ClickBtnFun::awake() {
    if (!BtnImg) BtnImg = node().findDeep("BtnImg");
    if (auto* button = node().getComponent<engine::ui::Button>()) {
        // The handler holds a weak reference, so a click that arrives after the component has gone
        // does nothing.
        const engine::Weak<ClickBtnFun> self = this;
        button->onClick.add([self] {
            if (ClickBtnFun* b = self.get()) b->ClickBtn();
        });
    }
}

void ClickBtnFun::start() {
    // The dot starts hidden for every kind, so the code after this only has to turn it on.
    if (engine::Node* dot = BtnImg.get()) dot->setActive(false);
    setLabel(LabelKey(EnumUITypeType));
    switch (EnumUITypeType) {
        case BtnType::qiandao:
            if (stored("DB_iqiandao7Count", 1) >= 7) removeSlot();
            break;
        case BtnType::Time24libao: {
            _24Obj = this;
            const std::int64_t since = Util::GetNowTime() - stored("DB_24hRewardTime");
            // The dot lights when the gift is unclaimed and more than a day has passed: 86400
            // seconds exactly is not enough, 86401 is. This is tested once, at start.
            if (stored("DB_24hReward") == 0 && since > kDaySeconds)
                if (engine::Node* dot = BtnImg.get()) dot->setActive(true);
            // A gift already claimed takes the whole slot away here.
            res24();
            break;
        }
        case BtnType::shipingjiangli: startRoutine(IEVideoTime()); break;
        case BtnType::cdkey:
            // The slot is switched off rather than destroyed, unlike the kinds that call
            // removeSlot.
            if (!DataManager::Instance().bhanguoTestConfig)
                if (engine::Node* slot = node().parent()) slot->setActive(false);
            break;
        default: break;
    }
}

void ClickBtnFun::update(float /*dt*/) {
    if (EnumUITypeType != BtnType::qiandao) return;
    engine::Node* dot = BtnImg.get();
    if (!dot) return;
    // The signed-in mark is stored under a key ending in the day, so a new day finds no mark,
    // reads 0 and lights the dot again. A missing count reads as 1, the first day.
    const bool due = stored("DB_iqiandao7Count", 1) <= 7 && stored("DB_SignOK7" + Util::GetNowTime_Day()) != 1;
    if (dot->activeSelf() != due) dot->setActive(due);
}

void ClickBtnFun::ClickBtn() {
    DataManager& data = DataManager::Instance();
    // Rank, the video reward and the redeem code open whatever the map is doing.
    switch (EnumUITypeType) {
        case BtnType::paihangbang: open(UIPanelType::GooglePlay3Panel); return;
        case BtnType::shipingjiangli: open(UIPanelType::VideoRewardPanel); return;
        case BtnType::cdkey: open(UIPanelType::cdkeyUI); return;
        case BtnType::qiandao31: return;
        case BtnType::AdUI:
            // The flags are set before the video is asked for, and they are set even when there is
            // no bridge to play it.
            data.bAdRewardPlay = false;
            data.bAdRewardLose = false;
            data.bAdRewardHome = true;
            if (InitAndroid* bridge = InitAndroid::action.get()) bridge->PlayVideoAd();
            return;
        default: break;
    }
    // The kinds below open nothing while the map is busy; those above have already returned.
    if (MapGuard::Busy()) return;
    switch (EnumUITypeType) {
        case BtnType::beibao:
        case BtnType::fengche: open(UIPanelType::PackSkillIconUI); break;
        case BtnType::shangdian:
            data.ChinaShopOpendaoju = true;
            data.ChinaShopOpenZuanshi = false;
            open(UIPanelType::ChinaShop);
            break;
        case BtnType::qiandao: open(UIPanelType::Qiandao7Panel); break;
        case BtnType::haohualibao: openGiftPack(); break;
        case BtnType::Time24libao: open(UIPanelType::Reward24UI); break;
        case BtnType::zhuanpan: open(UIPanelType::LotteryUI); break;
        default: break;
    }
}

void ClickBtnFun::openGiftPack() {
    DataManager& data = DataManager::Instance();
    const int n = stored("DB_NextLb1");
    // The fulfilment reads these to draw the next offer for the button that sold.
    data.bBuyLi1 = true;
    data.bBuyLi2 = false;
    // Offers from 9 up use the other panel and its named packs. Below that the key is built from
    // the id: 5 gives "Bubble_LB5", while 0, no stored offer, falls back to "Bubble_LB3".
    if (n >= 9) {
        InitSaleAd2(n);
        return;
    }
    data.sale_adKey = n == 0 ? std::string("Bubble_LB3") : "Bubble_LB" + std::to_string(n);
    open(UIPanelType::SaleAdUI);
}

void ClickBtnFun::InitSaleAd2(int n) {
    static const char* const kPacks[] = {"First_Pay", "Live_Pack", "Any_Way_Pack_1", "Any_Way_Pack_2",
                                         "Any_Way_Pack_3"};
    // Any other id keeps the key the panel showed last.
    if (n >= 9 && n <= 13) DataManager::Instance().sale_adKey = kPacks[n - 9];
    open(UIPanelType::SaleAd2UI);
}

void ClickBtnFun::res24() {
    // The kind is tested as well, so a call on another button leaves its slot alone.
    if (EnumUITypeType == BtnType::Time24libao && stored("DB_24hReward") == 1) removeSlot();
}

void ClickBtnFun::NextLb24() {
    const std::string tierKey = "DB_iNowDaySaleAd3" + Util::GetNowTime_Day();
    DataManager& data = DataManager::Instance();
    const int tier = data.GetUserDataI(tierKey);
    // The day's tier is kept under a key ending in the day. 0 means not drawn yet, 1 to 6 is the
    // drawn tier, and 101 marks the pack as bought.
    if (tier == 101) {
        // Today's pass pack is bought: the second button gets a pack of its own again.
        if (stored("DB_NextLb2") == 0) UserManager::Instance().NextLb2();
    } else {
        // The tier is drawn once a day; later calls find it non-zero and keep it. Offer id 100 is
        // stored either way, to select the daily sale's look.
        if (tier == 0) data.SaveUserDate(tierKey, engine().random().rangeInclusive(1, 6));
        data.SaveUserDate("DB_NextLb2", 100);
    }
    // This comes last because ResLbUI reads the offer id stored just above.
    ResLbUI();
}

void ClickBtnFun::ResLbUI() {
    const int n = stored(EnumUITypeType == BtnType::haohualibao ? "DB_NextLb1" : "DB_NextLb2");
    // (background, label) by offer id; -1 leaves a picture as it is.
    int background = -1, label = -1;
    // Offer 3 gives background 0 and label 1; offer 6 gives background 2 and label 4. The test for
    // 100 must stay ahead of the one for 11 and up, which would otherwise give it label 10 instead
    // of 11.
    if (n == 2 || n == 3) background = 0, label = n - 2;
    else if (n == 4) background = 1, label = 2;
    else if (n >= 5 && n <= 7) background = 2, label = n - 2;
    else if (n == 8) background = 0, label = 6;
    else if (n == 9) background = 0, label = 7;
    else if (n == 10) background = 0, label = 8;
    else if (n == 100) background = 0, label = 11;
    else if (n >= 11) background = 0, label = 10;
    // Offer 0 means there is none and passes silently; an id without a look, such as 1, is logged
    // and both pictures stay.
    if (n != 0 && background < 0) engine::Log::error("ClickBtnFun: no gift-pack look for the offer id ", n);
    // Returns null both for -1, silently, and for an index past the end of the list, with a log
    // entry, so a short list costs a picture but never an invalid read.
    const auto pick = [n](const std::vector<engine::Sprite>& list, int i) -> const engine::Sprite* {
        if (i < 0) return nullptr;
        if (i < static_cast<int>(list.size())) return &list[i];
        engine::Log::error("ClickBtnFun: the gift-pack look of offer ", n, " needs picture ", i, " of ", list.size());
        return nullptr;
    };
    if (const engine::Sprite* bg = pick(ChangeSp, background))
        if (auto* image = node().getComponent<engine::ui::Image>()) image->setSprite(*bg);
    if (const engine::Sprite* text = pick(ChangeText, label))
        if (engine::Node* img = BtnImg.get()) {
            if (auto* image = img->getComponent<engine::ui::Image>()) image->setSprite(*text);
            // start hid this node, so the label picture has to be switched on to be seen.
            img->setActive(true);
        }
}

void ClickBtnFun::ResAdUIClose() { removeSlot(); }

void ClickBtnFun::SetTextTime(std::int64_t seconds) {
    if (engine::ui::Text* label = text()) label->setText(FormatTextTime(seconds));
}

void ClickBtnFun::removeSlot() {
    // A button without a parent is destroyed itself.
    engine::Node* slot = node().parent() ? node().parent() : &node();
    engine().destroy(slot);
}

void ClickBtnFun::setLabel(const char* key) {
    // Kinds without a label have an empty key, and their text stays untouched.
    if (!*key) return;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->SetLanguageFont(key, text(), "", false);
}

engine::ui::Text* ClickBtnFun::text() const {
    engine::Node* label = node().findChild("Text");
    return label ? label->getComponent<engine::ui::Text>() : nullptr;
}

engine::Routine ClickBtnFun::IEVideoTime() {
    co_await engine::wait(0.01);
    while (true) {
        // The deadline is read again on each pass, so a new one shows within about a second. With
        // 75 seconds left the label reads "00:01:15"; at 0 it still shows "00:00:00", and the name
        // returns once the difference is negative.
        const std::int64_t left = stored("DB_VideoNextTime") - Util::GetNowTime();
        if (left < 0) setLabel("IconName1");
        else SetTextTime(left);
        co_await engine::wait(1);
    }
}
