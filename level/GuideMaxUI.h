#pragma once
// The older big guide window (kind GuideMaxUI): the level's picture with a
// close and a next button. It neither blocks shooting nor sets texts; its
// close lets the player shoot, and the window manager's close runs the
// tutorial's step again when DataManager::bopenMaxGuide is set.
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/windows/BaseUI.h"

class GuideMaxUI : public BaseUI {
public:
    static inline engine::Weak<GuideMaxUI> action;
    static constexpr float kPictureWidth = 608;
    static constexpr float kPictureHeight = 308;
    static constexpr std::string_view kPicturePath = "Panel/GuideImage";
    static constexpr std::string_view kClosePath = "Panel/CloseBtn";
    static constexpr std::string_view kNextPath = "Panel/NextBtn";

    EnumUIType GetUIType() const override { return EnumUIType::GuideMaxUI; }
    void OnStart() override;
    // Called by the tutorial once the window exists; nothing to fill.
    void InitUI() {}
    // Shows the picture of level `n`.
    void LoadType(int n);
    void OnClose();
    void OnNext();

private:
    engine::Routine CloseRoutine();
    bool closing_ = false;
};
