#pragma once
// The generated binding of the level-start panel (kind Play): the level's
// title, remark and stars, the grid the booster toggles go in, the start
// button with its finger hint, the two partner-advert buttons, the close
// button, the booster guide arrow and the heart that flies onto the start
// button.
#include "engine/Object.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct PlayPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> Top_Image;
    W<engine::ui::Text> PlayUILevelTitle_Text;
    W<engine::ui::Shadow> PlayUILevelTitle_Shadow;
    W<engine::ui::ContentSizeFitter> PlayUILevelTitle_ContentSizeFitter;
    W<engine::ui::Image> CenterImag_Image;
    W<engine::ui::Image> StarPanel_Image;
    W<engine::ui::Image> starbg1_Image, starbg2_Image, starbg3_Image;
    W<engine::ui::Image> star1_Image, star2_Image, star3_Image;
    W<engine::ui::Text> LevelRemarkText_Text;
    W<engine::ui::Shadow> LevelRemarkText_Shadow;
    W<engine::ui::ContentSizeFitter> LevelRemarkText_ContentSizeFitter;
    W<engine::ui::Image> SkillSelect_Image;
    W<engine::ui::GridLayoutGroup> PlaySkillSelectFather_GridLayoutGroup;
    W<engine::ui::Image> StartBtn_Image;
    W<engine::ui::Button> StartBtn_Button;
    W<engine::ui::Text> PlayUIStarBtnText_Text;
    W<engine::ui::Shadow> PlayUIStarBtnText_Shadow;
    W<engine::ui::ContentSizeFitter> PlayUIStarBtnText_ContentSizeFitter;
    W<engine::SkeletonAnimation> finger_SkeletonAnimation;
    W<engine::ui::Image> ostrelAdBtn1_Image;
    W<engine::ui::Button> ostrelAdBtn1_Button;
    W<engine::ui::Text> PlayUIStarBtnText1_Text;
    W<engine::ui::Shadow> PlayUIStarBtnText1_Shadow;
    W<engine::ui::ContentSizeFitter> PlayUIStarBtnText1_ContentSizeFitter;
    W<engine::ui::Image> ostrelAdBtn2_Image;
    W<engine::ui::Button> ostrelAdBtn2_Button;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Image> GuideImg_Image;
    W<engine::ui::Image> ChinaLoveImage_Image;
    W<engine::ui::Image> LoveMove_Image;
    W<engine::SkeletonAnimation> ui_elf_SkeletonAnimation;
};

class PlayPanelBase : public BoundPanel<PlayPanelBase, PlayPanelDetail> {
public:
    static const Table& Binding();

    virtual void OnStartBtn() {}
    virtual void OnostrelAdBtn1() {}
    virtual void OnostrelAdBtn2() {}
    // Closes the front panel.
    virtual void OnCloseButton();

protected:
    bool ReportsBindingFailure() const override { return true; }
};
