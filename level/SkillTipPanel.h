#pragma once
// The booster unlock tip (kind SkillTip): after the first win of levels 13,
// 17 and 27 it presents booster 1, 2 or 3, and its closing grants one copy of
// that booster, once per level ("DB_iMaxGuideReward_" + level). Only editions
// without the domestic flag show it; this one has the flag set, so the tip
// stays closed in play. The older tip window (SkillTipUI) keeps these rules.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct SkillTipPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Text> SkillTipUITitle_Text;
    W<engine::ui::Shadow> SkillTipUITitle_Shadow;
    W<engine::ui::ContentSizeFitter> SkillTipUITitle_ContentSizeFitter;
    W<engine::ui::Image> SkillIcon_Image;
    W<engine::ui::Text> SkillTipUIRemark_Text;
    W<engine::ui::Shadow> SkillTipUIRemark_Shadow;
    W<engine::ui::ContentSizeFitter> SkillTipUIRemark_ContentSizeFitter;
    W<engine::ui::Image> OKBtn_Image;
    W<engine::ui::Button> OKBtn_Button;
    W<engine::ui::Text> SkillTipUIOKBtn_Text;
    W<engine::ui::Shadow> SkillTipUIOKBtn_Shadow;
    W<engine::ui::ContentSizeFitter> SkillTipUIOKBtn_ContentSizeFitter;
};

class SkillTipPanelBase : public BoundPanel<SkillTipPanelBase, SkillTipPanelDetail> {
public:
    static const Table& Binding();
    virtual void OnOKBtn() {}
};

class SkillTipPanel : public SkillTipPanelBase {
public:
    static inline engine::Weak<SkillTipPanel> panel;

    // The booster a level's tip presents (1, 2, 3), or 0 for a level without one.
    static int BoosterOf(int level);
    // Whether the tip opens after this win: an edition without the domestic
    // flag, a level with a tip, and its booster not granted yet.
    static bool ShouldShow(int level, bool chinaVersion);
    // Grants the level's booster unless it was granted before; true when granted.
    static bool GrantOnce(int level);
    // Fills a tip's widgets for the level: the title, the OK label, the
    // booster's remark and icon (any of them may be missing).
    static void Present(int level, engine::ui::Text* title, engine::ui::Text* ok, engine::ui::Text* remark,
                        engine::ui::Image* icon);

    void InitUI() override;
    void OnOKBtn() override;
    void OnExit() override;

private:
    int level_ = 0;
};
