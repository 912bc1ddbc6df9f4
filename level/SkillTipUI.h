#pragma once
// The older booster unlock tip (window kind SkillTipUI): the tip panel's twin
// in the older window framework, with the panel's rules (SkillTipPanel). It
// opens after the first win of levels 13, 17 and 27 in an edition without the
// domestic flag, presents booster 1, 2 or 3, and its closing grants one copy
// of that booster, once per level. When it has gone, the older win window
// follows (the window framework's close rules).
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "presentation/windows/BaseUI.h"

class SkillTipUI : public BaseUI {
public:
    static inline engine::Weak<SkillTipUI> action;

    // Where the template keeps the widgets.
    static constexpr std::string_view kTitlePath = "Panel/SkillTipUITitle";
    static constexpr std::string_view kIconPath = "Panel/SkillIcon";
    static constexpr std::string_view kRemarkPath = "Panel/SkillTipUIRemark";
    static constexpr std::string_view kOKPath = "Panel/OKBtn";
    static constexpr std::string_view kOKTextPath = "Panel/OKBtn/SkillTipUIOKBtn";

    // Opens the tip after a win of `level` when the panel's rule lets it
    // (SkillTipPanel::ShouldShow with the same edition input); true when opened.
    static bool OpenAfterWin(int level, bool chinaVersion);

    EnumUIType GetUIType() const override { return EnumUIType::SkillTipUI; }
    void OnStart() override;
    // The close: grants the level's booster unless granted before.
    void OnRelease() override;
    // Closes the tip (OK, after the shared press); once.
    void CloseSkillTipUI();

private:
    template <class W>
    W* WidgetAt(std::string_view path) const {
        engine::Node* n = node().find(std::string(path));
        return n ? n->getComponent<W>() : nullptr;
    }
    int level_ = 0;
};
