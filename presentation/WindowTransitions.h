#pragma once
// The older windows' entry drop and close on the shared animation service, the
// routine that decides what opens after a close, the blur switch and the
// loading furniture.
//
// BaseUIAnimation keeps these operations under the same names and hands each
// call here; what each one does is written beside it there.
#include "core/EnumUIType.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Component;
class Node;
}  // namespace engine

class BaseUIAnimation;

class WindowTransitions {
public:
    explicit WindowTransitions(BaseUIAnimation& service) : service_(service) {}

    void StartAnimation(engine::Node* obj);
    void ReleaseAnimation(engine::Node* obj, EnumUIType enumUIType, bool bDouble, bool bOpenOther, bool bChangeScenes);
    engine::Routine IEEnd(EnumUIType enumUIType, bool bDouble, bool bOpenOther, bool bChangeScenes);
    engine::Routine maskFalse(engine::Weak<engine::Node> obj);
    void HieMohu();
    void ShowLoadingSceneUI(engine::Node* obj);
    void HideLoadingSceneUI(engine::Node* obj);

private:
    BaseUIAnimation& service_;
};
