#pragma once
// The redeem-code windows: the entry panel (kind cdkeyUI), the older entry
// window (window kind cdkeyUI) whose error line the answers write to, and the
// older reward window of fixed tiers (window kind cdKeyRewardUI).
//
// A code leaves the panel only with the length its checker takes; the answer
// comes later through the native side (RedeemCodes), and the open entry
// windows show its result. The code field is filled by `SetTypedCode`.
#include <array>
#include <string>
#include <utility>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"
#include "presentation/windows/BaseUI.h"

struct cdkeyUIPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Button> CloseButton;
    W<engine::ui::Text> cdkeyUITitle;
    W<engine::ui::Button> Button;
    W<engine::ui::Text> btnText;
    W<engine::ui::Text> Placeholder;
    W<engine::ui::Text> Text;  // the typed code
    W<engine::ui::Text> err;
    W<engine::ui::Text> cdkeyUIRemarkText;
};

class cdkeyUIPanel : public BoundPanel<cdkeyUIPanel, cdkeyUIPanelDetail> {
public:
    static inline engine::Weak<cdkeyUIPanel> panel;
    static constexpr double kErrorSeconds = 3.0;
    static const Table& Binding();

    bool bSetFont = true;
    bool bshow = false;  // a hide of the error line is pending

    void InitUI() override;
    void OnCloseButton();
    void OnButton();
    void SetTypedCode(const std::string& code);
    const std::string& TypedCode() const { return code_; }
    // The answer's result on the error line, hidden again after 3 s.
    void ShowResult(bool success);
    bool ErrorShown() const;

private:
    void showLine(const char* key);
    engine::Routine hideCdkeyErrorText();
    std::string code_;
    bool closing_ = false;
};

class cdkeyUI : public BaseUI {
public:
    static inline engine::Weak<cdkeyUI> action;
    engine::Weak<engine::ui::Text> cdkeyUITtitle, cdkeyUIButtonText, cdkeyUIRemarkText, cdkeyEnterRemark, CdKeyText,
        CdkeyErrorText;
    engine::Weak<engine::Node> CloseBtn;
    bool bSetFont = true;
    bool bshow = false;

    EnumUIType GetUIType() const override { return EnumUIType::cdkeyUI; }
    void OnStart() override;
    // The rejection text (the cloud's error, an answer that is not a number).
    void errorcdkey();
    void cdkeyerr() { errorcdkey(); }
    void ShowSuccess();
    void _ClosecdkeyUI();
    void ClickCDKEYBtn() {}

private:
    void showLine(const char* key, bool hideLater);
    engine::Routine hideError();
    bool closing_ = false;
};

class cdKeyRewardUI : public BaseUI {
public:
    static inline engine::Weak<cdKeyRewardUI> action;
    // Tier -> up to four cells (reward type, count); a count of 0 is an empty cell.
    static const std::array<std::array<std::pair<int, int>, 4>, 8>& Tiers();

    engine::Weak<engine::Node> CloseBtn, OkBtn, showiconobj;
    std::array<engine::Weak<engine::Node>, 4> LIcon, LNumber;

    EnumUIType GetUIType() const override { return EnumUIType::cdKeyRewardUI; }
    void OnStart() override;
    void SetIconAndNumber(int cell, int type, int count);
    void ClickOK();
    void _ClosecdKeyRewardUI();

private:
    bool closing_ = false;
};

// Joins the windows to the answers and the window base.
void RegisterRedeemWindows();
