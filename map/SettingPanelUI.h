#pragma once
// The map's drawer at the right screen edge: a strip of three tabs (map, mail,
// settings) with a fold handle, which slides out into a large page when a tab
// is tapped. Its drawer object's animator value "stateInt" says where it
// stands (1 open, 2 closed, 5 / 6 strip folded / unfolded, 9 open from the
// folded strip, 3 / 7 strip slid away, 4 / 8 back); the drawer moves its page
// and strip to match.
//
// Touches: a tab opens the drawer on its release (the press must not have
// unfolded the strip); the handle folds or unfolds the strip on its press; a
// press anywhere but the open drawer and the tabs closes it, and so does a drag
// of more than 50 units to the right on its background. The frame is skipped
// while the avatar walks, a forced guidance step runs, an older window of the
// watched list is open or any panel is on the stack.
#include <string_view>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui {
class Text;
}

class SettingPanelUI : public engine::Component {
public:
    // Set while the map's drawer exists.
    static inline engine::Weak<SettingPanelUI> action;
    // The drawer is open: the older windows stay shut meanwhile.
    static inline bool bSettingPanelUIOpen = false;
    // A press on a tab or the handle is in progress.
    static inline bool bSettingPanelUIReadyOpen = false;
    // Sets the map's press flag (MapUI::bClickUI).
    static inline void (*SetMapClickUI)(bool) = nullptr;

    // Hit names of the objects the drawer tests.
    static constexpr std::string_view kMapBtn = "MapBtn";
    static constexpr std::string_view kMailBtn = "MailBtn";
    static constexpr std::string_view kSettingBtn = "SettingBtn";
    static constexpr std::string_view kClickPanel = "ClickPanel";
    static constexpr std::string_view kBackground = "SettingPanelBtnBg";
    // Drag distances, in screen units.
    static constexpr float kFoldDrag = 10;
    static constexpr float kCloseDrag = 50;

    // Scene objects (found by name below the component's node when the template does not set them).
    engine::Weak<engine::Node> SettingPanelBtnBg, Strip, MapBtnObj, SettingBtnObj, CloseBtn, MapObj_, MapSet1_,
        MapSet2_, MapDianObj, QQqunObj, mask;
    engine::Weak<engine::ui::Text> MailCount;

    bool bNowMovePanel = false;
    bool bShowPanelOpen = false;
    bool bPanelFlag = true;
    bool OldClickPanel = false;
    engine::Vec3 startFingerPos{};
    engine::Vec3 nowFingerPos{};
    float xMoveDistance = 0;
    float yMoveDistance = 0;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    // The object under a screen position (the first 2D collider holding it), or none.
    virtual engine::Node* TouchChecker(engine::Vec2 screen);

    void OpenSettingBtnUI();
    void CloseSettingBtnUI();
    void _CloseSettingBtnUI();
    void ChangeMapCloseSetting();
    void MapShowSettingBtnUI();
    void OpenMapReward();
    void MapOpenSettingBtn();
    void ShowSettingBtnUI();
    void HideSettingBtnUI(bool withSound);
    void MoveShowSettingBtnUI();
    void MoveHideSettingBtnUI();
    void CheckPanelMove(engine::Vec2 screen);
    void CheckPanelMove2(engine::Vec2 screen);
    void ShowMailCount(int n);
    void HideMailCount() {}
    void ShowQQQun();
    void HideQQQun();
    void ClickAddQQun();

    // The page the settings tab shows (the map tab shows the chapter list).
    void ShowSettingsPage();
    // The drawer's animator value, 0 without an animator.
    int StateInt() const;

private:
    void onPress(engine::Vec2 screen);
    void onRelease(engine::Vec2 screen);
    void CheckClickPanel(engine::Node* hit);
    void setSelect(const engine::Weak<engine::Node>& tab, bool on);
    void startClose();
    engine::Routine IECloseSetting();
    // Moves the page and the strip to where the animator value puts them.
    void FollowState(int state);
    int shownState_ = -1;
    engine::Vec2 lastPointer_{};
};
