#pragma once
// The level-start panel (kind Play): the pop-up between the map and a level.
// It shows the level's number, remark and earned stars, offers boosters 0, 2
// and 3 as toggles (booster 1 is always chosen), and runs the start: lives
// checked, a heart flown from the map's lives counter onto the start button,
// the level start reported, the lives count less one previewed on the map
// for 0.7 s, the panel closed, and, on its exit, the game scene.
//
// At levels 28, 61 and 81 a guide arrow points at the free booster's toggle
// and the start waits until that toggle is tapped. The panel stays visible and
// touchable under a panel opened above it (the lives or booster purchase
// panels); when that one closes, the toggles reload their counts.
//
// Only one start is ever accepted, and it leads to one scene change; a close
// without a start (the close button, the back key, a level out of reach)
// ends a heart flight or wait under way without a report or a scene change.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/PlayPanelBase.h"

class PlaySkillSelect;

class PlayPanel : public PlayPanelBase {
public:
    static constexpr float kLoveFlySeconds = 0.7f;
    static constexpr float kPreviewSeconds = 0.7f;
    // The guide arrow's bob: up this far and back, each way in this time.
    static constexpr float kGuideRise = 50;
    static constexpr float kGuideSeconds = 0.6f;
    static constexpr float kGuideY = -80;
    // The heart starts this far from the map's lives corner.
    static constexpr engine::Vec3 kHeartOffset{-80, -60, 0};

    // The booster guide of a level: the guide value, the arrow's x and the
    // toggle it points at; {0, 0, -1} for a level without one.
    struct Guide {
        int clickGuide;
        int x;
        int booster;
    };
    static Guide GuideOf(int level);

    // The map's top bar stands above level play; the map fills these when it
    // registers. Without a map they are empty and the heart does not fly.
    static inline engine::Node* (*MapLivesCorner)() = nullptr;  // the group holding the lives counter
    static inline void (*MapPreviewLives)(int lives) = nullptr;  // shows a count, storing nothing
    // Flies the heart along its curve from the map's lives corner (expressed in
    // `space`, plus `offset`) to `target` in 0.7 s, then `arrived`. False, and
    // nothing flies, without the map's corner.
    static bool FlyHeart(engine::Node* heart, engine::Node* space, engine::Vec3 offset, engine::Vec3 target,
                         std::function<void()> arrived);

    // The open panel, set by InitUI.
    static inline engine::Weak<PlayPanel> panel;

    // The grid the toggles are made under, and the toggle template.
    engine::Weak<engine::Node> SelectSkillFather;
    const char* SelectSkillObj = "Prefabs/Panels/PlaySkillSelect";
    std::vector<engine::Weak<PlaySkillSelect>> skills;
    int iPlayAdShowMax = 0;
    bool bAutoStart_ = false;
    // 2, 3, 4: the guide arrow of level 28, 61, 81 shows; a start waits while above 0.
    int ClickGuide = 0;
    int ifinger = 0;
    int ifingercount = 2;
    // The start has begun: further starts and toggle taps are ignored.
    bool bLoveFly = false;
    // Set just before the start closes the panel: only then does the exit lead into the level.
    bool isChangeScene = false;

    // The level the panel shows and starts (the selection, or the next one to
    // play when the selection is 0 or less).
    int ShownLevel() const { return level_; }

    void InitUI() override;
    void OnStartBtn() override { StartBtn_(false); }
    void OnostrelAdBtn1() override { StartBtn_(true); }
    void OnostrelAdBtn2() override;
    void OnCloseButton() override;

    // The panel stays where it is, touchable, under a panel opened above.
    void OnPauseBase() override {}
    void OnResumeBase() override;
    void OnResume() override;
    void OnExit() override;

    void StartBtn_(bool isAd);
    void LoveFly(engine::Node* heart, engine::Vec3 target);
    void StartGM(bool showEffect);
    engine::Routine StartRoutine();

    void LoadStar(int stars);
    void LoadSelectSkill();
    void OpenGuide();
    void SetGuideImagePos(int x);
    void GuideImagePosAni(engine::Node* arrow);
    void ShowOstrelAd();
    void HideOstrelAd();
    bool openSale();

    // Handlers nothing in the game calls.
    void RewardPlayGame() { StartBtn_(true); }
    void NewOnostrelAdBtn1() { StartBtn_(true); }
    void NewOnStartBtn();
    void NewOnostrelAdBtn2() { OnostrelAdBtn2(); }
    void ShowOstrelAdVidoe() { ShowOstrelAd(); }
    void InitVersion();
    void OstrelCheck() {}
    void SetAdCounts() {}
    void OpenHaoping() {}
    void CloseHaoping() {}

private:
    // Lives a start may count on: stored, or the maximum while unlimited lives run.
    static int LivesForStart();
    // This panel is still the open start panel (not popped by a close).
    bool StillOpen() const;

    int level_ = 0;
    bool closing_ = false;       // a close without a start has begun
    bool sceneChanged_ = false;  // the one scene change of the accepted start
};
