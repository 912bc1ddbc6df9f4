#pragma once
// The older windows' click gate and the living buttons: scale tweens on the
// button's own transform, always with z = 1.
//
// BaseUIAnimation keeps these operations under the same names and hands each
// call here; what each one does is written beside it there.
#include <functional>

#include "engine/Routine.h"

namespace engine {
class Component;
class Node;
}  // namespace engine

class BaseUIAnimation;

class ButtonTweens {
public:
    explicit ButtonTweens(BaseUIAnimation& service) : service_(service) {}

    void CreateButton(engine::Node* obj, bool bAdEvent);
    void AddBtnEventTrigger(engine::Node* obj);
    void ButtonPingpong(engine::Node* obj);
    void ButtonDown(engine::Node* obj);
    void ButtonPingpong2(engine::Node* obj);
    void ButtonUp(engine::Node* obj);
    void ResetButton(engine::Node* obj);
    void CreateButtonEvent(engine::Node* obj);
    static bool ClickThen(engine::Component& host, engine::Node* button, std::function<void()> act);
    void ClickButton(engine::Node* obj);
    engine::Routine SetClickState();

private:
    BaseUIAnimation& service_;
};
