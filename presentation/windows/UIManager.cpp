/*
 * Opens, lists and closes the older windows. A request either passes the rules in the single-kind
 * OpenUI or skips them through the other entries, then waits on stackOpenUIs until AsyncLoadData
 * hands it to createWindow, which lists the finished window in dicOpenUIs. Closing ends in
 * CloseUI(type, obj): the entry leaves the table when the window reports Closing, and
 * reopenRemembered may then bring back one kind from oldUI. Both directions share DataManager's
 * bUiIsOpen, which has to be cleared before a remembered window is reopened, because the opening
 * rules read it.
 */
#include "presentation/windows/UIManager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/CoroutineController.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/UIPathDefines.h"
#include "presentation/windows/WindowComponents.h"

namespace {

// TestOne has the value 0, which a fresh or reset slot holds; None is written when a remembered
// window is taken out. TestOne itself can therefore not be remembered.
bool isFree(EnumUIType slot) { return slot == EnumUIType::TestOne || slot == EnumUIType::None; }

// The kinds that open even while another older window or the settings panel is up.
bool alwaysLetThrough(EnumUIType type) {
    return type == EnumUIType::BuyDaojuUI || type == EnumUIType::cdkeyUI || type == EnumUIType::MapRewardUI ||
           type == EnumUIType::LanguageUI || type == EnumUIType::aboutChinaUI;
}

// Null means the kind opens without a sound.
const char* openingSound(EnumUIType type) {
    switch (type) {
        case EnumUIType::PlayUI: return "ui_popup_start_level_appear";
        case EnumUIType::GuideMaxUI:
        case EnumUIType::GuideMinUI:
        case EnumUIType::ChinaShopUI: return nullptr;
        default: return "ui_info_swoop";
    }
}

}  // namespace

void UIManager::Init() {
    dicOpenUIs.clear();
    stackOpenUIs.clear();
    // The array is static, so it is emptied here explicitly; TestOne reads as free.
    oldUI.fill(EnumUIType::TestOne);
    // Window templates name their behaviours; make sure the factory knows them.
    RegisterWindowComponents();
}

// ------------------------------------------------------------------ opening

void UIManager::OpenUI(EnumUIType type, const std::vector<std::any>& params) {
    DataManager& data = DataManager::Instance();
    LevelManager& level = LevelManager::Instance();

    // The flower mode's boss level ends without a win window; its reward is shown in the level.
    if (type == EnumUIType::WinUI && level.bBossHuang) {
        // The flag is cleared before the reward calls, so the reward is paid once however often
        // the win is reported. A win without a pending reward opens nothing either.
        if (level.bBossHuangReward) {
            level.bBossHuangReward = false;
            if (AddJianKangDu) AddJianKangDu(50);
            if (BossReward) BossReward();
            if (data.GetUserDataI("HuangchongbossFirst") == 0) data.SaveUserDate("HuangchongbossFirst", 1);
        }
        return;
    }
    // This stops every kind, including the five that alwaysLetThrough exempts from the later
    // checks.
    if (data.bGrilMoveing) return;

    // Some three-star wins ask for a rating first.
    const int levelId = level.iNowSelectLevelIndex;
    // Level 7 and the multiples of 20 qualify: 20 and 40 ask for a rating, 27 does not. From here
    // on the request is for RateUsUI, so the sound, the rules and the template are those of that
    // kind.
    if (type == EnumUIType::WinUI && edition.bGooglePay && !data.bRateUsUIOpen &&
        data.GetUserDataI("DB_Google_Score") == 0 && level.iNowStar == 3 && (levelId == 7 || levelId % 20 == 0) &&
        !edition.bChinaIos)
        type = EnumUIType::RateUsUI;

    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->bbtnDown = false;
    if (const char* sound = openingSound(type))
        if (SoundController* player = SoundController::action.get()) player->playNow(sound, false, 300);

    if (!alwaysLetThrough(type)) {
        const bool settingsOpen = bSettingPanelUIOpen && bSettingPanelUIOpen();
        if (settingsOpen || data.bUiIsOpen || data.bAdMask) return;
    }

    openUI(false, {type}, params);
    // Already open (the flag had been cleared by a close of another kind): it counts as open again.
    if (IsOpen(type)) {
        // The table is asked first because a template that failed to build leaves no entry.
        // Setting the flag then would turn later windows away with nothing on screen to close.
        data.bUiIsOpen = true;
        if (ResInvitationObj) ResInvitationObj();
    }
}

void UIManager::OpenUI(const std::vector<EnumUIType>& types) {
    std::vector<EnumUIType> request = types;
    // Only the first kind is swapped for the Chinese edition; a BuyGoldUI in second place stays as
    // it is.
    if (edition.bChinaVersion && !request.empty() && request.front() == EnumUIType::BuyGoldUI)
        request.front() = EnumUIType::ChinaShopUI;
    openUI(false, request, {});
}

void UIManager::OpenUICloseOthers(const std::vector<EnumUIType>& types) { openUI(true, types, {}); }

void UIManager::OpenUICloseOthers(EnumUIType type, const std::vector<std::any>& params) {
    openUI(true, {type}, params);
}

void UIManager::openUI(bool closeOthers, const std::vector<EnumUIType>& types, const std::vector<std::any>& params) {
    // This has to come before the loop, since IsOpen would otherwise skip a requested kind that is
    // about to be closed.
    if (closeOthers) CloseUIAll();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const EnumUIType type = types[i];
        if (i == 1) {
            // The window to come back to, remembered whether or not it is open now.
            auto slot = std::find_if(oldUI.begin(), oldUI.begin() + 5, isFree);
            // With slots 0 to 4 all taken the kind is not remembered, but the request goes on.
            if (slot != oldUI.begin() + 5) *slot = type;
        }
        if (IsOpen(type)) continue;
        // The stack is emptied from the back, so for {X, W} with neither open, W is created first
        // and X after it.
        stackOpenUIs.emplace_back(type, UIPathDefines::GetPrefabPathByType(type), params);
    }
    // Entries left over from a run that failed are still here, so a routine can start even when
    // this call queued nothing new.
    if (stackOpenUIs.empty()) return;
    // The routine's first step runs now, so the windows exist when this returns.
    CoroutineController::Instance()->startRoutine(AsyncLoadData());
}

// Each entry is popped before its window is built, so one that throws is not tried again, while
// those beneath it stay queued.
engine::Routine UIManager::AsyncLoadData() {
    try {
        while (!stackOpenUIs.empty()) {
            UIInfoData info = std::move(stackOpenUIs.back());
            stackOpenUIs.pop_back();
            createWindow(info);
        }
    } catch (const std::exception& e) {
        // The entries still pending wait for the next open.
        engine::Log::info("AsyncLoadData error +", e.what());
    }
    co_await engine::nextFrame();
}

// Builds one window and lists it last, after it has taken its parameters. Every failure on the way
// returns or throws before the table and bUiIsOpen are touched.
void UIManager::createWindow(UIInfoData& info) {
    const std::string_view name = UIPathDefines::Name(info.UIType);
    if (info.Path.empty()) {
        engine::Log::error("UIManager: the window kind ", static_cast<int>(info.UIType), " has no template; nothing opens");
        return;
    }
    engine::Engine& eng = engine::Engine::get();
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(eng);
    if (!templates.load(info.Path)) {
        engine::Log::error("UIManager: the template \"", info.Path, "\" of ", name, " is missing; nothing opens");
        return;
    }
    engine::Node* obj = templates.instantiate(info.Path, nullptr);
    if (!obj) {
        engine::Log::error("UIManager: the template \"", info.Path, "\" of ", name, " could not be built; nothing opens");
        return;
    }
    BaseUI* window = obj->getComponent<BaseUI>();
    if (!window) {
        engine::Log::error("UIManager: the template \"", info.Path, "\" of ", name, " has no window behaviour; nothing opens");
        // Unlike in the earlier failures the object exists by now, so it has to be destroyed here.
        eng.destroy(obj);
        return;
    }
    try {
        window->SetUIWhenOpening(info.UIParams);
    } catch (...) {
        // A window that failed to take its parameters would stay on screen unlisted and unclosable.
        eng.destroy(obj);
        throw;
    }
    // Keeps one entry per kind. A request such as {X, X} queues X twice, because neither is open
    // yet, and lookups that stop at the first match must find the newest object.
    forget(info.UIType);
    dicOpenUIs.emplace_back(info.UIType, obj);
    markOpen();
}

void UIManager::markOpen() {
    DataManager::Instance().bUiIsOpen = true;
    if (ResInvitationObj) ResInvitationObj();
    if (ResDoubleClick) ResDoubleClick();
}

// ------------------------------------------------------------------ closing

void UIManager::CloseUI(EnumUIType type, bool bDouble) {
    // The small tutorial window closes under another window, and a double close hands over at once.
    if (type != EnumUIType::GuideMinUI && !bDouble) {
        // Cleared before the close below, because reopenRemembered goes through OpenUI, which
        // refuses most kinds while the flag is set.
        DataManager::Instance().bUiIsOpen = false;
        if (ResInvitationObj) ResInvitationObj();
    }
    for (const OpenWindow& open : dicOpenUIs)
        if (open.first == type) {
            // The loop must end after this call: closing can erase entries from dicOpenUIs or add
            // one, which invalidates the iterator.
            CloseUI(type, open.second.get());
            return;
        }
}

// Handles three cases: an object already gone only loses its entry, a window is released and drops
// its entry through the state event, and an object without window behaviour, which sends no such
// event, is destroyed and dropped directly.
void UIManager::CloseUI(EnumUIType type, engine::Node* obj) {
    if (!obj) {
        forget(type);
    } else if (BaseUI* window = obj->getComponent<BaseUI>()) {
        // The handler takes the entry out when the window enters Closing, and then lets go of the event.
        auto id = std::make_shared<BaseUI::StateChangedEvent::Id>(0);
        *id = window->StateChanged.add([this, id](BaseUI& sender, EnumObjectState now, EnumObjectState before) {
            // The lambda is made before add returns its id, so the id lives in shared memory and
            // is read only when the event fires.
            CloseUIHandler(sender, now, before);
            if (now == EnumObjectState::Closing) sender.StateChanged.remove(*id);
        });
        // Release follows the subscription, so a change to Closing made inside this call is still
        // heard.
        window->Release();
    } else {
        engine::Engine::get().destroy(obj);
        forget(type);
    }
    reopenRemembered(type);
}

void UIManager::CloseUI(const std::vector<EnumUIType>& types) {
    for (EnumUIType type : types) CloseUI(type, false);
}

void UIManager::CloseUIAll() {
    // A copy is walked because each close changes dicOpenUIs.
    const std::vector<OpenWindow> open = dicOpenUIs;
    for (const OpenWindow& window : open)
        if (window.first != EnumUIType::LoadingSceneUI) CloseUI(window.first, window.second.get());
    dicOpenUIs.clear();
}

void UIManager::CloseUIHandler(BaseUI& sender, EnumObjectState newState, EnumObjectState /*oldState*/) {
    // The kind comes from the window itself, so GetUIType must return the kind it was listed
    // under, or its entry stays.
    if (newState == EnumObjectState::Closing) forget(sender.GetUIType());
}

// The highest occupied slot alone decides. With W in slot 0 and V in slot 1, closing X reopens V
// and frees slot 1, and the next such close reopens W. Closing V while it is remembered stops the
// search there and keeps both.
void UIManager::reopenRemembered(EnumUIType closed) {
    for (int i = 4; i >= 0; --i) {
        const EnumUIType remembered = oldUI[static_cast<std::size_t>(i)];
        if (isFree(remembered)) continue;
        // The remembering window's own close, and the loading curtain's, keep the memory.
        if (closed == EnumUIType::LoadingbyOut || remembered == closed) return;
        oldUI[static_cast<std::size_t>(i)] = EnumUIType::None;
        // The window passes the full opening rules again and gets no parameters.
        OpenUI(remembered);
        return;
    }
}

// Removes the listing only; the object itself is left alone.
void UIManager::forget(EnumUIType type) {
    std::erase_if(dicOpenUIs, [type](const OpenWindow& w) { return w.first == type; });
}

// ------------------------------------------------------------------ lookups

bool UIManager::IsOpen(EnumUIType type) const {
    return std::any_of(dicOpenUIs.begin(), dicOpenUIs.end(), [type](const OpenWindow& w) { return w.first == type; });
}

// A listed kind whose object has been destroyed also gives null, without a log line, because the
// table holds weak references.
engine::Node* UIManager::GetUIObject(EnumUIType type) const {
    for (const OpenWindow& open : dicOpenUIs)
        if (open.first == type) return open.second.get();
    engine::Log::error("dicOpenUIs TryGetValue Failure! _uiType :", UIPathDefines::Name(type));
    return nullptr;
}

void UIManager::PreloadUI(EnumUIType type) {
    const std::string path = UIPathDefines::GetPrefabPathByType(type);
    // Kinds without a path are skipped quietly. The result of the load is not checked here, since
    // createWindow loads again and logs a missing template.
    if (!path.empty()) engine::TemplateLibrary::of(engine::Engine::get()).load(path);
}

void UIManager::PreloadUI(const std::vector<EnumUIType>& types) {
    for (EnumUIType type : types) PreloadUI(type);
}
