#pragma once
// The base of every newer panel: a behaviour on the root of a panel template,
// created and driven by the panel manager (UI). It owns the four movements of
// a panel's life and the per-frame hook.
//
//   enter   POP: waits 0.1 s a screen height above, with "ButtonClick", then
//           slides down in 0.2 s; STATIC: at its parent's origin at once;
//           DOWN: where its template puts it
//   pause   any style: slides a screen height down in 0.2 s, then `OnPause`,
//           then invisible; it takes no touches meanwhile
//   resume  POP: slides back down from above; STATIC: back to the origin at
//           once; DOWN: back where it entered; then `OnResume`
//   exit    POP with the exit shown: slides down first; then the mask goes
//           (when the manager says so), `OnExit` runs and the object goes
//
// Starting a movement stops the panel's running one without its completion,
// so a pause cut short never hides a panel that was resumed meanwhile.
#include <functional>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "presentation/panels/UIPanelType.h"
#include "presentation/panels/UIType.h"

namespace engine::ui {
class CanvasGroup;
}

class BasePanel : public engine::Component {
public:
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kEnterWait = 0.1f;

    // The panel's own canvas group: opacity and touches of the whole panel.
    engine::Weak<engine::ui::CanvasGroup> canvasGroup;
    // The kind the panel was entered with.
    UIPanelType uiType = UIPanelType::NONE;

    virtual UIType GetUIType() const { return UIType::POP; }
    virtual UIPanelType GetUIPanelType() const { return uiType; }
    virtual void OnEnterBase(UIPanelType type);
    virtual void OnPauseBase();
    virtual void OnPause() {}
    virtual void OnResumeBase();
    virtual void OnResume() {}
    // Just before the panel's object is destroyed.
    virtual void OnExit() {}
    // Every frame while the panel's object is active.
    virtual void OnUpdate() {}

    void OnExitBase(bool isShowExit, bool closeMsk);
    // The last step of an exit: mask, touches, `OnExit`, destruction.
    void OnExitBase1(bool closeMsk);

    // Runs `OnUpdate`; a failure is logged and the next frame runs it again.
    void update(float dt) override;

    // A movement is under way (or an entry slide is waiting to start).
    bool IsMoving() const;

protected:
    // The entry slide of a POP panel.
    engine::Routine OnEnter();
    // Stops the running movement and a waiting entry slide, without their completions.
    void StopMovement();
    // Moves the local y in kMoveSeconds; `done` runs when the move ends.
    void MoveY(float y, engine::Ease ease, std::function<void()> done = {});
    // The distance of every movement: the screen height.
    float ScreenHeight() const;
    engine::ui::CanvasGroup* Group();
    void SetTouches(bool on);
    void SetOpacity(float alpha);

private:
    engine::Weak<engine::Tween> movement_;
    engine::RoutineHandle entering_;
    engine::Vec3 enteredAt_{};
};
