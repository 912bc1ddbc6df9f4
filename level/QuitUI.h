#pragma once
// The older leave-the-level confirmation (window kind QuitUI): continue, or
// leave for the map. A restart (`LevelManager.bRstart` set) leaves with the
// flag set, so the map reopens this level's start panel; a quit sets
// `LevelManager.bExit`. Outside the game scene leaving quits the game.
//
// Every way of closing clears `bRstart` first: Continue, the close button, a
// touch outside the window. The window closes once and leaves once.
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/windows/BaseUI.h"

namespace engine::ui {
class Text;
}

class QuitUI : public BaseUI {
public:
    static inline engine::Weak<QuitUI> action;

    // Where the template keeps the widgets. A touch on an object whose name
    // holds "QuitUI" is a touch on the window; any other closes it.
    static constexpr std::string_view kTitlePath = "Panel/QuitUITitle";
    static constexpr std::string_view kRemarkPath = "Panel/QuitUIRemark";
    static constexpr std::string_view kContinuePath = "Panel/QuitUIContinueBtn";
    static constexpr std::string_view kContinueTextPath = "Panel/QuitUIContinueBtn/QuitUIContinuebtn";
    static constexpr std::string_view kQuitPath = "Panel/QuitUIQuitBtn";
    static constexpr std::string_view kQuitTextPath = "Panel/QuitUIQuitBtn/QuitUIQuitbtn";
    static constexpr std::string_view kClosePath = "Panel/CloseBtn";

    engine::Weak<engine::Node> ContinueBtn, QuitBtn, CloseBtn;
    engine::Weak<engine::ui::Text> QuitUIContinuebtn, QuitUITitle, QuitUIQuitbtn, QuitUIRemark;
    // Continue has not been used yet.
    bool bcontinue = true;

    EnumUIType GetUIType() const override { return EnumUIType::QuitUI; }
    void OnStart() override;
    void update(float dt) override;

    void ClickContinueBtn();
    void _ClickContinueBtn();
    void CloseQuitUI();
    void _CloseQuitUI();
    void ClickQuitBtn();

private:
    engine::Routine CloseAfterPress();
    // The one close: bRstart cleared, then the window goes.
    void closeOnce();
    bool closing_ = false;
    bool leaving_ = false;
};
