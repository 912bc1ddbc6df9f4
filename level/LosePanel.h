#pragma once
// The fail panel (kind Lose): the level's failure is recorded (the failure
// streak, the tier's loss count, the end of the pass streak), the score and
// the stars it reached are shown, and after a second Restart pops in beside
// Close. Either one leaves for the map; Restart asks the map to reopen this
// level's start panel. Each acts once: a second tap, or the other button
// during the slide-out, does nothing.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct LosePanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Text> LoseUILevelTitle_Text;
    W<engine::ui::Shadow> LoseUILevelTitle_Shadow;
    W<engine::ui::ContentSizeFitter> LoseUILevelTitle_ContentSizeFitter;
    W<engine::ui::Image> Image_Image;
    W<engine::ui::Text> LoseUILevelFailedText_Text;
    W<engine::ui::Shadow> LoseUILevelFailedText_Shadow;
    W<engine::ui::ContentSizeFitter> LoseUILevelFailedText_ContentSizeFitter;
    W<engine::ui::Image> CenterImg_Image;
    W<engine::ui::Image> star1_Image, star2_Image, star3_Image;
    W<engine::ui::Image> starbg1_Image, starbg2_Image, starbg3_Image;
    W<engine::ui::Text> LoseLevelText_Text;
    W<engine::ui::Shadow> LoseLevelText_Shadow;
    W<engine::ui::ContentSizeFitter> LoseLevelText_ContentSizeFitter;
    W<engine::ui::Text> WinScoreText_Text;
    W<engine::ui::Shadow> WinScoreText_Shadow;
    W<engine::ui::Image> StarBg_Image;
    W<engine::ui::GridLayoutGroup> StarBg_GridLayoutGroup;
    W<engine::ui::Text> LoseUILevelRestartText_Text;
    W<engine::ui::Shadow> LoseUILevelRestartText_Shadow;
    W<engine::ui::ContentSizeFitter> LoseUILevelRestartText_ContentSizeFitter;
    W<engine::ui::Image> RestartBtn_Image;
    W<engine::ui::Button> RestartBtn_Button;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Image> Top_Image;
};

class LosePanelBase : public BoundPanel<LosePanelBase, LosePanelDetail> {
public:
    static const Table& Binding();

    virtual void OnRestartBtn() {}
    virtual void OnCloseButton() {}
};

class LosePanel : public LosePanelBase {
public:
    static constexpr double kRestartDelay = 1.0;
    static inline engine::Weak<LosePanel> panel;

    void InitUI() override;
    void OnRestartBtn() override;
    void OnCloseButton() override;
    void OnExit() override;
    // The rate-us control, where a template binds one.
    void OnHaoping();
    void ShowRestartBtn();
    bool openSale() const { return false; }

    // Hooks of the native side and the rating page; the panel shows none of these parts.
    void CloseHaoping() {}
    void HideOstrelAd() {}
    void OpenHaoping() {}
    void OstrelCheck() {}
    void ShowOstrelAd() {}
    void ShowOstrelAdVidoe() {}
    void SetAdCounts() {}
    void LoadStarLove() {}

private:
    engine::Routine ShowRestartLater();
    // Both buttons' way out; false when the panel is already leaving.
    bool Leave();
    bool leaving_ = false;
};
