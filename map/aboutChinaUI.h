#pragma once
// The older about window (kind aboutChinaUI), opened from the drawer's older
// settings tab: the partner block, and the player-group entry when the native
// side offers one. It opens without the older windows' slide-in, and sets its
// slot while it is open (`Util::GetNowOpenUI` reads it).
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "presentation/windows/BaseUI.h"

class aboutChinaUI : public BaseUI {
public:
    static inline engine::Weak<aboutChinaUI> action;
    static constexpr std::string_view kCloseBtnPath = "Panel/CloseBtn";
    static constexpr std::string_view kOstrelPath = "Panel/ostrelObj";
    static constexpr std::string_view kQqPath = "Panel/qq";

    engine::Weak<engine::Node> CloseBtn;
    engine::Weak<engine::Node> ostrelObj;
    engine::Weak<engine::Node> qq;

    EnumUIType GetUIType() const override { return EnumUIType::aboutChinaUI; }
    // Replaces the base's first frame: no slide-in.
    void start() override;

    void _CloseaboutChinaUI();
    void Showqq();

private:
    bool closing_ = false;
};
