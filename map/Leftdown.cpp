/*
 * Moves and scales three menu entries out of the map's corner and back, and turns button taps into
 * panels. CornerFlyOut supplies the open flag, the duration and the button binding; this class
 * supplies the target places through fly. The bag, set and exit handlers check the open flag,
 * while the chapter list, leaderboard and monthly pass handlers do not. The node pointers are
 * weak, so an entry that is not there is skipped.
 */
#include "map/Leftdown.h"

#include "core/Keys.h"
#include "core/TestScript.h"
#include "economy/MonthDingYueState.h"
#include "engine/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "map/CornerFlyOut.h"
#include "presentation/panels/UI.h"
#include "core/platform/AdvertFront.h"

namespace {

// Where the entries stand when the menu is open, in the corner's pixels.
constexpr engine::Vec3 kBagOpen{70, 120, 0};
// From bag to exit x grows while y falls from 120 to 60 to -29, so the open entries form an arc
// around the corner.
constexpr engine::Vec3 kSetOpen{142, 60, 0};
constexpr engine::Vec3 kExitOpen{154, -29, 0};

}  // namespace

void Leftdown::awake() {
    engine::Node& root = node();
    bag = root.findDeep("bag");
    set = root.findDeep("set");
    exit = root.findDeep("exit");
    const engine::Weak<Leftdown> self = this;
    const auto bind = [&root, self](std::string_view name, void (Leftdown::*handler)()) {
        Bind(root, name, [self, handler] {
            if (Leftdown* menu = self.get()) (menu->*handler)();
        });
    };
    bind("leftdown", &Leftdown::Clickopen);
    bind("bag", &Leftdown::Clickbag);
    bind("set", &Leftdown::Clickset);
    bind("exit", &Leftdown::ClickExit);
    bind("MapListBtn", &Leftdown::ClickMap);
    bind("GoogleBtn", &Leftdown::ClickGoogle);
    bind("MonthDingYueBtn", &Leftdown::MonthDingYueClick);
}

void Leftdown::start() { action = this; }

void Leftdown::onEnable() {
    // The banner's failures reach the menu; it has nothing to do with them.
    bannerListener_ = engine().events().listen(AdvertFront::kBannerLoadedFailed, [] {}, this);
}

void Leftdown::onDisable() {
    if (bannerListener_) engine().events().stopListening(AdvertFront::kBannerLoadedFailed, bannerListener_);
    // 0 stands for "not listening", so a second disable in a row does not stop the same listener
    // again.
    bannerListener_ = 0;
}

void Leftdown::fly(bool opened) {
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    const std::pair<engine::Weak<engine::Node>*, engine::Vec3> entries[] = {
        {&bag, kBagOpen}, {&set, kSetOpen}, {&exit, kExitOpen}};
    for (const auto& [entry, place] : entries)
        if (engine::Node* n = entry->get()) {
            // A press during the flight starts the opposite one, so the old tweens must go first
            // or both would pull at the entry. Csale adds its scale tweens only after this loop,
            // behind the last kill.
            tweens.kill(n);
            tweens.localMove(n, opened ? place : engine::Vec3{}, ftime).setEase(engine::Ease::InSine);
        }
    Csale(opened);
}

void Leftdown::Csale(bool show) {
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    for (engine::Weak<engine::Node>* entry : {&bag, &set, &exit})
        if (engine::Node* n = entry->get()) tweens.scale(n, show ? 1.0f : 0.0f, ftime).setEase(engine::Ease::InSine);
}

void Leftdown::Clickbag() {
    // While folding, an entry still has some size for `ftime` and can be hit; the flag decides,
    // not what is visible.
    if (open) UI::Instance().OpenPanel(UIPanelType::PackSkillIconUI);
}

void Leftdown::Clickset() {
    if (open) UI::Instance().OpenPanel(UIPanelType::set1Panel);
}

void Leftdown::ClickExit() {
    if (open) UI::Instance().OpenPanel(UIPanelType::ExitUI);
}

void Leftdown::ClickMap() { UI::Instance().OpenPanel(UIPanelType::maplistPanel); }

void Leftdown::ClickGoogle() { UI::Instance().OpenPanel(UIPanelType::GooglePlay3Panel); }

void Leftdown::MonthDingYueClick() {
    // A subscriber gets today's gift, or word that it was sent; anyone else the offer.
    if (!MonthDingYueState::IsSubscriber()) {
        UI::Instance().OpenPanel(UIPanelType::MonthDingYuePanel);
        return;
    }
    // A day without an entry reads as the default 0, so the gift panel opens.
    const bool sent = TestScript::Instance().GetInt(Keys::PerDeviceDay("TDHadSend"), 0) != 0;
    UI::Instance().OpenPanel(sent ? UIPanelType::MonthDingYueTodaySendOverPanel
                                  : UIPanelType::MonthDingYueSendRewardEveryDayPanel);
}
