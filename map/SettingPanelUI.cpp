/*
 * Drives the map's side drawer: a strip of tabs that folds and unfolds, and a page that slides in
 * when a tab is tapped. update turns pointer input into onPress, the two drag checks and
 * onRelease, which call the open, close, fold and unfold methods. Those set flags and ask
 * BaseUIAnimation to change the drawer's animator state, and FollowState turns that state into
 * slides. bPanelFlag tells whether the strip is unfolded, bSettingPanelUIOpen whether the page is
 * open, and DataManager's bUiIsOpen tells other code that a UI is up.
 */
#include "map/SettingPanelUI.h"

#include <cmath>
#include <string>

#include "core/DataManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/MapPanelUI.h"
#include "map/SetPanelUI.h"
#include "map/SettingsCommon.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/LanguageUI.h"
#include "core/platform/BannerAds.h"
#include "core/platform/InitAndroid.h"

namespace {

// Where the page and the strip stand (local x, pixels of the drawer's frame).
constexpr float kPageClosed = 1250, kPageOpen = 110;
// kStripAway is an offset added to either resting place: 470 + 300 = 770 when unfolded, 560 + 300
// = 860 when folded.
constexpr float kStripUnfolded = 470, kStripFolded = 560, kStripOpen = -390, kStripAway = 300;
constexpr float kSlideSeconds = 0.25f;

// The operations marked guarded do nothing while the avatar walks or a forced guidance step runs.
bool guarded() { return DataManager::Instance().bGrilMoveing || Util::GetbForced_guidance(); }

// The mail tab counts as a tab for presses and drags, although onRelease picks no page for it and
// opens the drawer on the current one.
bool isTab(const engine::Node* hit) {
    if (!hit) return false;
    const std::string& n = hit->name();
    return n == SettingPanelUI::kMapBtn || n == SettingPanelUI::kMailBtn || n == SettingPanelUI::kSettingBtn;
}

bool named(const engine::Node* hit, std::string_view name) { return hit && hit->name() == name; }

void mapClickUI(bool on) {
    // The hook may be unset, so it is tested before the call.
    if (SettingPanelUI::SetMapClickUI) SettingPanelUI::SetMapClickUI(on);
}

engine::Vec3 at3(engine::Vec2 p) { return {p.x, p.y, 0}; }

}  // namespace

void SettingPanelUI::awake() {
    // Fills empty slots only, so references set beforehand are kept.
    auto find = [this](engine::Weak<engine::Node>& slot, std::string_view name) {
        if (!slot) slot = node().findDeep(name);
    };
    find(SettingPanelBtnBg, kBackground);
    find(Strip, "Strip");
    find(MapBtnObj, kMapBtn);
    find(SettingBtnObj, kSettingBtn);
    find(CloseBtn, "CloseBtn");
    find(MapObj_, "MapObj_");
    find(MapSet1_, "MapSet1_");
    find(MapSet2_, "MapSet2_");
    find(MapDianObj, "MapDianObj");
    find(QQqunObj, "QQqunObj");
    if (!mask) mask = node().find("mask");
    if (!MailCount)
        if (engine::Node* count = node().findDeep("MailCount")) MailCount = count->getComponent<engine::ui::Text>();
    if (engine::Node* close = CloseBtn.get())
        if (auto* button = close->getComponent<engine::ui::Button>()) {
            const engine::Weak<SettingPanelUI> self(this);
            button->onClick.add([self] {
                if (SettingPanelUI* d = self.get()) d->_CloseSettingBtnUI();
            });
        }
}

void SettingPanelUI::start() {
    action = this;
    bSettingPanelUIOpen = false;
    bSettingPanelUIReadyOpen = false;
    // The drawer opens on its map page; the settings tab is built active so that it is reachable.
    OpenMapReward();
    // OpenMapReward has just lit the map tab, but the drawer starts closed, where no tab is lit.
    setSelect(MapBtnObj, false);
    // The domestic edition folds the strip on every start.
    HideSettingBtnUI(false);
    if (InitAndroid* bridge = InitAndroid::action.get()) bridge->CheckQQqun();
}

void SettingPanelUI::onDestroy() {
    // If another drawer has already started and published itself, its flags are left alone.
    if (action.get() == this) {
        bSettingPanelUIOpen = false;
        bSettingPanelUIReadyOpen = false;
    }
}

int SettingPanelUI::StateInt() const {
    const engine::Node* drawer = SettingPanelBtnBg.get();
    const auto* animator = drawer ? drawer->getComponent<engine::Animator>() : nullptr;
    // Without an animator the state reads 0, which FollowState treats as closed with the strip
    // unfolded.
    return animator ? animator->getInteger("stateInt") : 0;
}

engine::Node* SettingPanelUI::TouchChecker(engine::Vec2 screen) { return Util::TouchChecker(screen); }

void SettingPanelUI::update(float /*dt*/) {
    // Runs before the input checks, so the slides still follow the animator while input is
    // ignored.
    FollowState(StateInt());
    if (guarded() || Util::GetNowOpenUI() || UI::Instance().GetPanelCount() > 0) return;
    engine::InputSystem& input = engine::InputSystem::of(engine());
    const engine::Vec2 pointer = input.pointerPosition();
    // A press frame never runs the drag checks. The release test stands apart, so a press and
    // release within one frame are both handled.
    if (input.pointerPressedThisFrame()) {
        onPress(pointer);
    } else if (input.pointerHeld() && (pointer.x != lastPointer_.x || pointer.y != lastPointer_.y)) {
        // The drag checks run on every move of a held press.
        CheckPanelMove(pointer);
        CheckPanelMove2(pointer);
    }
    if (input.pointerReleasedThisFrame()) onRelease(pointer);
    lastPointer_ = pointer;
}

void SettingPanelUI::onPress(engine::Vec2 screen) {
    DataManager& data = DataManager::Instance();
    if (bSettingPanelUIOpen || data.bUiIsOpen) {
        engine::Node* hit = TouchChecker(screen);
        // A press outside the drawer closes it. The close waits for the button animation first, so
        // bSettingPanelUIOpen is still true further down and the same press cannot fold the strip.
        if (!named(hit, kBackground) && !isTab(hit)) CloseSettingBtnUI();
    }
    engine::Node* hit = TouchChecker(screen);
    bool marked = false;
    if (isTab(hit) || named(hit, kClickPanel)) {
        settingscommon::Click();
        mapClickUI(true);
        nowFingerPos = at3(screen);
        bNowMovePanel = true;
        // Marks the press as a possible tab tap for onRelease, but not when a UI was already up at
        // the time.
        OldClickPanel = !data.bUiIsOpen;
        bSettingPanelUIReadyOpen = true;
        marked = true;
        if (named(hit, kMapBtn)) setSelect(MapBtnObj, true);
        if (named(hit, kSettingBtn)) {
            setSelect(SettingBtnObj, true);
            // Brings the settings tab back to its button list in case a sub-page was left showing.
            if (SetPanelUI* tab = SetPanelUI::action.get()) tab->hideall();
        }
    } else if (named(hit, kBackground)) {
        // A press on the page background starts a possible closing drag but not a tap, so
        // OldClickPanel is left unset.
        mapClickUI(true);
        nowFingerPos = at3(screen);
        bNowMovePanel = true;
        marked = true;
    }
    // The strip's handle acts on the press itself, not on the release, and not while the page is
    // open.
    if (marked && !bSettingPanelUIOpen && !guarded()) {
        startFingerPos = at3(screen);
        CheckClickPanel(hit);
    }
}

void SettingPanelUI::CheckClickPanel(engine::Node* hit) {
    if (!named(hit, kClickPanel)) return;
    // With bPanelFlag true the press folds the strip and clears the flag, so the next press
    // unfolds it.
    if (bPanelFlag) HideSettingBtnUI(true);
    else ShowSettingBtnUI();
}

void SettingPanelUI::onRelease(engine::Vec2 screen) {
    mapClickUI(false);
    bSettingPanelUIReadyOpen = false;
    if (OldClickPanel) {
        OldClickPanel = false;
        // Tested again at the release point, so sliding from one tab to another opens the page of
        // the second.
        engine::Node* hit = TouchChecker(screen);
        if (isTab(hit)) {
            if (bSettingPanelUIOpen || DataManager::Instance().bUiIsOpen) {
                bNowMovePanel = false;
                return;
            }
            // The page follows the tab released on.
            if (named(hit, kMapBtn)) OpenMapReward();
            else if (named(hit, kSettingBtn)) ShowSettingsPage();
            // May still decline: a folded strip, or one unfolded by this same press, does not open
            // the page.
            OpenSettingBtnUI();
        } else if (!bSettingPanelUIOpen) {
            // The finger left the tabs before release, so the highlight set in onPress is taken
            // off.
            setSelect(MapBtnObj, false);
            setSelect(SettingBtnObj, false);
        }
    }
    bNowMovePanel = false;
    // Cleared after OpenSettingBtnUI has tested it; clearing it earlier would let the drag that
    // unfolds the strip open the page as well.
    bShowPanelOpen = false;
}

void SettingPanelUI::OpenSettingBtnUI() {
    if (guarded() || LanguageUI::action) return;
    settingscommon::Click();
    // Set while the current press has unfolded the strip, or after the map opened the drawer
    // itself; the next full release clears it.
    if (bShowPanelOpen) return;
    bNowMovePanel = false;
    if (!bPanelFlag) return;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->OpenSettingPanelUI(SettingPanelBtnBg.get(), mask.get());
    bSettingPanelUIOpen = true;
    bSettingPanelUIReadyOpen = false;
    DataManager::Instance().bUiIsOpen = true;
    if (BannerAds* banner = BannerAds::THIS.get()) banner->ShowAds();
}

void SettingPanelUI::CloseSettingBtnUI() {
    if (guarded()) return;
    settingscommon::Click();
    bNowMovePanel = false;
    // The flags stay as they are until the routine's wait is over, so the drawer still counts as
    // open in the meantime.
    if (bPanelFlag && bSettingPanelUIOpen) startRoutine(IECloseSetting());
}

engine::Routine SettingPanelUI::IECloseSetting() {
    // Gives the press animation time to finish before the page slides away.
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    startClose();
    if (BannerAds* banner = BannerAds::THIS.get()) banner->HideAds();
}

// The closing step shared by the delayed routine and ChangeMapCloseSetting. It must clear
// bSettingPanelUIOpen, or CheckPanelMove would keep ignoring drags on the strip.
void SettingPanelUI::startClose() {
    bSettingPanelUIOpen = false;
    if (engine::Node* m = mask.get()) m->setActive(false);
    setSelect(MapBtnObj, false);
    setSelect(SettingBtnObj, false);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->CloseSettingPanelUI(SettingPanelBtnBg.get());
}

void SettingPanelUI::_CloseSettingBtnUI() {
    if (guarded()) return;
    settingscommon::Click();
    bNowMovePanel = false;
    // Unlike CloseSettingBtnUI, the close button also respects the click lock, since it plays a
    // press animation of its own.
    if (!bPanelFlag || !bSettingPanelUIOpen || !BaseUIAnimation::bClickButton) return;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(CloseBtn.get());
    startRoutine(IECloseSetting());
    // The highlights go at once instead of after the wait; startClose clears them again without
    // effect.
    setSelect(MapBtnObj, false);
    setSelect(SettingBtnObj, false);
}

// Closes at once, with no click feedback and no wait.
void SettingPanelUI::ChangeMapCloseSetting() {
    if (guarded()) return;
    bNowMovePanel = false;
    if (bPanelFlag && bSettingPanelUIOpen) startClose();
}

void SettingPanelUI::MapShowSettingBtnUI() {
    // The flag is forced to unfolded because the close methods do nothing while it is false.
    bPanelFlag = true;
    bNowMovePanel = false;
    bShowPanelOpen = true;
    bSettingPanelUIOpen = true;
    bSettingPanelUIReadyOpen = false;
    DataManager::Instance().bUiIsOpen = true;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->MapShowSettingBtnUI(SettingPanelBtnBg.get());
        service->bRightPanel = true;
    }
    OpenMapReward();
}

void SettingPanelUI::OpenMapReward() {
    if (engine::Node* page = MapObj_.get()) page->setActive(true);
    // SetPanelUI::ClickSettingBtn can hide the chapter list's node, so it has to be shown again
    // along with its page.
    if (MapPanelUI* chapters = MapPanelUI::action.get()) chapters->node().setActive(true);
    if (engine::Node* page = MapSet1_.get()) page->setActive(false);
    if (engine::Node* page = MapSet2_.get()) page->setActive(false);
    setSelect(SettingBtnObj, false);
    setSelect(MapBtnObj, true);
}

// The mirror of OpenMapReward: it swaps the page nodes and highlights but does not slide the
// drawer, so it can run before opening.
void SettingPanelUI::ShowSettingsPage() {
    if (engine::Node* page = MapObj_.get()) page->setActive(false);
    if (engine::Node* page = MapSet1_.get()) page->setActive(true);
    if (engine::Node* page = MapSet2_.get()) page->setActive(false);
    setSelect(MapBtnObj, false);
    setSelect(SettingBtnObj, true);
}

// Opens without looking at the strip's fold state or the current press, unlike OpenSettingBtnUI.
void SettingPanelUI::MapOpenSettingBtn() {
    if (guarded()) return;
    bNowMovePanel = false;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->OpenSettingPanelUI(SettingPanelBtnBg.get(), mask.get());
    bSettingPanelUIOpen = true;
    bSettingPanelUIReadyOpen = false;
    DataManager::Instance().bUiIsOpen = true;
}

void SettingPanelUI::HideSettingBtnUI(bool withSound) {
    if (guarded()) return;
    // Set after the guard, so a refused fold leaves the flag matching the strip.
    bPanelFlag = false;
    if (withSound)
        if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_Recover_swoop", false, 300);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->HideSettingBtnUI(SettingPanelBtnBg.get());
}

void SettingPanelUI::ShowSettingBtnUI() {
    if (guarded()) return;
    // Keeps the release that ends this press from also opening the page.
    bShowPanelOpen = true;
    bPanelFlag = true;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ShowSettingBtnUI(SettingPanelBtnBg.get());
}

void SettingPanelUI::MoveHideSettingBtnUI() {
    // Checks forced guidance alone, so the strip can still move aside while the avatar walks.
    // bPanelFlag is untouched, so the fold state is remembered.
    if (Util::GetbForced_guidance()) return;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->MoveHideSettingBtnUI(SettingPanelBtnBg.get());
}

void SettingPanelUI::MoveShowSettingBtnUI() {
    if (guarded()) return;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->MoveShowSettingBtnUI(SettingPanelBtnBg.get());
}

void SettingPanelUI::CheckPanelMove(engine::Vec2 screen) {
    // Works while the page is closed; CheckPanelMove2 takes over while it is open, so one move is
    // never handled by both.
    if (guarded() || !bNowMovePanel || bSettingPanelUIOpen) return;
    startFingerPos = at3(screen);
    if (!isTab(TouchChecker(screen))) return;
    // Measured from the press point, so dx is positive for a drag to the left: pressed at x 900
    // and now at 840 gives 60.
    const float dx = nowFingerPos.x - screen.x, dy = nowFingerPos.y - screen.y;
    xMoveDistance = std::abs(dx);
    yMoveDistance = std::abs(dy);
    // A drag that is mostly vertical, or exactly diagonal, is not taken as a fold or unfold.
    if (xMoveDistance <= yMoveDistance) return;
    // The bPanelFlag tests keep a continuing drag from repeating the action, since the distance
    // keeps counting from the press.
    if (dx > kFoldDrag && !bPanelFlag) ShowSettingBtnUI();
    else if (dx < -kFoldDrag && bPanelFlag) HideSettingBtnUI(false);
}

void SettingPanelUI::CheckPanelMove2(engine::Vec2 screen) {
    if (guarded() || !bNowMovePanel || !bSettingPanelUIOpen) return;
    if (!named(TouchChecker(screen), kBackground)) return;
    const float dx = nowFingerPos.x - screen.x, dy = nowFingerPos.y - screen.y;
    xMoveDistance = std::abs(dx);
    yMoveDistance = std::abs(dy);
    // Closing needs a drag to the right that is more horizontal than vertical: from x 300 to 500
    // gives dx -200, which counts if kCloseDrag is below 200.
    if (dx < -kCloseDrag && xMoveDistance > yMoveDistance) {
        // This also clears bNowMovePanel, so further moves of the same drag do nothing.
        CloseSettingBtnUI();
        bPanelFlag = true;
    }
}

void SettingPanelUI::ShowMailCount(int n) {
    if (engine::ui::Text* count = MailCount.get()) count->setText(std::to_string(n));
}

void SettingPanelUI::ShowQQQun() {
    if (engine::Node* entry = QQqunObj.get()) entry->setActive(true);
}

void SettingPanelUI::HideQQQun() {
    if (engine::Node* entry = QQqunObj.get()) entry->setActive(false);
}

void SettingPanelUI::ClickAddQQun() {
    if (InitAndroid* bridge = InitAndroid::action.get()) bridge->ClickAddQQun();
}

void SettingPanelUI::setSelect(const engine::Weak<engine::Node>& tab, bool on) {
    engine::Node* t = tab.get();
    if (!t) return;
    // The highlight is a child named "Select"; a tab without one is left unchanged.
    if (engine::Node* select = t->find("Select")) select->setActive(on);
}

void SettingPanelUI::FollowState(int state) {
    // Slides start on a change of state only; otherwise each frame would start the tweens anew.
    if (state == shownState_) return;
    shownState_ = state;
    // These defaults serve the closed, unfolded states, and the cases change just what differs.
    // State 1 gives page 110 and strip -390; state 3 keeps the page at 1250 and moves the strip to
    // 770; state 7 moves it to 860.
    float page = kPageClosed, strip = kStripUnfolded;
    switch (state) {
        case 1: case 9: page = kPageOpen; strip = kStripOpen; break;
        case 5: case 8: strip = kStripFolded; break;
        case 3: strip = kStripUnfolded + kStripAway; break;
        case 7: strip = kStripFolded + kStripAway; break;
        default: break;  // 0, 2, 4, 6: closed on the unfolded strip
    }
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    // Page and strip share one duration, so they move together; a missing node is skipped without
    // holding up the other.
    if (engine::Node* p = SettingPanelBtnBg.get()) tweens.localMoveX(p, page, kSlideSeconds);
    if (engine::Node* s = Strip.get()) tweens.localMoveX(s, strip, kSlideSeconds);
}
