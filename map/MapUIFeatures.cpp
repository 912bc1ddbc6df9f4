// The controller's feature buttons: the top bar's three groups, the shop,
// sign-in, first-purchase and invitation buttons with their common guard, the
// red dots, the chapter star-reward button, the 24-hour gift's countdown, the
// advert blocker, the back key and the test operations.
#include <cstdio>
#include <string>

#include "core/DataManager.h"
#include "core/GameSceneType.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/BtnManager.h"
#include "map/ClickBtnFun.h"
#include "map/MapRewardRule.h"
#include "map/MapUI.h"
#include "map/MapWidgets.h"
#include "map/mapRewardIconClick.h"
#include "map/MapObjChina.h"
#include "map/MapPanelUI.h"
#include "presentation/localisation/LanguageText.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/FaceBookApi.h"

using namespace mapwidgets;

namespace {

DataManager& data() { return DataManager::Instance(); }

// Expects n of 0 or more: 7 gives "07" and 42 gives "42". SetTime returns on a negative time
// before it gets here, so no minus sign ends up behind the padding zero.
std::string twoDigits(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

// The feature buttons' labels.
constexpr std::pair<std::string_view, std::string_view> kFeatureLabels[] = {
    {"ShopBtn", "MapUIShopBtn"},       {"GoogleSigninBtn", "MapUISignin7Btn"}, {"FirstPacksBtn", "MapUIFirstPacksBtn"},
    {"SigninBtn", "MapUISigninBtn"},   {"InvitationBtn", "MapUIInviteBtn"},
};

// Searches the whole subtree by name. A missing node gives an empty Weak instead of failing, so a
// scene without one of the widgets still loads; whoever uses the result has to test get() first.
template <class T>
engine::Weak<T> deep(engine::Node& root, std::string_view name) {
    engine::Node* n = root.findDeep(name);
    return n ? engine::Weak<T>(n->getComponent<T>()) : engine::Weak<T>();
}

}  // namespace

// Looks up every widget the feature code touches and keeps it as a Weak, then connects the clicks.
// The chapter reward icon gets its click component only if it has none yet. The click listeners
// have no such check, so a second call would add them again.
void MapUI::wireFeatureButtons() {
    engine::Node& root = node();
    MapRewardBtnImg = deep<engine::ui::Image>(root, "MapRewardBtn");
    if (engine::Node* icon = root.findDeep("MapRewardBtn"))
        if (!icon->getComponent<mapRewardIconClick>()) icon->addComponent<mapRewardIconClick>();
    RewardStarCount = deep<engine::ui::Text>(root, "RewardStarCount");
    MapLevelText = deep<engine::ui::Text>(root, "MapLevelText");
    daoJiShiTime = deep<engine::ui::Text>(root, "daoJiShiTime");
    RenwuHongDian = engine::Weak<engine::Node>(root.findDeep("RenwuHongDian"));
    mapQianDaoHongdian = engine::Weak<engine::Node>(root.findDeep("mapQianDaoHongdian"));
    mapVideoRewardHongdain = engine::Weak<engine::Node>(root.findDeep("mapVideoRewardHongdain"));
    AdMask = engine::Weak<engine::Node>(root.findDeep("AdMask"));
    // Connects one button by node name. A name with no node, or a node with no Button, is skipped
    // without a message, so renaming a node in the scene silently disconnects its handler.
    const auto wire = [this](std::string_view name, void (MapUI::*handler)()) {
        if (engine::Node* n = node().findDeep(name))
            if (auto* button = n->getComponent<engine::ui::Button>()) button->onClick.add([this, handler] { (this->*handler)(); });
    };
    wire("ShopBtn", &MapUI::ClickShopUI);
    wire("GoogleSigninBtn", &MapUI::ClickGoogleSigninUI);
    wire("FirstPacksBtn", &MapUI::ClickFirstPacksUI);
    wire("SigninBtn", &MapUI::ClickSigninUI);
    wire("InvitationBtn", &MapUI::ClickInvitation);
    ResFeatureLabels();
    // Decided when the program is built: with kTestOperations false the three test buttons keep
    // their nodes but get no handler here.
    if constexpr (kTestOperations) {
        wire("TestSaleBtn", &MapUI::clickTestBtn);
        wire("TestAdBtn", &MapUI::TestAdPlay);
        wire("TestGameBtn", &MapUI::ChangeScenceGame);
    }
}

// Puts all labels into the current language. It runs once while the buttons are wired and can be
// called again after a language change, since it only rewrites texts. A feature button needs a
// direct child named "Label"; one without it is passed over.
void MapUI::ResFeatureLabels() {
    for (const auto& [button, key] : kFeatureLabels)
        if (engine::Node* n = node().findDeep(button))
            if (engine::Node* label = n->findChild("Label")) SetLanguage(key, label->getComponent<engine::ui::Text>());
    // The side buttons, the feature entries and the corner shortcuts carry
    // their own labels; a language chosen on the map reaches them at once.
    for (engine::Node* root : engine().roots()) {
        for (ClickBtnFun* button : root->getComponentsInChildren<ClickBtnFun>(true)) button->ResLanguage();
        // The labels the templates name by key (entries, corner menus, the backpack).
        for (LanguageText* label : root->getComponentsInChildren<LanguageText>(true)) label->Refresh();
    }
    // The drawer's chapter list.
    if (MapPanelUI* chapters = MapPanelUI::action.get()) {
        SetLanguage("SetMapUITitle", chapters->SetMapUITitle.get());
        for (const auto& entry : chapters->LMapObjChina)
            if (MapObjChina* chapter = entry.get()) chapter->ResLanguage();
    }
}

// ------------------------------------------------------------------ top bar

void MapUI::featureUpdate() {
    // These two run before the guard below on purpose. The back key has to work while a panel is
    // open, since closing that panel is one of its jobs, and the red dot follows the clock
    // whatever is on screen.
    SetVideoRewardRedDot();
    ReturnClick();
    if (UI::Instance().GetPanelCount() > 0 || Util::GetbForced_guidance() || data().bGrilMoveing) return;
    engine::InputSystem& input = engine::InputSystem::of(engine());
    // A top bar group reacts to a press and a release on the same group. The press only records
    // where it began; the release below compares. Pressing TopLeft and letting go over TopRight
    // therefore opens nothing.
    if (input.pointerPressedThisFrame()) {
        ResetIdle();
        oldPos = input.pointerPosition();
        engine::Node* hit = Util::TouchChecker(oldPos);
        if (!hit) return;
        const std::string& name = hit->name();
        if (name == "DownUI") {
            bClickUI = true;
        } else if (name == "TopLeft") {
            bClickUI = bClickTopLeft = true;
        } else if (name == "TopRight") {
            // A window asked to swallow the next press here.
            if (data().bOpenReward7) {
                // The request is used up by this one press. Returning before bClickTopRight is set
                // also makes the matching release do nothing, so the shop does not open.
                data().bOpenReward7 = false;
                return;
            }
            bClickUI = bClickTopRight = true;
        } else if (name == "TopCenter") {
            bClickUI = bClickTopCenter = true;
        }
        // The flags set above stay set, so a release in a later frame can still reach TopLeft,
        // TopRight or TopCenter. Those test bUiIsOpen again through FeatureButtonsOpen before they
        // act.
        if (data().bUiIsOpen) return;
    }
    if (input.pointerReleasedThisFrame()) {
        engine::Node* hit = Util::TouchChecker(input.pointerPosition());
        if (hit) {
            const std::string& name = hit->name();
            if (name == "TopLeft" && bClickTopLeft) TopLeft();
            else if (name == "TopRight" && bClickTopRight) TopRight();
            else if (name == "TopCenter" && bClickTopCenter) TopCenter();
        }
        // Cleared on a release anywhere, even over no node, so that a press dragged off its group
        // cannot pair with a later release.
        bClickUI = bClickTopLeft = bClickTopRight = bClickTopCenter = false;
    }
}

// The common guard of the handlers made by BUBBLE_MAP_FEATURE. Each condition must hold at the
// moment of the click; it is not asked again after the button's press time. ClickInvitation has a
// shorter check of its own.
bool MapUI::FeatureButtonsOpen() {
    const DataManager& d = data();
    return !d.bGrilMoveing && !Util::GetbForced_guidance() && !d.bUiIsOpen && !d.bAdMask &&
           BaseUIAnimation::bClickButton;
}

namespace {

// After the buttons' press time, the step runs on the map (not at all once the map is gone).
engine::Routine after(engine::Weak<MapUI> map, void (MapUI::*step)()) {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    if (MapUI* m = map.get()) (m->*step)();
}

}  // namespace

// Generates a click handler that tests the guard, then runs its Call step after the press
// animation. The routine gets a Weak rather than this, because the map may be destroyed during the
// wait. A new feature button needs one line here, a Call method and a wire line in
// wireFeatureButtons.
#define BUBBLE_MAP_FEATURE(Click, Call)                           \
    void MapUI::Click() {                                         \
        if (!FeatureButtonsOpen()) return;                        \
        startRoutine(after(engine::Weak<MapUI>(this), &MapUI::Call)); \
    }
BUBBLE_MAP_FEATURE(TopLeft, CallTopLeft)
BUBBLE_MAP_FEATURE(TopRight, CallTopRight)
BUBBLE_MAP_FEATURE(TopCenter, CallTopCenter)
BUBBLE_MAP_FEATURE(ClickShopUI, CallShopUI)
BUBBLE_MAP_FEATURE(ClickGoogleSigninUI, CallGoogleSigninUI)
BUBBLE_MAP_FEATURE(ClickFirstPacksUI, CallFirstPacksUI)
BUBBLE_MAP_FEATURE(ClickSigninUI, CallSigninUI)
#undef BUBBLE_MAP_FEATURE

void MapUI::CallTopLeft() { UI::Instance().OpenPanel(UIPanelType::BuyLivesChinaUI); }

// Opens the same panel as CallTopCenter; only the two flags differ. Both are written each time,
// one true and one false, so the choice of an earlier opening cannot linger, and they are written
// before OpenPanel so that the panel can read them as it opens.
void MapUI::CallTopRight() {
    data().ChinaShopOpenZuanshi = true;
    data().ChinaShopOpendaoju = false;
    UI::Instance().OpenPanel(UIPanelType::ChinaShop);
}

void MapUI::CallTopCenter() {
    data().ChinaShopOpendaoju = true;
    data().ChinaShopOpenZuanshi = false;
    UI::Instance().OpenPanel(UIPanelType::ChinaShop);
}

// The shop opens in either case; a stored DB_DoublePay other than 0 additionally raises
// ChinaShopOpen first.
void MapUI::CallShopUI() {
    if (data().GetUserDataI("DB_DoublePay") != 0) data().ChinaShopOpen = true;
    UI::Instance().OpenPanel(UIPanelType::ChinaShop);
}

void MapUI::CallGoogleSigninUI() { UIManager::Instance().OpenUI(EnumUIType::GGqiandaoUI); }
void MapUI::CallFirstPacksUI() { UIManager::Instance().OpenUI(EnumUIType::FirstPacksUI); }
void MapUI::CallSigninUI() { UIManager::Instance().OpenUI(EnumUIType::RewardBtnUI); }

// Unlike the other feature buttons this one acts at once, without the press time, and does not
// look at bUiIsOpen, bAdMask or bClickButton.
void MapUI::ClickInvitation() {
    if (data().bGrilMoveing || Util::GetbForced_guidance()) return;
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
    FaceBookApi* social = FaceBookApi::Action.get();
    PayManager* pay = PayManager::action.get();
    // With payment open and no login, the click starts the login and stops there; the player
    // clicks again once logged in to get the window. With payment closed, or no PayManager, the
    // window opens without a login.
    if (pay && pay->OpenPay && !(social && social->bLoginState)) {
        if (social) social->FackBookLogin();
        return;
    }
    UIManager::Instance().OpenUI(EnumUIType::InviteFriendsUI);
}

// ------------------------------------------------------------------ badges and dots

void MapUI::InitShowGuan() {
    // Without Google pay isCanQiandao keeps whatever value it had.
    if (!DataManager::bGooglePay) return;
    // The day is part of the key, so a 1 stored today blocks today only and tomorrow reads a
    // different record.
    isCanQiandao = data().GetUserDataI("DB_GGQianDaoBooL" + Util::GetNowTime_Day()) != 1;
}

// The dot needs two things: a day counter below 8 and no 1 stored under today's key. A counter of
// 7 with today still open shows it; a counter of 8 hides it whatever today's record says.
void MapUI::SetQiandaoRedDot() {
    engine::Node* dot = mapQianDaoHongdian.get();
    if (!dot) return;
    int days = data().GetUserDataI("DB_iqiandao7Count");
    if (days == 0) days = 1;  // unset: the first day
    dot->setActive(days < 8 && data().GetUserDataI("DB_SignOK7" + Util::GetNowTime_Day()) != 1);
}

// Called each frame from featureUpdate, so the dot lights by itself in the frame the clock reaches
// the stored time, with no timer to start or stop.
void MapUI::SetVideoRewardRedDot() {
    if (engine::Node* dot = mapVideoRewardHongdain.get())
        dot->setActive(Util::GetNowTime() >= data().GetUserDataI("DB_VideoNextTime"));
}

// ------------------------------------------------------------------ chapter star rewards

void MapUI::ResRewardMap(int index) {
    // Three stars for each level: a chapter of 20 levels with 45 stars won shows "45/60". The same
    // two numbers choose the star picture below.
    const int possible = MapRewardRule::LevelCount(index) * 3;
    const int won = UserManager::Instance().GetMapStar(index);
    SetText(RewardStarCount.get(), std::to_string(won) + "/" + std::to_string(possible));
    // The index counts from 0, while MapNumber is asked with a number counting from 1, so the
    // first chapter passes 1. If it returns nothing, the old text stays.
    if (const auto parts = MapRewardRule::MapNumber(index + 1))
        SetText(MapLevelText.get(), FillA1A2(Language("MapLevelText1"), parts->first, parts->second));
    SetPicture(MapRewardBtnImg.get(), MapRewardRule::StarCatcherPicture(won, possible), 173, 168);
    _MapRewardHondianRes(index);
}

// Switched off first, so a dot left by the chapter shown before disappears when this one has
// nothing to report.
void MapUI::_MapRewardHondianRes(int index) {
    Show(RenwuHongDian.get(), false);
    if (MapRewardHondianRes(index)) Show(RenwuHongDian.get(), true);
}

bool MapUI::MapRewardHondianRes(int index) const { return MapRewardRule::MapRewardHondianRes(index); }

bool MapUI::GetRewardFlag(int iMapID, int iIndex, int iMapStart) const {
    return MapRewardRule::GetRewardFlag(iMapID, iIndex, iMapStart);
}

// ------------------------------------------------------------------ the 24-hour gift

void MapUI::AutoTIme() {
    // Once DB_24hReward is set, no countdown starts and the text is left as it is.
    if (data().GetUserDataI("DB_24hReward") != 0) return;
    const std::int64_t elapsed = Util::GetNowTime() - data().GetUserDataI("DB_24hRewardTime");
    // At exactly kDaySeconds the countdown still starts, with 0 seconds left; only beyond it is
    // the text hidden.
    if (elapsed > kDaySeconds) {
        if (engine::ui::Text* text = daoJiShiTime.get()) text->node().setActive(false);
        return;
    }
    const int left = static_cast<int>(kDaySeconds - elapsed);
    // A second call while a countdown runs replaces it. Two routines would otherwise write
    // different times into the same text in turn.
    if (dayCountdown_.running()) stopRoutine(dayCountdown_);
    SetTime(left);
    dayCountdown_ = startRoutine(IESetTime(left));
}

// Shows the time as hours, minutes and seconds. A negative time is the signal to hide the text,
// which IESetTime uses at its end.
void MapUI::SetTime(int iTime) {
    engine::ui::Text* text = daoJiShiTime.get();
    if (!text) return;
    if (iTime < 0) {
        text->node().setActive(false);
        return;
    }
    // Zero is shown as one second, so the text goes from 00:00:01 to hidden and does not show
    // 00:00:00 at the end. 3661 seconds read 01:01:01.
    const int t = iTime == 0 ? 1 : iTime;
    text->node().setActive(true);
    text->setText(twoDigits(t % kDaySeconds / 3600) + ":" + twoDigits(t % 3600 / 60) + ":" + twoDigits(t % 60));
}

// Counts down to -1 and then waits once more. Started with 1, it shows 0 after the first second
// (as 00:00:01), hides the text at -1 after the second, and leaves the loop after the third. By
// then the stored start time normally lies more than a day back, so AutoTIme below ends the
// countdown; if the clock lags, it starts another.
engine::Routine MapUI::IESetTime(int iTime) {
    while (true) {
        co_await engine::wait(1);
        const bool last = iTime < 0;
        if (!last) --iTime;
        SetTime(iTime);
        if (last) break;
    }
    // The handle must be cleared before AutoTIme, which stops dayCountdown_ if it is running; that
    // would be this very routine.
    dayCountdown_ = {};
    AutoTIme();
}

// ------------------------------------------------------------------ advert blocker and back key

void MapUI::ShowAdMask() {
    // The cover and bShowAd take effect at once, bAdMask a second later. A new call restarts the
    // whole sequence, so the cover stays until 6 seconds after the latest call and an older
    // routine cannot lift it early.
    bShowAd = true;
    Show(AdMask.get(), true);
    if (adMask_.running()) stopRoutine(adMask_);
    adMask_ = startRoutine(IEShowAdMask());
}

engine::Routine MapUI::IEShowAdMask() {
    co_await engine::wait(1);
    // From here FeatureButtonsOpen refuses clicks, for 5 seconds. The flag lives in DataManager,
    // so a change to this routine must still reset it at the end, or those buttons would stay
    // dead.
    data().bAdMask = true;
    co_await engine::wait(5);
    data().bAdMask = false;
    bShowAd = false;
    Show(AdMask.get(), false);
}

void MapUI::ReturnClick() {
    engine::InputSystem& input = engine::InputSystem::of(engine());
    bool back = input.backPressedThisFrame();
    if constexpr (kTestOperations) {
        if (b && input.keyHeld(engine::Key::U)) {
            b = false;
            engine::Log::info("aaaa");
            back = true;
        }
    }
    if (!back) return;
    UI& panels = UI::Instance();
    // An open panel takes the back key first; the exit panel appears only when none is open.
    if (panels.GetPanelCount() > 0) panels.ClosePanel(true, false);
    else panels.OpenPanel(UIPanelType::ExitUI);
}

// ------------------------------------------------------------------ test operations

void MapUI::clickTestBtn() {
    // Today's record is set to 0 before the panel opens, so the test can be repeated on the same
    // day.
    data().SaveUserDate("DB_iNowDaySaleAd3" + Util::GetNowTime_Day(), 0);
    UI::Instance().OpenPanel(UIPanelType::SaleAd3UI);
}

void MapUI::TestAdPlay() {
    MusicController* music = MusicController::action.get();
    if (bTestAdPlay) {
        bTestAdPlay = false;
        if (music) music->PlayAdCloseMp3();
    } else if (music) {
        music->AdReturnOpenMp3();
    }
}

void MapUI::ChangeScenceGame() {
    // The lambda captures nothing, and has to stay so: the closure is gone after this statement,
    // while the routine resumes 2 seconds later and would read any capture from dead memory.
    startRoutine([]() -> engine::Routine {
        co_await engine::wait(2);
        SceneManager::Instance().ChangeScene(EnumSceneType::GameScene, GameSceneType::normal);
    }());
}

engine::Routine MapUI::IEUpdateUserLog(std::string str) {
    // Only to the loopback test host a developer configured; none by default.
    const std::string host = engine().settings().getString("debug.userLogHost");
    // Requiring the slash after the host makes the whole host name match, not just its beginning.
    const std::string prefix = "http://" + host + "/";
    const bool loopback = host.rfind("127.0.0.1", 0) == 0 || host.rfind("localhost", 0) == 0;
    if (!kTestOperations || host.empty() || !loopback || str.rfind(prefix, 0) != 0) {
        engine::Log::warning("MapUI.IEUpdateUserLog: no test host for \"", str, "\"; nothing sent");
        co_return;
    }
    engine::HttpRequest request;
    request.host = host;
    // Cutting one character before the prefix ends keeps its slash. With the host "localhost" the
    // prefix has 17 characters, so the path starts at index 16 and begins with "/".
    request.path = str.substr(prefix.size() - 1);
    engine().http().get(request, [](engine::HttpResponse) {});
}

engine::Routine MapUI::Time10() {
    for (int seconds = 20;; seconds += 20) co_await engine::wait(seconds);
}
