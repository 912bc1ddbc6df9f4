#pragma once
// The big guide panel (kind GuideMaxPanel): a card with a title, the level's
// picture and its explanation, which the player dismisses with Close or Next.
// Shooting waits while it is open. Its close lets the player shoot again and,
// when the tutorial asked for it (DataManager::bopenMaxGuide), runs the
// tutorial's current step once more; the phone's back key closes it the same way.
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct GuideMaxUIPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> mask_Image;
    W<engine::ui::Image> Top_Image;
    W<engine::ui::Text> GuideMaxTitle_Text;
    W<engine::ui::Image> GuideImage_Image;
    W<engine::ui::Image> Image_Image;
    W<engine::ui::Text> GuideMaxRemark_Text;
    W<engine::ui::Image> Image1_Image;
    W<engine::ui::Button> Close_Button;
    W<engine::ui::Button> NextBtn2_Button;
    W<engine::ui::Text> NextText_Text;
};

class GuideMaxUIPanelBase : public BoundPanel<GuideMaxUIPanelBase, GuideMaxUIPanelDetail> {
public:
    static const Table& Binding();
    virtual void OnClose() {}
    virtual void OnNextBtn2() {}
};

class GuideMaxUIPanel : public GuideMaxUIPanelBase {
public:
    static inline engine::Weak<GuideMaxUIPanel> panel;
    static constexpr const char* kPicturePrefix = "Img/guide/guide_bubble_level";
    static constexpr float kPictureWidth = 592;
    static constexpr float kPictureHeight = 283;
    static constexpr float kPictureHeightLevel2 = 311;  // level 2's picture is taller

    // The picture path and height of a level's card.
    static std::string PictureOf(int level) { return kPicturePrefix + std::to_string(level); }
    static float PictureHeightOf(int level) { return level == 2 ? kPictureHeightLevel2 : kPictureHeight; }

    void InitUI() override;
    void OnClose() override;
    void OnNextBtn2() override;
    // The close: shooting allowed, the tutorial's step again when asked, the
    // panel gone. Once: a second close does nothing. StartClose waits for the
    // button's press animation first; CloseNow (the back key) does not.
    void StartClose();
    void CloseNow();
    bool IsClosing() const { return closing_; }

private:
    engine::Routine CloseRoutine();
    void finishClose();
    bool closing_ = false;
};
