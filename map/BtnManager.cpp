/*
 * Builds one chapter page of the map, with level buttons, the dots between them and the avatar,
 * and runs the unlock after a win. GoMap tears down the old page and builds the new one; at the
 * next level's button it places the avatar through CheckCreateGirl, which starts IEOpenNextLevel.
 * Unless the map itself changes, GirlMove then walks the avatar, Unlocked opens the button and
 * IEOpenLevel picks the panel to show. DataManager's bGrilMoveing marks a walk due or running,
 * LevelManager's bOpenNewLevel a pending unlock. bClickBtn tells a tap from a drag and is kept by
 * update, lateUpdate and IEClickPermission.
 */
#include "map/BtnManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/EnumUIType.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "map/LevelBtnScript.h"
#include "map/MapEntryPage.h"
#include "map/MapManagerUI.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "core/platform/FaceBookApi.h"

namespace {

// The level at which the chapter-reward guidance replaces the level start.
constexpr int kGuidanceLevel = 5;
constexpr int kSaleLevel = 6;
constexpr float kButtonScale = 0.8f;
// The player's picture draws over the avatar and the page's chests, below the
// top bar's canvas and the panels over it.
constexpr int kPictureSorting = 4;

// The base offset of a page for SetMapGirlPos; CheckCreateGirl adds it to the avatar's scaled
// place. Pages without a case of their own share the default.
engine::Vec2 mainPos(int page) {
    switch (page) {
        case 0: return {-65, 138};
        case 1: return {-276, 572};
        case 2: return {-127, 210};
        case 3: return {-132, 193};
        case 4: return {-134.3f, 266.2f};
        case 5:
        case 6: return {-127, 248};
        case 7: return {-130, 260};
        case 17: return {-125, 270};
        default: return {-276, 100};
    }
}

// Pages count from 0 and table columns from 1: page 0 reads column map1.
std::string column(int page) { return "map" + std::to_string(page + 1); }

// "x#y" as two integers; false for anything else.
bool parsePosition(const std::string& cell, engine::Vec2& out) {
    // "120#340" gives (120, 340). out is written only once both halves have parsed, so a bad cell
    // leaves it as it was.
    const auto hash = cell.find('#');
    if (hash == std::string::npos) return false;
    const auto x = ConfigTable::ToInt(std::string_view(cell).substr(0, hash));
    const auto y = ConfigTable::ToInt(std::string_view(cell).substr(hash + 1));
    if (!x || !y) return false;
    out = {static_cast<float>(*x), static_cast<float>(*y)};
    return true;
}

// A missing cell, an empty one and a "0" all mark the end of a list; CountPositions and
// CreateBtnMin read nothing after it.
bool endsList(const std::string* cell) { return !cell || cell->empty() || *cell == "0"; }

}  // namespace

void BtnManager::awake() {
    // The page view's scroll view and the backdrop's picture, when the scene has them.
    for (engine::Node* n = node().parent(); n; n = n->parent())
        if (auto* scroll = n->getComponent<engine::ui::ScrollRect>()) {
            mapScrollRect = scroll;
            break;
        }
    if (engine::Node* page = node().parent())
        if (engine::Node* picture = page->findDeep("MapImgObj")) MapImg = picture;
}

void BtnManager::start() {
    DataManager::Instance().bGrilMoveing = false;
    action = this;
    UserManager::Instance().LoadNowPassLevelNumber();
    // The page every page component opens on (the return flags' rule, worked out once per entry).
    iMapIndex = MapEntryPage::current;
    for (int page = 0; page < UserManager::iMapCount; ++page) LMapCount[static_cast<std::size_t>(page)] = CountPositions(page);
    Btnsale.fill(kButtonScale);
    for (int page = 0; page < UserManager::iMapCount; ++page) LBtnMainPos[static_cast<std::size_t>(page)] = mainPos(page);
    // Needs Btnsale and LBtnMainPos filled: GoMap scales the buttons by the one and
    // CheckCreateGirl places the avatar by the other.
    GoMap(iMapIndex);
    if (FaceBookApi::Action && FaceBookApi::Action->bLoginState) LoadGirlImage();
}

void BtnManager::onDestroy() {
    if (action.get() == this) action = nullptr;
}

// Counts the filled rows from row 1 up to the first end mark, at most kMaxRows: rows 1 to 20
// filled and "0" in row 21 give 20.
int BtnManager::CountPositions(int page) {
    const ConfigTable& table = DataManager::Instance().dDataMapBtnConfig;
    const std::string col = column(page);
    int count = 0;
    while (count < kMaxRows && !endsList(table.find(std::to_string(count + 1), col))) ++count;
    return count;
}

engine::Vec2 BtnManager::FallbackPosition(int i, int count) {
    // A zigzag up the page, four columns wide, over the height the tables use.
    static constexpr float kColumns[] = {-220, -80, 80, 220, 80, -80};
    const float span = 1536;
    // Runs from -800 for the first button to 736 for the last; a single button gets 0, which
    // avoids dividing by zero. For i = 3 of 7 the place is x 220, y -800 + 1536 * 3 / 6 = -32.
    const float y = count > 1 ? -800 + span * static_cast<float>(i) / static_cast<float>(count - 1) : 0;
    return {kColumns[static_cast<std::size_t>(i) % 6], y};
}

void BtnManager::readPositions(int page) {
    // One button for every level of the chapter, whatever the table holds: a
    // missing or bad cell gets a place on the fallback layout.
    const DataManager& data = DataManager::Instance();
    const ConfigTable& table = data.dDataMapBtnConfig;
    const int levels = page < static_cast<int>(data.LMapBtnCount.size()) ? data.LMapBtnCount[static_cast<std::size_t>(page)] : 0;
    const std::string col = column(page);
    BtnPos.assign(static_cast<std::size_t>(levels), {0, 0});
    for (int i = 0; i < levels; ++i) {
        const std::string row = std::to_string(i + 1);
        const std::string* cell = table.find(row, col);
        engine::Vec2& pos = BtnPos[static_cast<std::size_t>(i)];
        if (!cell || !parsePosition(*cell, pos)) {
            engine::Log::error("MapBtnConfig: row ", row, ", chapter ", page + 1, ": no position (\"", cell ? *cell : "",
                               "\"); the button takes a fallback place");
            pos = FallbackPosition(i, levels);
        }
    }
}

// Dots are made as children of this layer, not of their buttons, so they are destroyed one by one.
// The picture hangs below the avatar and goes with it.
void BtnManager::clearPage() {
    for (auto& button : LBtnObj)
        if (LevelBtnScript* b = button.get()) engine().destroy(&b->node());
    for (auto& row : LBtnObjMin)
        for (auto& dot : row)
            if (LevelBtnScriptMin* d = dot.get()) engine().destroy(&d->node());
    if (engine::Node* girl = Girl.get()) engine().destroy(girl);
    LBtnObj.clear();
    LBtnObjMin.clear();
    Girl = nullptr;
    GirlImage = nullptr;
}

void BtnManager::GoMap(int page) {
    if (page < 0 || page >= UserManager::iMapCount) {
        engine::Log::error("BtnManager.GoMap: no page ", page);
        return;
    }
    // A rebuild ends what was pending for the old page: its walk among it.
    stopAllRoutines();
    // stopAllRoutines ended this loop as well, so the rebuild starts it again.
    permission_ = startRoutine(IEClickPermission());
    DataManager& data = DataManager::Instance();
    // A pending walk that was just stopped can no longer clear this flag, and while it is set the
    // bag button ignores taps.
    data.bGrilMoveing = false;

    node().setLocalScale({1, 1, 1});
    iMapIndex = page;
    readPositions(page);
    clearPage();

    UserManager& user = UserManager::Instance();
    PayManager* wallet = PayManager::action.get();
    // Without a wallet the chapters count as locked; a wallet with OpenPay off lets later chapters
    // show their buttons.
    const bool locked = !wallet || wallet->OpenPay;
    // A chapter beyond the player's shows no buttons and no avatar.
    if (user.iNowMapID < page && locked) return;

    if (static_cast<std::size_t>(page) >= data.LMapStarBtnID.size()) {
        engine::Log::error("BtnManager.GoMap: the chapter tables have no page ", page);
        return;
    }
    const std::size_t n = BtnPos.size();
    // Both lists are sized before the loop because CreateBtnMin refuses a row beyond LBtnObjMin. A
    // button that cannot be made leaves its slot null, and readers skip it.
    LBtnObj.resize(n);
    LBtnObjMin.resize(n);
    LevelManager& level = LevelManager::Instance();
    // The table holds the id before the chapter's first: an entry of 20 makes the first button 21
    // and the fifth 25.
    const int first = data.LMapStarBtnID[static_cast<std::size_t>(page)] + 1;
    const int passed = user.iNowPassLevelID;
    const bool allPassed = data.GetUserDataI("DB_iNowPassLevelID") == LevelManager::iMaxLevelID;
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(engine());
    for (std::size_t i = 0; i < n; ++i) {
        const int id = first + static_cast<int>(i);
        engine::Node* made = templates.instantiate(_LevelBtn, &node());
        LevelBtnScript* button = made ? made->getComponent<LevelBtnScript>() : nullptr;
        if (!button) {
            engine::Log::error("BtnManager: the level button template \"", _LevelBtn, "\" has no LevelBtnScript");
            if (made) engine().destroy(made);
            continue;
        }
        made->setName("LevelBtn_" + std::to_string(id));
        made->setLocalPosition({BtnPos[i].x, BtnPos[i].y, 0});
        // Stored before CheckCreateGirl, which reads this slot to put the pin on the button.
        LBtnObj[i] = button;

        // The avatar belongs to the first level not yet passed. Once the last level is passed
        // there is no such button, so it goes to the last level on the last page.
        if (!allPassed ? id == passed + 1 : (page == UserManager::iMapCount - 1 && id == LevelManager::iMaxLevelID))
            CheckCreateGirl(static_cast<int>(i));

        button->UpdateBtnScale(Btnsale[static_cast<std::size_t>(page)]);
        button->SelectLevelIndex(id);
        button->SetBtnState(user.GetLevelStar(id));
        // The level just won: its dots go back to not passed, so that GirlMove can pass them one
        // after another during the walk.
        if (level.bOpenNewLevel && id == passed) {
            button->HideStar();
            HideBtnMin(static_cast<int>(i));
        }
        // With 24 levels passed, 25 is open and 26 onward are closed. While an unlock is pending
        // 25 is closed too, and Unlocked opens it later.
        if (id > passed + 1 || (id == passed + 1 && level.bOpenNewLevel)) {
            button->HideNumber();
            HideBtnMin(static_cast<int>(i));
        } else {
            button->SetPassLevel();
        }
    }
}

LevelBtnScript* BtnManager::ButtonOf(int levelId) const {
    for (const auto& button : LBtnObj)
        if (LevelBtnScript* b = button.get(); b && b->iLevelIndexID == levelId) return b;
    return nullptr;
}

// ------------------------------------------------------------------ the avatar

void BtnManager::CheckCreateGirl(int i) {
    LevelManager& level = LevelManager::Instance();
    DataManager& data = DataManager::Instance();
    int stand = i;
    // The avatar stands on its own button when no unlock is pending, when a map change takes the
    // place of the walk, or on a page's first button, which has no earlier one to walk from.
    // Otherwise it waits one back: for i = 4 it stands on button 3 and iGirlNextID is 4.
    if (!level.bOpenNewLevel || level.bGoNextMap || i == 0) {
        if (LevelBtnScript* b = LBtnObj[static_cast<std::size_t>(i)].get()) b->Createfx_ui_mapPin();
        iGirlNextID = i;
    } else {
        // A walk is due from the level just won; it counts as running from now,
        // so nothing changes the page under it.
        iGirlNextID = i;
        stand = i - 1;
        data.bGrilMoveing = true;
    }
    const engine::Vec2 at = BtnPos[static_cast<std::size_t>(stand)];
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(engine());
    engine::Node* girl = templates.instantiate(GirlObj, &node());
    if (girl) {
        girl->setLocalPosition({at.x, at.y, 0});
        girl->setLocalScale({100, 100, 1});
        Girl = girl;
        if (engine::Node* finger = girl->findChild("finger")) finger->setActive(isShowFinger);
        if (engine::Node* holder = templates.instantiate(GirlImageObj, girl)) {
            // The avatar is scaled by 100, so 0.01 brings its child back to page size; the offset
            // of 1 set next is then 100 page units.
            holder->setLocalScale({0.01f, 0.01f, 1});
            holder->setLocalPosition({0, 1, 0});
            auto* canvas = holder->getComponent<engine::ui::Canvas>();
            if (!canvas) {
                canvas = holder->addComponent<engine::ui::Canvas>();
                canvas->mode = engine::ui::Canvas::Mode::World;
            }
            canvas->overrideSorting = true;
            canvas->sortingOrder = kPictureSorting;
            GirlImage = holder;
        }
    } else {
        engine::Log::error("BtnManager: no avatar template \"", GirlObj, "\"");
    }

    MapManagerUI* pages = MapManagerUI::action.get();
    if (pages && !level.bGoNextMap && data.iFirstLoginGameLoadCloud != 0) pages->SetMapMax();
    if (engine::ui::ScrollRect* scroll = mapScrollRect.get()) {
        const engine::Node* picture = MapImg.get();
        const float height = picture ? picture->size().y : 0;
        // Without a picture the height is 0; the scroll is then left alone instead of dividing by
        // zero.
        if (height > 0) scroll->setVerticalNormalizedPosition(at.y / height);
    }
    if (pages) {
        const engine::Vec2 base = LBtnMainPos[static_cast<std::size_t>(iMapIndex)];
        // The page view gets the avatar's place scaled by page and moved by the base. On page 1,
        // (100, 200) becomes (100 * 0.7 - 276, 200 * 0.7 + 572) = (-206, 712).
        const float k = iMapIndex == 0 ? 1.0f : iMapIndex == 1 ? 0.7f : 0.35f;
        pages->SetMapGirlPos({at.x * k + base.x, at.y * k + base.y, 0});
    }
    UserManager::Instance().SetNowMapID(iMapIndex);
    startRoutine(IEOpenNextLevel(iMapIndex));
    LoadGirlImage();
}

engine::Routine BtnManager::IEOpenNextLevel(int page) {
    co_await engine::wait(0.2);
    LevelManager& level = LevelManager::Instance();
    // Asked after the wait, so an unlock that was handled meanwhile is not run a second time.
    if (!level.bOpenNewLevel) co_return;
    if (level.bGoNextMap) {
        // The page view's cloud and zoom open the level after it.
        if (MapManagerUI* pages = MapManagerUI::action.get()) pages->PlayMapCloud(page);
        Unlocked(false);
    } else {
        GirlMove(true);
    }
}

void BtnManager::GirlMove(bool bFlag) {
    DataManager& data = DataManager::Instance();
    // IEOpenNextLevel passes bFlag true; a caller that passes false skips this hand-over and gets
    // the walk.
    if (data.iFirstLoginGameLoadCloud == 0 && data.GetUserDataI("DB_iNowPassLevelID") == 1 && bFlag) {
        // The page view walks the avatar itself once its zoom ends.
        data.bGrilMoveing = false;
        return;
    }
    // A negative id would turn into a huge index, so it is raised to 0 first; the test below still
    // sees the original value and refuses 0 and less.
    const std::size_t next = static_cast<std::size_t>(std::max(iGirlNextID, 0));
    if (iGirlNextID <= 0 || next >= BtnPos.size()) {
        data.bGrilMoveing = false;
        return;
    }
    std::vector<engine::Vec3> waypoints;
    for (std::size_t k = 0; k < 3; ++k) {
        // Row next - 1 holds the dots that lead from the button left behind to the new one. They
        // are given delays of 0.6, 1.2 and 1.8 s, and the first empty slot ends the row.
        LevelBtnScriptMin* dot = LBtnObjMin[next - 1][k].get();
        if (!dot) break;
        waypoints.push_back(dot->node().localPosition());
        dot->WaitPass(static_cast<float>(k + 1) * 0.6f);
    }
    waypoints.push_back({BtnPos[next].x, BtnPos[next].y, 0});
    data.bGrilMoveing = true;
    engine::Node* girl = Girl.get();
    if (!girl) {
        // Without an avatar there is no walk to wait for, but the level must still open.
        Unlocked(true);
        return;
    }
    const engine::Weak<BtnManager> self = this;
    engine::TweenSystem::of(engine())
        .localPath(girl, std::move(waypoints), kWalkSeconds, engine::PathType::CatmullRom)
        .setEase(engine::Ease::InSine)
        .onComplete([self] {
            if (BtnManager* layer = self.get()) layer->Unlocked(true);
        });
}

// Ends an unlock, after the walk or during a map change. It must run once per unlock, since each
// call moves the selected level up by one.
void BtnManager::Unlocked(bool b) {
    LevelManager& level = LevelManager::Instance();
    DataManager::Instance().bGrilMoveing = false;
    // IEOpenLevel reads the selected level only after its 0.3 s wait, so it sees the index raised
    // below.
    if (!level.bGoNextMap) startRoutine(IEOpenLevel());
    // Cleared so that a rebuild of the page does not walk the avatar again.
    level.bOpenNewLevel = false;
    level.iNowSelectLevelIndex += 1;
    const std::size_t next = static_cast<std::size_t>(std::max(iGirlNextID, 0));
    if (LevelBtnScript* button = next < LBtnObj.size() ? LBtnObj[next].get() : nullptr) {
        button->ShowNumber();
        button->SetPassLevel();
        button->Unlocked(b);
    }
    if (SoundController::action) SoundController::action->playNow("ui_level_unlocked", false, 300);
}

engine::Routine BtnManager::IEOpenLevel() {
    co_await engine::wait(0.3);
    DataManager& data = DataManager::Instance();
    const int L = LevelManager::Instance().iNowSelectLevelIndex;
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    // The first match ends the routine: the life sale, then a level past the last, then the
    // guidance level. Only after these can the play panel open.
    if (service && service->BuyLiveSale(true)) {
        data.EBuyLiveSale = EnumUIType::PlayUI;
        UI::Instance().OpenPanel(UIPanelType::BuyLivesChinaUI);
        co_return;
    }
    if (L > LevelManager::iMaxLevelID) co_return;
    if (L == kGuidanceLevel) {
        ShowMapRewardForced_guidance();
        co_return;
    }
    // The sale panel this key names does not open on this edition.
    if (L == kSaleLevel && data.GetUserDataI("SaleAdUILoginReward") == 0) data.sale_adKey = "SaleAdUILoginReward";
    if (PayManager* wallet = PayManager::action.get()) {
        // The wallet decides what opens when there is one; the fallback opens Play only while no
        // other panel is up.
        wallet->OpenSignOrPlay();
    } else if (UI::Instance().GetPanelCount() == 0) {
        UI::Instance().OpenPanel(UIPanelType::Play);
    }
}

void BtnManager::ShowMapRewardForced_guidance() {
    DataManager& data = DataManager::Instance();
    if (data.GetUserDataI("DB_bForced_guidance1") != 0 || !MapUI::action) return;
    data.bForced_guidance = 0;
    MapUI::action->ShowMapRewardForced_guidance();
}

void BtnManager::ShowFinger() {
    engine::Node* girl = Girl.get();
    if (!girl) return;
    if (engine::Node* finger = girl->findChild("finger")) finger->setActive(true);
    // Remembered so that CheckCreateGirl gives the next avatar the same finger state after a
    // rebuild.
    isShowFinger = true;
}

void BtnManager::HideFinger() {
    engine::Node* girl = Girl.get();
    if (!girl) return;
    if (engine::Node* finger = girl->findChild("finger")) finger->setActive(false);
    isShowFinger = false;
}

void BtnManager::LoadGirlImage() {
    // No social login on this edition: the avatar keeps its default head.
    FaceBookApi* social = FaceBookApi::Action.get();
    if (!social || !social->bLoginState || !GirlImage) return;
}

// ------------------------------------------------------------------ the page's buttons

void BtnManager::Reslanguage() {
    for (auto& button : LBtnObj)
        if (LevelBtnScript* b = button.get()) b->Reslanguage();
}

void BtnManager::ResNowBtnReward() {
    const int level = DataManager::Instance().iLevelRewardLevelID;
    for (auto& button : LBtnObj)
        if (LevelBtnScript* b = button.get(); b && b->iLevelIndexID == level) b->SetRewardState(level);
}

void BtnManager::ClearRewardRemark() {
    for (auto& button : LBtnObj)
        if (LevelBtnScript* b = button.get()) b->ClearRemark();
}

// row is the button's index on this page, buttonId its key in the dot table.
void BtnManager::CreateBtnMin(int row, int buttonId, float scale, int starState) {
    if (row < 0 || static_cast<std::size_t>(row) >= LBtnObjMin.size()) return;
    const ConfigTable& table = DataManager::Instance().dDataMapBtnConfig_min;
    const std::string key = std::to_string(buttonId);
    for (int s = 1; s <= 3; ++s) {
        const std::string* cell = table.find(key, "Pos" + std::to_string(s));
        engine::Vec2 at;
        // Stopping at the first end or failure keeps the slots filled without gaps, which
        // HideBtnMin and GirlMove rely on: they stop at the first null slot.
        if (endsList(cell)) break;
        if (!parsePosition(*cell, at)) {
            engine::Log::error("MapBtnConfig_min: button ", buttonId, ", Pos", s, ": bad cell \"", *cell, "\"");
            break;
        }
        engine::Node* made = engine::TemplateLibrary::of(engine()).instantiate(_LevelBtnMin, &node());
        LevelBtnScriptMin* dot = made ? made->getComponent<LevelBtnScriptMin>() : nullptr;
        if (!dot) break;
        made->setLocalPosition({at.x, at.y, 0});
        dot->UpdateBtnScale(scale);
        if (starState > 0) dot->SetPassLevel();
        LBtnObjMin[static_cast<std::size_t>(row)][static_cast<std::size_t>(s - 1)] = dot;
    }
}

void BtnManager::HideBtnMin(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= LBtnObjMin.size()) return;
    for (auto& slot : LBtnObjMin[static_cast<std::size_t>(i)]) {
        LevelBtnScriptMin* dot = slot.get();
        if (!dot) break;
        dot->SetNoPassLevel();
    }
}

// ------------------------------------------------------------------ every frame

void BtnManager::update(float /*dt*/) {
    engine::InputSystem& input = engine::InputSystem::of(engine());
    if (input.pointerPressedThisFrame()) {
        ClearRewardRemark();
        bClickTimeDown = true;
        // A new press is a tap until the page moves under it.
        bClickBtn = true;
        if (MapManagerUI* pages = MapManagerUI::action.get()) pages->ReSetPos();
    }
    if (input.pointerReleasedThisFrame()) bClickTimeDown = false;

    engine::Node* girl = Girl.get();
    engine::Node* holder = GirlImage.get();
    if (girl && holder)
        if (engine::SkeletonAnimation* skeleton = SkeletonOf(*girl))
            if (auto bone = skeleton->boneWorldPosition("play_icon")) {
                // The bone moves with the animation, so its place is taken over each frame, turned
                // from world space into the avatar's own.
                const engine::Vec3 at = girl->inverseTransformPoint(*bone);
                holder->setLocalPosition({at.x, at.y, 0});
            }
}

engine::SkeletonAnimation* BtnManager::SkeletonOf(engine::Node& girl) {
    if (auto* skeleton = girl.getComponent<engine::SkeletonAnimation>()) return skeleton;
    engine::Node* body = girl.findChild("body");
    return body ? body->getComponent<engine::SkeletonAnimation>() : nullptr;
}

void BtnManager::lateUpdate(float /*dt*/) {
    // After this frame's drag: a press whose page moved too far is no tap. Its
    // release, at the start of a later frame, then opens nothing.
    engine::InputSystem& input = engine::InputSystem::of(engine());
    if (!input.pointerHeld()) return;
    MapManagerUI* pages = MapManagerUI::action.get();
    if (!pages) return;
    const engine::Vec3 p = pages->node().localPosition();
    // The distance is the sum of both axes: 6 across and 5 up count as 11. The flag is only
    // cleared here, so dragging back to the start does not turn the press into a tap again.
    if (std::abs(p.x - pages->MapNowPos.x) + std::abs(p.y - pages->MapNowPos.y) > pages->iMoveSetNumber) bClickBtn = false;
}

// Allows taps again within about 0.1 s of a drag's end. The loop has no end of its own; it stops
// with the component's routines, as in GoMap.
engine::Routine BtnManager::IEClickPermission() {
    engine::InputSystem& input = engine::InputSystem::of(engine());
    while (true) {
        co_await engine::wait(0.1);
        // Not in the release frame itself: that frame's tap has been decided already.
        if (!input.pointerHeld() && !input.pointerReleasedThisFrame()) bClickBtn = true;
    }
}
