/*
 * Takes an older window through its states and closes it by its kind. awake, start and update call
 * the overridable hooks, and SetState announces each change to the listeners of StateChanged.
 * CloseUI shuts a latch that start also reads, deals with guide, flags and sound, then either
 * closes through UIManager and picks the next window itself, or hands node, kind and flags to the
 * animation service. The flags it shares with other windows live in DataManager.
 */
#include "presentation/windows/BaseUI.h"

#include "core/CoroutineController.h"
#include "core/DataManager.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "presentation/windows/UIPathDefines.h"

void BaseUI::SetState(EnumObjectState value) {
    if (value == state) return;
    const EnumObjectState old = state;
    // The new state is stored before the event goes out, so a listener that calls State() sees the
    // same value it was passed. A window using the base hooks raises (Initial, None) and then
    // (Loading, Initial) from awake.
    state = value;
    StateChanged.invoke(*this, value, old);
}

void BaseUI::OnAwake() {
    SetState(EnumObjectState::Loading);
    OnPlayOpenUIAudio();
}

void BaseUI::OnRelease() {
    OnPlayCloseUIAudio();
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->HieMohu();
}

void BaseUI::SetUI(const std::vector<std::any>& /*uiParams*/) { SetState(EnumObjectState::Loading); }

void BaseUI::awake() {
    SetState(EnumObjectState::Initial);
    OnAwake();
}

void BaseUI::start() {
    const EnumUIType type = GetUIType();
    // A window closed before its first frame does not drop in over its own close.
    if (!closeRequested_ && type != EnumUIType::SignReward7UI && type != EnumUIType::ChinaShopUI)
        if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->StartAnimation(&node());
    OnStart();
}

void BaseUI::update(float deltaTime) {
    if (state == EnumObjectState::Ready) OnUpdate(deltaTime);
}

void BaseUI::Release() {
    // Listeners hear of Closing before the node is given up for destruction, and update stops
    // calling OnUpdate from here on.
    SetState(EnumObjectState::Closing);
    engine().destroy(&node());
    OnRelease();
}

void BaseUI::SetCanvasCamera(engine::Node* camera, CanvasOnCamera how) {
    if (!camera) return;
    auto* canvas = node().getComponent<engine::ui::Canvas>();
    if (!canvas) {
        engine::Log::warning("BaseUI.SetCanvasCamera: \"", node().name(), "\" has no canvas; it keeps drawing as it did");
        return;
    }
    canvas->worldCamera = camera;
    if (how == CanvasOnCamera::Space) {
        canvas->mode = engine::ui::Canvas::Mode::Camera;
        canvas->placeOnCamera();
    } else {
        canvas->screenSpaceCamera = true;
    }
}

engine::Routine BaseUI::AsyncOnLoadData() {
    co_await engine::wait(0);
    // The state is tested after the wait, so a window that went to Closing meanwhile is neither
    // loaded nor set back to Ready. OnLoadData comes before Ready because Ready is what lets
    // OnUpdate run.
    if (state == EnumObjectState::Loading) {
        OnLoadData();
        SetState(EnumObjectState::Ready);
    }
}

engine::Routine BaseUI::CLoseSign7() {
    co_await engine::wait(1);
    DataManager::Instance().bOpenReward7 = false;
}

void BaseUI::CloseUI(bool bDouble, bool bOpenOther, bool bChangeScenes) {
    // A second tap on a closing window would start a second follow-up, which
    // could change the scene twice.
    if (closeRequested_) {
        engine::Log::info("BaseUI: ", UIPathDefines::Name(GetUIType()), " is already closing");
        return;
    }
    // Set before the hooks and the manager are called, so a close requested from inside one of
    // them also ends at the check above.
    closeRequested_ = true;
    DataManager& data = DataManager::Instance();
    UIManager& manager = UIManager::Instance();
    const EnumUIType type = GetUIType();

    if (type == EnumUIType::HuaShopUI)
        if (ShowGuide) ShowGuide(6);
    data.bBuyLi1 = false;
    data.bBuyLi2 = false;
    if (type == EnumUIType::SaleAdUI) engine::Log::info("111111111111");

    SoundController* sound = SoundController::action.get();
    switch (type) {
        case EnumUIType::GuideMinUI:
        case EnumUIType::GuideMaxUI:
            // The flag is cleared even when nextGuide is unfilled, so one opening advances the
            // guide at most once. The guide windows close without a sound.
            if (data.bopenMaxGuide) {
                if (nextGuide) nextGuide();
                data.bopenMaxGuide = false;
            }
            break;
        case EnumUIType::PlayUI:
            if (sound) sound->playNow("ui_popup_start_level_disappear", false, 300);
            break;
        case EnumUIType::ChinaShopUI: break;
        default:
            if (sound) sound->playNow("ui_Recover_swoop", false, 300);
            break;
    }

    // This kind skips the animation service, so the three arguments have no effect and its
    // follow-up is decided here. PlayUI and HuaShowUI can both open from one close. Below
    // manager.CloseUI use just locals and singletons, no members, since the manager may have
    // released the window by then.
    if (type == EnumUIType::SignReward7UI) {
        if (ResSev7Login) ResSev7Login();
        CoroutineController::Instance()->startRoutine(CLoseSign7());
        manager.CloseUI(EnumUIType::SignReward7UI, false);
        if (data.Openplay1) {
            data.Openplay1 = false;
            manager.OpenUI(EnumUIType::PlayUI);
        }
        if (UserManager::Instance().bOpenHuaUI()) manager.OpenUI(EnumUIType::HuaShowUI);
        return;
    }
    if (type == EnumUIType::ChinaShopUI) {
        CoroutineController::Instance()->startRoutine(CLoseSign7());
        manager.CloseUI(EnumUIType::ChinaShopUI, false);
        // Returning here leaves bopenBuySkillUI1 and bBuyLiveSale set, so they still apply at a
        // later close of the shop.
        if (data.bAutoPlayGame) {
            manager.OpenUI(EnumUIType::PlayUI);
            return;
        }
        if (data.bopenBuySkillUI1) {
            data.bopenBuySkillUI1 = false;
            UI::Instance().OpenPanel(UIPanelType::BuySkillUI);
        }
        if (data.bBuyLiveSale) {
            data.bBuyLiveSale = false;
            if (data.EBuyLiveSale != EnumUIType::None) {
                manager.OpenUI(data.EBuyLiveSale);
                data.EBuyLiveSale = EnumUIType::None;
            }
        }
        return;
    }
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->ReleaseAnimation(&node(), type, bDouble, bOpenOther, bChangeScenes);
    else
        // Without the service (a scene started on its own) the window still has to go.
        manager.CloseUI(type, bDouble);
}
