#pragma once
// The base of every older window. It sits on the root of the window's
// template, carries the window's state with its change event, shows the
// opening animation on the window's first frame, and owns CloseUI, the one way
// a window closes itself: the per-kind close rules, then the close animation
// and follow-up of the shared animation service.
//
// The engine steps below are the base's; a window class that defines its own
// awake, start or update replaces the base's step for it (the base's is then
// not run), exactly as its hooks OnAwake, OnStart and OnUpdate are meant to be
// extended instead.
#include <any>
#include <vector>

#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/Routine.h"
#include "engine/ui/ActionList.h"
#include "presentation/windows/EnumObjectState.h"
#include "core/EnumUIType.h"

class BaseUI : public engine::Component {
public:
    // (sender, new state, old state)
    using StateChangedEvent = engine::ui::ActionList<BaseUI&, EnumObjectState, EnumObjectState>;

    // What a window's closing asks of the guides and the sign-in holder, which
    // live above the presentation (the flower mode, the level's guide, the
    // map's OpenScript): each fills its own when it registers. Until then, or
    // while its part is not up, the call is skipped.
    static inline void (*ShowGuide)(int step) = nullptr;  // the flower mode's guide
    static inline void (*nextGuide)() = nullptr;          // the level's guide
    static inline void (*ResSev7Login)() = nullptr;       // the seven-day sign-in holder

    engine::Node& cachedTransform() const { return node(); }
    engine::Node& cachedGameObject() const { return node(); }

    EnumObjectState State() const { return state; }
    // Storing the state it already has does nothing; any other value is
    // stored and then StateChanged is raised.
    void SetState(EnumObjectState value);
    StateChangedEvent StateChanged;

    // ---- hooks, in the order of the game's slots
    virtual EnumUIType GetUIType() const = 0;
    virtual void SetDepthToTop() {}
    // The window's first frame.
    virtual void OnStart() {}
    // State Loading, then the open-audio hook. Windows that replace it call it.
    virtual void OnAwake();
    // Every frame while the window is Ready (which no window reaches).
    virtual void OnUpdate(float /*deltaTime*/) {}
    // The close-audio hook, then the background blur off. Windows that replace it call it.
    virtual void OnRelease();
    virtual void OnPlayOpenUIAudio() {}
    virtual void OnPlayCloseUIAudio() {}
    // The parameters the manager hands over; sets the state to Loading.
    virtual void SetUI(const std::vector<std::any>& uiParams);
    virtual void SetUIparam(const std::vector<std::any>& /*uiParams*/) {}
    virtual void OnLoadData() {}

    void SetUIWhenOpening(const std::vector<std::any>& uiParams) { SetUI(uiParams); }
    // Called by the manager: state Closing, the object destroyed, then OnRelease.
    void Release();
    // bDouble: another window takes over at once (the window-open flag stays
    // set); bOpenOther: UIManager.OtherOpenUI opens next; bChangeScenes is
    // handed to the follow-up. A window closes once: later calls do nothing.
    void CloseUI(bool bDouble = false, bool bOpenOther = false, bool bChangeScenes = false);

    // How a window's canvas stands on a camera: on its plane as a screen
    // canvas, still drawing over the other canvases of its order (Plane), or in
    // the camera's space, sorting among the canvases by its distance (Space).
    enum class CanvasOnCamera { Plane, Space };
    // From now on the window's canvas stands on that camera. Without a camera
    // nothing changes (off the level there may be none); a window without a
    // canvas is logged and keeps drawing as it did.
    void SetCanvasCamera(engine::Node* camera, CanvasOnCamera how);

    // Would move a loading window to Ready; nothing starts it.
    engine::Routine AsyncOnLoadData();
    // Clears the seven-day reward's tap guard 1 s after its window (or the
    // domestic shop) closed. It runs on the persistent routine host, since the
    // window is gone by then.
    static engine::Routine CLoseSign7();

    // ---- the base's engine steps
    void awake() override;
    void start() override;
    void update(float deltaTime) override;

private:
    EnumObjectState state = EnumObjectState::None;
    bool closeRequested_ = false;  // CloseUI has run: a second close is ignored
};
