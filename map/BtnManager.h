#pragma once
// The map's level-button layer: the numbered buttons of the chapter page shown,
// laid out by the table "MapBtnConfig", and the avatar standing on the next
// level to play. After a level's first win it walks the avatar from the won
// level to the new one, unlocks that button and opens its start panel.
// Published in `action` from its start for as long as the map scene lives.
//
// Coordinates are the page's own (a backdrop 720 wide); the layer's node sits
// on the page, under the page view.
#include <array>
#include <string>
#include <vector>

#include "core/UserManager.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class SkeletonAnimation;
}
namespace engine::ui {
class ScrollRect;
}
class LevelBtnScript;
class LevelBtnScriptMin;

class BtnManager : public engine::Component {
public:
    // Set while the map's level buttons exist.
    static inline engine::Weak<BtnManager> action;

    // Level buttons take taps only while this is set. A press that drags the
    // page further than the page view's iMoveSetNumber clears it until the
    // press ends; the layer raises it again whenever no pointer is held.
    static inline bool bClickBtn = true;
    // True from a pointer press until its release.
    static inline bool bClickTimeDown = false;

    // A page's list of positions is counted no further than this many rows.
    static constexpr int kMaxRows = 5000;
    // The avatar's walk: one Catmull-Rom move of this many seconds.
    static constexpr float kWalkSeconds = 1.8f;

    // Templates: the avatar, its picture holder, a level button, a path dot.
    std::string GirlObj = "Prefabs/Map/GirlObj";
    std::string GirlImageObj = "Prefabs/Map/GirlImageObj";
    std::string _LevelBtn = "Prefabs/Map/_LevelBtn";
    std::string _LevelBtnMin = "Prefabs/Map/_LevelBtnMin";

    engine::Weak<engine::Node> Girl;
    engine::Weak<engine::Node> GirlImage;
    int iMapIndex = 0;
    // The button positions of the shown page.
    std::vector<engine::Vec2> BtnPos;
    std::array<float, UserManager::iMapCount> Btnsale{};
    // The shown page's buttons in table order, and three path-dot slots a button.
    std::vector<engine::Weak<LevelBtnScript>> LBtnObj;
    std::vector<std::array<engine::Weak<LevelBtnScriptMin>, 3>> LBtnObjMin;
    // Per page, the base offset of the avatar's position in page-view coordinates.
    std::array<engine::Vec2, UserManager::iMapCount> LBtnMainPos{};
    // The avatar's pointing hand is shown.
    bool isShowFinger = false;
    // Positions of each page in "MapBtnConfig".
    std::array<int, UserManager::iMapCount> LMapCount{};
    // The scroll view whose vertical position follows the avatar, and the
    // picture whose height scales that position.
    engine::Weak<engine::ui::ScrollRect> mapScrollRect;
    engine::Weak<engine::Node> MapImg;
    // The page order of the button the avatar walks to.
    int iGirlNextID = 0;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void lateUpdate(float dt) override;
    void onDestroy() override;

    // Builds the buttons of a page.
    virtual void GoMap(int page);
    // Walks the avatar to the next level (bFlag: asked by the layer itself).
    virtual void GirlMove(bool bFlag);
    virtual void ShowFinger();
    virtual void HideFinger();
    // Re-localises every level button of the page.
    virtual void Reslanguage();
    // The button of the level whose reward was just taken re-shows its chest.
    virtual void ResNowBtnReward();
    void ClearRewardRemark();
    void LoadGirlImage();
    void CheckCreateGirl(int i);
    void Unlocked(bool b);
    void CreateBtnMin(int row, int buttonId, float scale, int starState);
    void HideBtnMin(int i);

    // The button of a level on the shown page, or none.
    LevelBtnScript* ButtonOf(int levelId) const;
    // The avatar's skeleton: on its node or its child "body".
    static engine::SkeletonAnimation* SkeletonOf(engine::Node& girl);
    // Where a page's button i stands when its table cell is missing or bad.
    static engine::Vec2 FallbackPosition(int i, int count);
    // Counts the positions of a page's column ("map" + chapter) as the table gives them.
    static int CountPositions(int page);

    engine::Routine IEOpenNextLevel(int page);
    engine::Routine IEOpenLevel();
    engine::Routine IEClickPermission();

private:
    void readPositions(int page);
    void clearPage();
    void ShowMapRewardForced_guidance();
    engine::RoutineHandle permission_;
};
