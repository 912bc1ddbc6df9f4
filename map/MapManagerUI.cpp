/*
 * Runs the map's entry sequence and holds the scale of the page shown. start publishes the
 * component, applies the page through GoMap, which also updates the cloud, and then reads the
 * flags left in LevelManager to decide whether a level panel follows. When an unlock clip ends,
 * its callback starts the zoom routine, which can move the avatar or open a level. Some entry
 * flags are cleared by timed routines, so code running early in the entry still sees them set.
 * Presses are handled apart from this, in update.
 */
#include "map/MapManagerUI.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateLibrary.h"
#include "map/BtnManager.h"
#include "map/MapEntryPage.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/FireBase.h"

namespace {

// The cloud's clip number for a page: chapters 1 to 20, and 3 where 2 would be.
int cloudNumber(int page) {
    // Page 1 gives 3, and page 25 is held at 20.
    const int n = std::min(page + 1, 20);
    return n == 2 ? 3 : n;
}

float cloudScale(int page) { return page == 0 ? 1.0f : page == 1 ? 0.7f : 0.35f; }

}  // namespace

void MapManagerUI::awake() {
    if (engine::Node* father = node().findDeep("Map_cloudFather")) Map_cloudFather = father;
}

void MapManagerUI::start() {
    action = this;
    PayManager* wallet = PayManager::action.get();
    // LoadCloud returns early under this same condition, so the hidden parent receives no cloud
    // from it either.
    if (wallet && !wallet->OpenPay)
        if (engine::Node* father = Map_cloudFather.get()) father->setActive(false);
    iMapIndex = MapEntryPage::current;
    InitMapSale();
    // Passing true leaves out the loading display that other page changes show.
    GoMap(iMapIndex, true);

    LevelManager& level = LevelManager::Instance();
    DataManager& data = DataManager::Instance();
    if (level.bGoNextMap) startRoutine(IEResetDate());
    if (data.iFirstLoginGameLoadCloud == 0) startRoutine(IEResetDate2());
    // A first pass: the level buttons walk the avatar and open the next level.
    if (level.bOpenNewLevel) return;
    if (!level.bExit && !level.bFirstInMap && !level.bGoNextMap && level.bLastWin) {
        level.bLastWin = false;
        // After a cloud download the progress is the cloud's: nothing follows.
        if (FireBase::Action) {
            if (FireBase::bDownloadFacebookData) FireBase::bDownloadFacebookData = false;
            else startRoutine(IEOpenNextLevel2());
        }
    }
    // Cleared before the routine starts, so one restart opens the level only once.
    if (level.bRstart) {
        level.bRstart = false;
        startRoutine(IEOpenNextLevel1());
    }
}

void MapManagerUI::onDestroy() {
    if (action.get() == this) action = nullptr;
}

// The arrays start as zeros, so this has to run before GoMap, which would otherwise scale the node
// to 0. With these values the base scale equals the largest one, so SetMapStock and SetMapMax give
// the same result.
void MapManagerUI::InitMapSale() {
    MapSale.fill(1);
    MapSaleMin.fill(0.5f);
    MapSaleMax.fill(1);
    MapBorder.fill(800);
}

void MapManagerUI::GoMap(int iIndex, bool binit) {
    if (iIndex < 0 || iIndex >= UserManager::iMapCount) {
        engine::Log::error("MapManagerUI.GoMap: no page ", iIndex);
        return;
    }
    if (!binit)
        if (MapUI* map = MapUI::action.get()) map->ShowLodingUI();
    // Set before LoadCloud is called, because LoadCloud compares iMapIndex with the player's
    // chapter to decide on the lock cloud. A refused page returns earlier and leaves all page
    // state as it was.
    iMapIndex = iIndex;
    const auto page = static_cast<std::size_t>(iIndex);
    node().setLocalScale({MapSale[page], MapSale[page], MapSale[page]});
    node().setLocalPosition({0, 0, 0});
    NowMapSale = MapSale[page];
    NowMapSaleMin = MapSaleMin[page];
    NowMapSaleMax = MapSaleMax[page];
    NowMapBorder = MapBorder[page];
    LoadCloud(iIndex);
}

// ------------------------------------------------------------------ clouds

engine::Node* MapManagerUI::makeCloud(const std::string& clip) {
    // The old cloud goes first, so at most one is tracked at a time. It is gone even when the
    // parent or the template turns out to be missing and the result is null.
    if (engine::Node* old = _Map_cloudObj.get()) engine().destroy(old);
    _Map_cloudObj = nullptr;
    engine::Node* father = Map_cloudFather.get();
    if (!father) return nullptr;
    engine::Node* cloud = engine::TemplateLibrary::of(engine()).instantiate(Map_cloudObj, father);
    if (!cloud) {
        engine::Log::error("MapManagerUI: no cloud template \"", Map_cloudObj, "\"");
        return nullptr;
    }
    _Map_cloudObj = cloud;
    if (auto* skeleton = cloud->getComponent<engine::SkeletonAnimation>()) skeleton->setAnimation(0, clip, false);
    return cloud;
}

void MapManagerUI::LoadCloud(int iMapID) {
    PayManager* wallet = PayManager::action.get();
    // These exits come before the bRstart3 test, so the flag is not used up by a call that would
    // have done nothing anyway.
    if (LevelManager::bWwwDataFlag || (wallet && !wallet->OpenPay)) return;
    LevelManager& level = LevelManager::Instance();
    // The first cloud update after the quit panel is skipped.
    if (level.bRstart3) {
        level.bRstart3 = false;
        return;
    }
    // On page 0 with the player's chapter also 0, no lock cloud is made and unlock stays 0, so a
    // first entry plays "map1_unlock".
    int unlock = iMapID;
    if (UserManager::Instance().iNowMapID < iMapIndex) {
        makeCloud("map" + std::to_string(cloudNumber(iMapID)) + "_static");
        const float s = cloudScale(iMapID);
        // The scale is set on the parent, so a cloud that PlayMapCloud creates afterwards under
        // the same parent is drawn at it too.
        if (engine::Node* father = Map_cloudFather.get()) father->setLocalScale({s, s, s});
        unlock = iMapID + 1;
    } else {
        if (engine::Node* old = _Map_cloudObj.get()) engine().destroy(old);
        _Map_cloudObj = nullptr;
    }
    if (DataManager::Instance().iFirstLoginGameLoadCloud == 0) PlayMapCloud(unlock);
}

void MapManagerUI::PlayMapCloud(int iMapID) {
    // Unlock clips skip the substitution in cloudNumber: page 1 plays "map2_unlock", while its
    // lock cloud uses "map3_static". Pages from 19 up share number 20.
    engine::Node* cloud = makeCloud("map" + std::to_string(std::min(iMapID + 1, 20)) + "_unlock");
    auto* skeleton = cloud ? cloud->getComponent<engine::SkeletonAnimation>() : nullptr;
    auto entry = skeleton ? skeleton->current(0) : nullptr;
    if (!entry) {
        // Without its clip the cloud cannot end: zoom at once so the level still opens.
        engine::Log::error("MapManagerUI.PlayMapCloud: no unlock clip for page ", iMapID);
        SetMapMaxAni();
        return;
    }
    // The clip ends some time later, when this component or the cloud may be gone, so the callback
    // holds both weakly. It also compares the cloud with _Map_cloudObj, because a page change may
    // have replaced it meanwhile.
    engine::Weak<MapManagerUI> self = this;
    engine::Weak<engine::Node> played = cloud;
    entry->complete.add([self, played](engine::SkeletonAnimation::TrackEntry&) {
        MapManagerUI* pages = self.get();
        if (!pages) return;
        // The chapter is open once its cloud has parted: the cloud's last
        // picture must not stay over the page and its level buttons.
        if (engine::Node* done = played.get(); done && pages->_Map_cloudObj.get() == done) {
            pages->engine().destroy(done);
            pages->_Map_cloudObj = nullptr;
        }
        pages->SetMapMaxAni();
    });
}

// ------------------------------------------------------------------ scale

void MapManagerUI::SetMapMax() { node().setLocalScale({NowMapSaleMax, NowMapSaleMax, NowMapSaleMax}); }

void MapManagerUI::SetMapStock() { node().setLocalScale({NowMapSale, NowMapSale, NowMapSale}); }

void MapManagerUI::SetMapMaxAni() { startRoutine(IESetMapMaxAni()); }

// Stores the page offset that would bring vPos to the origin at the current scale: (100, -40) at
// scale 0.5 gives (-50, 20). z is kept. Outside a move to the next map, OldPos stays unchanged.
void MapManagerUI::SetMapGirlPos(engine::Vec3 vPos) {
    if (!LevelManager::Instance().bGoNextMap) return;
    const float s = node().localScale().x;
    OldPos = {-vPos.x * s, -vPos.y * s, vPos.z};
}

// Starts a tap: the present position becomes the reference from which update measures how far the
// page has moved.
void MapManagerUI::ReSetPos() {
    bClickBtn = true;
    const engine::Vec3 p = node().localPosition();
    MapNowPos = {p.x, p.y};
}

engine::Routine MapManagerUI::IESetMapMaxAni() {
    co_await engine::wait(0.1);
    const int passed = DataManager::Instance().GetUserDataI("DB_iNowPassLevelID");
    for (int step = 0; step < 30; ++step) {
        co_await engine::wait(0.01);
        const engine::Vec3 s = node().localScale();
        if (s.x < NowMapSaleMax) {
            // Each step adds a thirtieth of the gap that is left, so growth slows and stops short
            // of the maximum. From 0.4 towards 1 the first step adds 0.02, and 30 steps reach
            // about 0.78.
            const float grow = (NowMapSaleMax - s.x) / 30;
            node().setLocalScale({s.x + grow, s.y + grow, s.z + grow});
        }
    }
    // With the first-entry flag still 0 and a stored value of 1, the avatar moves instead of a
    // panel opening. Otherwise any value but 0 leads to the level panel, and 0 leads to nothing.
    if (DataManager::Instance().iFirstLoginGameLoadCloud == 0 && passed == 1) {
        if (BtnManager* buttons = BtnManager::action.get()) buttons->GirlMove(false);
    } else if (passed != 0) {
        startRoutine(IEOpenLevel());
    }
}

// ------------------------------------------------------------------ the level that follows

void MapManagerUI::openLevel() {
    // Callers may raise the index past the last level, as IEOpenNextLevel2 does after the final
    // one; this check then keeps any panel from opening.
    if (LevelManager::Instance().iNowSelectLevelIndex > LevelManager::iMaxLevelID) return;
    if (PayManager* wallet = PayManager::action.get()) {
        wallet->OpenSignOrPlay();
    } else if (UI::Instance().GetPanelCount() == 0) {
        UI::Instance().OpenPanel(UIPanelType::Play);
    }
}

engine::Routine MapManagerUI::IEOpenLevel() {
    co_await engine::wait(0.5);
    openLevel();
}

engine::Routine MapManagerUI::IEOpenNextLevel2() {
    co_await engine::wait(0.3);
    LevelManager::Instance().iNowSelectLevelIndex += 1;
    openLevel();
}

engine::Routine MapManagerUI::IEOpenNextLevel1() {
    co_await engine::wait(0.3);
    // Checked here as well as in openLevel, so that no sale is offered when there is no level to
    // follow it.
    if (LevelManager::Instance().iNowSelectLevelIndex > LevelManager::iMaxLevelID) co_return;
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (service && service->BuyLiveSale(false)) {
        // The level start follows the sale.
        DataManager::Instance().EBuyLiveSale = EnumUIType::PlayUI;
        UI::Instance().OpenPanel(UIPanelType::BuyLivesChinaUI);
        co_return;
    }
    openLevel();
}

engine::Routine MapManagerUI::IEResetDate() {
    // bGoNextMap stays set for these eight seconds, and SetMapGirlPos only works during that time.
    co_await engine::wait(8);
    LevelManager::Instance().bGoNextMap = false;
}

engine::Routine MapManagerUI::IEResetDate2() {
    // The wait lets the LoadCloud call made from start see 0 and play the unlock clip; once the
    // flag is 1, later page changes no longer play it.
    co_await engine::wait(1);
    DataManager& data = DataManager::Instance();
    data.iFirstLoginGameLoadCloud = 1;
    data.SaveUserDate("DB_FirstLoginGameLoadCloud", 1);
}

// ------------------------------------------------------------------ taps

void MapManagerUI::update(float /*dt*/) {
    if (bClickBtn) {
        const engine::Vec3 p = node().localPosition();
        // The two axes are added, so with the limit at 5 a move of 3 on each axis already ends the
        // tap.
        if (std::abs(p.x - MapNowPos.x) + std::abs(p.y - MapNowPos.y) > iMoveSetNumber) bClickBtn = false;
    }
    engine::InputSystem& input = engine::InputSystem::of(engine());
    if (input.pointerPressedThisFrame()) onPress(input.pointerPosition());
}

// A first press at (200, 300) is far from the stored point and replaces it; a second at (220, 310)
// 180 ms later is within both limits and counts as a double tap. A near but late press keeps the
// old point and renews only the time, so a quick third press can still complete the pair. Presses
// off the background also renew the time.
void MapManagerUI::onPress(engine::Vec2 screen) {
    const std::int64_t now = engine().clock().monotonicMs();
    engine::Node* hit = TouchChecker(screen);
    if (hit && hit->name() == kDoubleClickName) {
        const float dx = DoubleCliclOldPos.x - screen.x, dy = DoubleCliclOldPos.y - screen.y;
        const bool near = std::abs(dx) <= kDoubleTapPixels && std::abs(dy) <= kDoubleTapPixels;
        if (near && now - DoubleCliclOldTime < kDoubleTapMs) DoubleClickMap();
        else if (!near) DoubleCliclOldPos = {screen.x, screen.y, 0};
    }
    DoubleCliclOldTime = now;
}

engine::Node* MapManagerUI::TouchChecker(engine::Vec2 mouseposition) { return Util::TouchChecker(mouseposition); }

void MapManagerUI::DoubleClickMap() {
    // Returns before the stored point is cleared, so a double tap under an open panel neither
    // resets the zoom nor forgets the tap.
    if (UI::Instance().GetPanelCount() > 0) return;
    DoubleCliclOldPos = {-100, -100, 0};
    if (node().localScale().x > NowMapSale) {
        node().setLocalScale({NowMapSale, NowMapSale, NowMapSale});
        node().setLocalPosition({0, 0, 0});
    }
}

// Resetting the point is enough without touching the time: a press at coordinates of 0 or more is
// at least 100 away on each axis, beyond the 50 allowed.
void MapManagerUI::ResDoubleClick() { DoubleCliclOldPos = {-100, -100, 0}; }
