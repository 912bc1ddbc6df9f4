#pragma once
// The press, release and click behaviour of every bound panel button.
//
// A press squashes the button (kind NONE), a release springs it back, and a
// click plays "ButtonClick" and runs the panel's handler when the click's
// spring ends: `UpBtnTime` after the click, 0.2 s (NONE) or 0.01 s (STATIC).
// NONE buttons also breathe while idle, a slow endless squash and stretch.
//
// The handler's timer is its own, so a new press (which stops the button's
// running tweens to squash it) never cancels a click already made: two quick
// taps run the handler twice. With touch semantics the pointer leaves the
// button as it is lifted, which clears the press flags at once.
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/PointerEvents.h"
#include "presentation/panels/NewBtnType.h"

class BtnAnimationBase : public engine::Component,
                         public engine::ui::PointerDownHandler,
                         public engine::ui::PointerUpHandler,
                         public engine::ui::PointerExitHandler,
                         public engine::ui::PointerClickHandler {
public:
    static constexpr float kNoneUpTime = 0.2f;
    static constexpr float kStaticUpTime = 0.01f;

    NewBtnType btnType = NewBtnType::NONE;
    float UpBtnTime = kNoneUpTime;
    std::function<void()> action;
    bool isPointDown = false;
    bool isPointDownCheck = false;
    // Raised at the start of every accepted press.
    engine::ui::ActionList<> m_OnLongpress;

    void SetType(NewBtnType type);
    // The handler, and what the debug log calls it.
    void SetAction(std::function<void()> callback, std::string description = {});

    void onPointerDown(engine::ui::PointerEventData& data) override;
    void onPointerUp(engine::ui::PointerEventData& data) override;
    void onPointerExit(engine::ui::PointerEventData& data) override;
    void onPointerClick(engine::ui::PointerEventData& data) override;

    // Clicks whose handler has not run yet.
    int pendingClicks() const { return pending_; }

private:
    void ButtonPingpong();
    void RunAction();

    std::string description_;
    int pending_ = 0;
    engine::Weak<engine::Tween> breath_;  // the second half of the running breathing loop
};
