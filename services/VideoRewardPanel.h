#pragma once
// The video reward ladder's window (kind VideoRewardPanel): the nine rungs,
// the current one marked, and a confirm button that starts a rewarded advert
// once the wait after the last rung is over (a countdown until then). Its own
// watched advert pays the current rung, which closes the window.
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/RewardedPlacement.h"
#include "presentation/panels/BoundPanel.h"

struct VideoRewardPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Text> Title_Text;
    W<engine::ui::Text> Title2_Text;
    W<engine::ui::Text> times_Text;
    W<engine::ui::Image> Confirm_Image;
    W<engine::ui::Button> Confirm_Button;
    W<engine::ui::Text> ConfirmText_Text;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Image> grid_Image;
    W<engine::ui::Image> objbg_Image;  // the hidden cell the rungs are copied from
};

class VideoRewardPanelBase : public BoundPanel<VideoRewardPanelBase, VideoRewardPanelDetail> {
public:
    static const Table& Binding();
    virtual void OnConfirm() {}
    virtual void OnCloseButton();
};

// One rung of the ladder in the window.
class VideoSon : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "Prefabs/Panels/VideoSon";
    // The current rung's mark.
    static constexpr const char* kCurrentSprite = "Img/kit/title_band";

    engine::Weak<engine::ui::Image> icon;
    engine::Weak<engine::ui::Text> iNo;
    engine::Weak<engine::ui::Text> iCount;
    engine::Sprite ysbg = engine::Sprite::file(kCurrentSprite);

    void awake() override;
    // Fills the cell for rung `index` (1..9).
    void Init(int index);
    bool IsCurrent() const { return current_; }

private:
    bool current_ = false;
    engine::Sprite plain_;
};

class VideoRewardPanel : public VideoRewardPanelBase {
public:
    static inline engine::Weak<VideoRewardPanel> panel;
    // The confirm button's two faces: free, and waiting.
    static constexpr const char* kFreeSprite = "Img/kit/btn_green";
    static constexpr const char* kWaitSprite = "Img/kit/btn_green_disabled";
    engine::Sprite btnsp[2] = {engine::Sprite::file(kFreeSprite), engine::Sprite::file(kWaitSprite)};

    // The confirm button may start an advert.
    bool bfree = false;
    // The window's own rewarded advert; no ready advert: nothing.
    RewardedPlacement advert;

    void InitUI() override;
    void onEnable() override;
    void onDisable() override;
    void OnConfirm() override;
    void OnCloseButton() override;
    // Counts `seconds` down on the button, then frees it.
    engine::Routine Countdown(long long seconds);
    // The cells, in rung order (filled when the window opens).
    VideoSon* Cell(int index) const;
    // Marks the current rung again and restarts the wait, after a rung was
    // paid while another window stood over this one.
    void Refresh();

private:
    void setFree();
    void startWait();
};
