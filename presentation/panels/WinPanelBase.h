#pragma once
// The generated binding of the level-won panel. Its first-frame step does
// nothing: no widget is bound and InitUI is not run when the panel opens.
// The panel's own operations run only when they are invoked; `Bind` reads the
// widgets for them then.
#include "engine/Object.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/panels/BoundPanel.h"

struct WinPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Text> LevelText_Text;
    W<engine::ui::Shadow> LevelText_Shadow;
    W<engine::ui::ContentSizeFitter> LevelText_ContentSizeFitter;
    W<engine::ui::Image> WinLevelTitle_Image, CenterImgTitle_Image, CenterImg_Image, Top_Image;
    W<engine::ui::Text> WinUITitle_Text;
    W<Gradient> WinUITitle_Gradient;
    W<engine::ui::Shadow> WinUITitle_Shadow;
    W<engine::ui::ContentSizeFitter> WinUITitle_ContentSizeFitter;
    W<engine::ui::Image> starbg1_Image, starbg2_Image, starbg3_Image, star1_Image, star2_Image, star3_Image;
    W<engine::ui::Text> ScoreBgWinUILevelScoreText_Text;
    W<engine::ui::Shadow> ScoreBgWinUILevelScoreText_Shadow;
    W<engine::ui::ContentSizeFitter> ScoreBgWinUILevelScoreText_ContentSizeFitter;
    W<engine::ui::Text> ScoreBgWinScoreText_Text;
    W<engine::ui::Shadow> ScoreBgWinScoreText_Shadow;
    W<engine::ui::Image> ScoreBg_Image;
    W<engine::ui::Text> ScoreBgChinaWinUILevelScoreText_Text, ScoreBgChinaWinScoreText_Text, ScoreBgChinaAddGB_Text;
    W<engine::ui::Shadow> ScoreBgChinaWinUILevelScoreText_Shadow, ScoreBgChinaWinScoreText_Shadow,
        ScoreBgChinaAddGB_Shadow;
    W<engine::ui::Image> ScoreBgChinaImage_Image, ScoreBgChina_Image;
    W<engine::ui::Text> ScoreBgChinaHuaWinUILevelScoreText_Text, ScoreBgChinaHuaWinScoreText_Text,
        ScoreBgChinaHuaAddGB_Text, ScoreBgChinaHuaAddHua_Text;
    W<engine::ui::Shadow> ScoreBgChinaHuaWinUILevelScoreText_Shadow, ScoreBgChinaHuaWinScoreText_Shadow,
        ScoreBgChinaHuaAddGB_Shadow, ScoreBgChinaHuaAddHua_Shadow;
    W<engine::ui::Image> ScoreBgChinaHuaImage_Image, ScoreBgChinaHuaImage2_Image, ScoreBgChinaHua_Image;
    W<engine::SkeletonAnimation> NextBtnfinger_SkeletonAnimation;
    W<engine::ui::Text> NextText_Text;
    W<engine::ui::Shadow> NextText_Shadow;
    W<engine::ui::ContentSizeFitter> NextText_ContentSizeFitter;
    W<engine::ui::Image> NextBtn_Image;
    W<engine::ui::Button> NextBtn_Button;
    W<engine::ui::Image> Close_Image;
    W<engine::ui::Button> Close_Button;
    W<engine::ui::Image> haoping_Image;
    W<engine::ui::Button> haoping_Button;
};

class WinPanelBase : public BoundPanel<WinPanelBase, WinPanelDetail> {
public:
    static const Table& Binding();

    void start() override {}
    virtual void OnNextBtn() {}
    virtual void OnClose() {}
    virtual void Onhaoping() {}

protected:
    // Reads the widgets and wires the buttons, once; false (logged) when the
    // template lacks one.
    bool Bind();

private:
    bool bound_ = false;
};
