// The map controller's entry sequence, its automatic pop-ups and its hooks.
#include "map/MapUI.h"

#include <vector>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LoadingSceneUI.h"
#include "core/PayManager.h"
#include "core/SubscriptionState.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "core/Vip7Pass.h"
#include "economy/MonthDingYueState.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/BtnManager.h"
#include "map/MapEntryPage.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundFireController.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/BannerAds.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/aliyunlog.h"

namespace {

// Gives an empty reference both when the node is missing and when it lacks the component, so
// callers need one null test. The search goes by name at any depth, so these names should be
// unique below the map's node.
template <class T>
engine::Weak<T> childComponent(engine::Node& root, std::string_view name) {
    engine::Node* n = root.findDeep(name);
    return n ? engine::Weak<T>(n->getComponent<T>()) : engine::Weak<T>();
}

engine::Weak<engine::Node> childNode(engine::Node& root, std::string_view name) {
    return engine::Weak<engine::Node>(root.findDeep(name));
}

}  // namespace

// Resolves the references before start uses them. Nothing is checked here: a missing object leaves
// its reference empty, and the code that uses it tests for that.
void MapUI::awake() {
    engine::Node& root = node();
    LeftIcon = childNode(root, "LeftIcon");
    RightIcon = childNode(root, "RightIcon");
    DownLeftBtn = childNode(root, "DownLeftBtn");
    DownRightBtn = childNode(root, "DownRightBtn");
    TopLeftObj = childNode(root, "TopLeft");
    TopCenterObj = childNode(root, "TopCenter");
    TopRightObj = childNode(root, "TopRight");
    DownLeftOtherObj = childNode(root, "DownLeftOther");
    LodingUI = childNode(root, "LodingUI");
    MapRewardBtn = childNode(root, "MapRewardBtn");
    LoveTimeObj = childNode(root, "LoveTimeObj");
    LoveInfiniteTimeObj = childNode(root, "LoveInfiniteTimeObj");
    CNMapNameRemark = childComponent<engine::ui::Text>(root, "CNMapNameRemark");
    MapNameRemark = childComponent<engine::ui::Text>(root, "MapNameRemark");
    GoldText = childComponent<engine::ui::Text>(root, "GoldText");
    GBText = childComponent<engine::ui::Text>(root, "GBText");
    LoveText = childComponent<engine::ui::Text>(root, "LoveText");
    TimeFull = childComponent<engine::ui::Text>(root, "TimeFull");
    TimeCalcText = childComponent<engine::ui::Text>(root, "TimeCalcText");
    // Takes the handler as a member pointer, so a missing node or button is passed over in one
    // place.
    const auto onClick = [this](engine::Weak<engine::Node>& button, void (MapUI::*handler)()) {
        if (engine::Node* n = button.get())
            if (auto* widget = n->getComponent<engine::ui::Button>()) widget->onClick.add([this, handler] { (this->*handler)(); });
    };
    onClick(DownLeftBtn, &MapUI::GoLeftMap);
    onClick(DownRightBtn, &MapUI::GoRightMap);
    wireFeatureButtons();
}

// Brings the map up in a fixed order: subscription and adverts, balances, page, lives, camera,
// then the red dots and the routines. The page index has to be set before the chapter name and the
// reward button are drawn, and the lives mode is settled before its routine starts.
void MapUI::start() {
    DataManager& data = DataManager::Instance();
    // A subscription that ran out ends before the adverts are decided.
    SubscriptionState::CheckLapse();
    // The banner and the spin wheel's adverts listen for the map's entry.
    engine().events().emit("InMap");
    aliyunlog::UserBag();
    // Set after "InMap" is emitted, so a listener that runs at once does not find this map here
    // yet.
    action = this;
    // The VIP pass pays each of its days at the first map entry of the day.
    CheckVip7Daily();
    // Selections saved before this entry are dropped, so they do not carry over into the next
    // level start.
    ResetSelectSkill();
    data.PlayGameOpenSale = false;
    // Counted in seconds, as the idle routines tick once a second: 10 for the hand and 30 for the
    // advert counter.
    iTimefinger = 10, iTimeAd = 30, iTimeAdMax = 30, iTimefingerMax = 10;
    data.isUpdateWinData = false;
    if (InitGame::bChinaVersion) {
        LoadGB(false, 1);
        if (PayManager* wallet = PayManager::action.get()) wallet->LoadGold(1);
        LoadGold(false, 1);
        LoadGB(false, 1);
    }
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("LoveFull", TimeFull.get(), "", false);
    if (SoundFireController::action) SoundFireController::action->stop();
    UserManager::Instance().LoadNowPassLevelNumber();
    // The scene chose the page before the template was built, so this index and the page
    // components agree.
    iMapIndex = MapEntryPage::current;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->CreateButton(LeftIcon.get());
        service->CreateButton(RightIcon.get());
    }
    if (MusicController::action) MusicController::action->BG_menu();
    LoadGold(false, 1);
    // Exactly one of the two lives routines is started here: the unlimited timer while time is
    // left on it, otherwise the refill.
    if (UserManager::Instance().getLoveInfinite() > 0) {
        showLives(true);
        LoadLoveInfiniteTime();
        IEUpdateLoveInfinite();
    } else {
        showLives(false);
        // The stored count shows first; the routine's first tick shows the recomputed one.
        LoadLove();
        CalcTime();
        LoadTime();
        StartUpdateViewLove();
    }
    SetMapName(iMapIndex);
    // A camera that is already assigned is kept. MapRewardUI puts its canvas on this one too, so
    // without it that window gets no map camera.
    if (!MapUISceneCamera)
        if (engine::Camera* camera = engine::Camera::main()) MapUISceneCamera = &camera->node();
    if (LoadingSceneUI* loading = LoadingSceneUI::action.get())
        if (engine::Node* camera = MapUISceneCamera.get()) loading->ChangeCanvasCamera(camera->getComponent<engine::Camera>());
    if (FaceBookApi* social = FaceBookApi::Action.get()) social->LoginSuccess();
    if (PayManager* wallet = PayManager::action.get()) wallet->CheckOpenSign();
    if (InitGame::bChinaVersion) {
        if (engine::Node* button = MapRewardBtn.get()) button->setActive(true);
        UserManager::Instance().ClearBackSkill();
    }
    ChinaHaopingCheck();
    InitShowGuan();
    SetQiandaoRedDot();
    SetVideoRewardRedDot();
    ResRewardMap(iMapIndex);
    AutoTIme();
    if (BannerAds* banner = BannerAds::THIS.get()) banner->ShowAds();
    // Both idle counters run from the entry.
    startRoutine(UpdateTimeShowFinger());
    startRoutine(UpdateTimeShowOppoAd());
    // Started last, and it waits before opening anything, so the pop-ups come over a map that is
    // already filled.
    startRoutine(MapAutoPopPanelFlow());
}

void MapUI::onDestroy() {
    // Only its own entry is cleared, so a map that has started in the meantime stays reachable.
    if (action.get() == this) action = nullptr;
    // The advert blocker goes with the map.
    if (bShowAd) DataManager::Instance().bAdMask = false;
}

void MapUI::update(float /*dt*/) { featureUpdate(); }

void MapUI::ResetSelectSkill() {
    DataManager& data = DataManager::Instance();
    // Ids 0 to 3, written as "DB_Skill_Select_0" to "DB_Skill_Select_3".
    for (int id = 0; id <= 3; ++id) data.SaveUserDate("DB_Skill_Select_" + std::to_string(id), 0);
}

// ------------------------------------------------------------------ rate reward

void MapUI::ChinaHaopingCheck() {
    DataManager& data = DataManager::Instance();
    if (data.GetUserDataI("DB_bHaoping") != 1) return;
    // Moved from 1 to 2 before the reward is given, so a second check, such as one on return from
    // the background, finds 2 and pays nothing more.
    data.SaveUserDate("DB_bHaoping", 2);
    RewardHaoping();
}

// Types and counts pair up by position: 2 of type 8, 30 of type 1 and 2500 of type 2. The granting
// loop runs to 3, so a new reward needs an entry in both arrays and a higher bound.
void MapUI::RewardHaoping() {
    DataManager::Instance().bhaoping = false;
    static constexpr int kTypes[] = {8, 1, 2};
    static constexpr int kCounts[] = {2, 30, 2500};
    if (ChinaPay* granter = ChinaPay::action.get())
        for (int i = 0; i < 3; ++i) granter->addRewardAll(kTypes[i], kCounts[i], &node(), false, "free", "haoping", 0);
    else
        engine::Log::error("MapUI.RewardHaoping: no reward granter; the rating reward is lost");
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->ShowProp(std::vector<int>(std::begin(kTypes), std::end(kTypes)),
                          std::vector<int>(std::begin(kCounts), std::end(kCounts)), &node());
}

// ------------------------------------------------------------------ monthly pass

engine::Routine MapUI::MapAutoPopPanelFlow() {
    co_await engine::wait(0.2);
    TestScript& store = TestScript::Instance();
    // The advert-free purchase keeps adverts off for good.
    if (store.GetInt("IsClearAd", 0) == 1) AdvertFront::RemoveAds();
    if (MonthDingYueState::IsSubscriber()) {
        // The subscriber's adverts stay off; today's gift waits until it is taken.
        AdvertFront::RemoveAds();
        // The mark is only read here, so the gift panel comes back on every map entry of the day
        // until something else sets it.
        if (store.GetInt(Keys::PerDeviceDay("TDHadSend"), 0) == 0)
            UI::Instance().OpenPanel(UIPanelType::MonthDingYueSendRewardEveryDayPanel);
    } else {
        const std::string shown = Keys::PerDeviceDay("TodayFirstShowMonthSub");
        if (store.GetInt(shown, 0) == 0) {
            // Marked before the panel opens, so the offer appears once per device and day even if
            // the player leaves it at once.
            store.SetInt(shown, 1);
            UI::Instance().OpenPanel(UIPanelType::MonthDingYuePanel);
        }
    }
}

// ------------------------------------------------------------------ guidance, texts, idle

void MapUI::ShowMapRewardForced_guidance() {
    if (!InitGame::bChinaVersion) return;
    // Read by MapRewardUIPanel::OnExit, which then opens the start of level 5. Setting it before
    // the panel opens makes sure that even a quick close sees it.
    DataManager::Instance().bLevel3OpenPlay = true;
    UI::Instance().OpenPanel(UIPanelType::MapRewardUI);
}

// Only a stored 1 is turned into 0; any other value is left as it is.
void MapUI::_iFirstLoginMap() {
    DataManager& data = DataManager::Instance();
    if (data.GetUserDataI("DB_FirstLoginMap") == 1) data.SaveUserDate("DB_FirstLoginMap", 0);
}

// These texts are set from code, so after a language change they must be asked for again, for the
// page now shown.
void MapUI::resLanguage() {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("LoveFull", TimeFull.get(), "", false);
    ResRewardMap(iMapIndex);
    SetMapName(iMapIndex);
    ResFeatureLabels();
}

void MapUI::SetMapName(int index) {
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    engine::ui::Text* text = InitGame::bChinaVersion ? CNMapNameRemark.get() : MapNameRemark.get();
    // Pages count from 0 and the text keys from 1: page 0 reads "MapNameRemark1", the same key the
    // reward window uses for chapter 1.
    if (service && text) service->SetLanguageFont("MapNameRemark" + std::to_string(index + 1), text, "", false);
}

void MapUI::ResChinaBtn() { (void)TestScript::Instance().GetInt(Keys::Plain("PAYBubble_LB3"), 0); }

// Both counters go back to their full time, and a hand already showing is taken away, so the next
// one needs a whole idle period again.
void MapUI::ResetIdle() {
    iTimefinger = iTimefingerMax;
    iTimeAd = iTimeAdMax;
    if (BtnManager* buttons = BtnManager::action.get())
        if (buttons->isShowFinger) buttons->HideFinger();
}

engine::Routine MapUI::UpdateTimeShowFinger() {
    while (true) {
        co_await engine::wait(1);
        BtnManager* buttons = BtnManager::action.get();
        // Skipped seconds leave the counter as it is: an open window pauses the wait and does not
        // restart it. With 4 seconds left, the hand appears 4 ticks after the window closes.
        if ((buttons && buttons->isShowFinger) || Util::GetNowOpenUI()) continue;
        if (--iTimefinger > 0) continue;
        // From 10, nine ticks pass and the tenth reaches 0 and shows the hand. The counter is
        // refilled even when no button manager exists, so it never runs below 0.
        iTimefinger = iTimefingerMax;
        if (buttons) buttons->ShowFinger();
    }
}

engine::Routine MapUI::UpdateTimeShowOppoAd() {
    while (true) {
        co_await engine::wait(1);
        if (--iTimeAd <= 0) iTimeAd = iTimeAdMax;
    }
}
