#pragma once
// The behaviour of an older window whose own class is still to come: the
// window skeleton's templates carry it with the kind they stand for
// ("uiType"). It opens, shows and closes through the window base like any
// window; its close button "Panel/CloseBtn" closes it.
#include "presentation/windows/BaseUI.h"

class SkeletonUI : public BaseUI {
public:
    EnumUIType uiType = EnumUIType::None;

    EnumUIType GetUIType() const override { return uiType; }
    void OnStart() override;
};
