#pragma once
// The older rating window (kind RateUsUI), which the window manager shows in
// place of the older win window: its button goes to the store page, its close
// button closes it after the press.
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "presentation/windows/BaseUI.h"

class RateUsUI : public BaseUI {
public:
    static inline engine::Weak<RateUsUI> action;
    static constexpr std::string_view kEnterBtnPath = "Panel/EnterBtn";
    static constexpr std::string_view kCloseBtnPath = "Panel/CloseBtn";

    engine::Weak<engine::Node> EnterBtn;
    engine::Weak<engine::Node> CloseBtn;

    EnumUIType GetUIType() const override { return EnumUIType::RateUsUI; }
    void OnStart() override;

    void GoURL();
    void _CloseRateUsUI();
    void CloseRateUsUI(bool bDouble = false);

private:
    bool closing_ = false;
};
