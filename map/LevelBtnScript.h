#pragma once
// One numbered level button on a map page, built by the level-button layer
// (BtnManager) from the template "Prefabs/Map/_LevelBtn": its number, its
// stars and their fly-in, the locked and open looks, the unlock effect and the
// pin of the avatar's level, the reward chest with its tip, and the tap that
// opens the level's start panel. Also the path dot between two buttons
// (LevelBtnScriptMin, template "Prefabs/Map/_LevelBtnMin").
//
// Its widgets are found by name below its node when it wakes; a missing one
// skips its step.
#include <array>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

class LevelBtnScript : public engine::Component {
public:
    // Where the three star slots land, left to right.
    static constexpr std::array<engine::Vec3, 3> kStarTargets{{{-50, 66, 0}, {0, 79.3f, 0}, {50, 66, 0}}};
    // A number of three digits gets this font size; shorter ones keep the template's.
    static constexpr float kLongNumberFontSize = 26;
    // The chest of a reachable level sits this high over its button.
    static constexpr float kOpenChestY = 188;
    // How far from the page's middle (page pixels) a chest's centre may stand.
    static constexpr float kChestReachX = 150;
    // Draw orders of the page's own canvases: earned stars over the
    // neighbouring buttons, the chest over the stars. They stay below the top
    // bar's canvas, so that panels opened over the map cover them.
    static constexpr int kStarSorting = 1;
    static constexpr int kChestSorting = 2;
    // The one level whose chest uses the large picture.
    static constexpr int kLargeChestLevel = 251;

    // The tappable body (its image and button), the number, the star slots.
    engine::Weak<engine::Node> BtnObj;
    engine::Weak<engine::ui::Text> LevelBtnNumber;
    std::array<engine::Weak<engine::Node>, 3> StarBg{};
    engine::Sprite StarSprite = engine::Sprite::file("Img/map/level_star");
    // Effects: where a star lands, the unlock, the pin of the avatar's level.
    std::string levle_starObj = "Prefabs/Map/levle_star";
    std::string level_btnObj = "Prefabs/Map/level_btn";
    std::string fx_ui_mapPinObj = "Prefabs/Map/fx_ui_mapPin";
    // The reward chest (children "icon", "iconmax", "Text"), its tip and caption.
    engine::Weak<engine::Node> LevelRewardObj;
    engine::Weak<engine::Node> TipObj;
    engine::Weak<engine::ui::Text> TipText;
    engine::Weak<engine::ui::Text> MapUnBtnText;
    engine::Sprite PassLevelBtn = engine::Sprite::file("Img/map/level_btn_open");

    // The level a tap opens, the level shown, the stars shown.
    int iNowBtnSelectLevelIndex = 1;
    int iLevelIndexID = 0;
    int istarNb = 0;

    void awake() override;

    // ---- set up by the layer
    void SelectLevelIndex(int levelId);
    void SetLevelBtnNumber(int levelId);
    void SetBtnState(int stars);
    // Hides the stars and flies them in again.
    void HideStar();
    // The locked look; ShowNumber and SetPassLevel the open one.
    void HideNumber();
    void ShowNumber();
    void SetPassLevel();
    // The unlock effect, with b also the pin.
    void Unlocked(bool b);
    void Createfx_ui_mapPin();
    void UpdateBtnScale(float f);
    void SetRewardState(int levelId);
    void Reslanguage();
    void ClearRemark();

    // ---- taps
    void OpenPlayUI();
    void ClickLevelReward();

    // The level tap's rules for any level (also the quick-start button's):
    // stores the level as selected unless the map is busy, then opens its
    // start panel, or the lives sale, when the rules allow.
    static void OpenLevel(int levelId);

    engine::Routine IEStars();
    engine::Routine IEShowTip(std::string remark);

private:
    void flyStar(std::size_t slot);
    // Creates an effect template under `parent` at its origin; gone after `life` seconds (never when 0).
    engine::Node* effect(const std::string& path, engine::Node* parent, engine::Vec3 scale, float life);
    void setButtonEnabled(bool on);
    engine::RoutineHandle stars_;
};

// A path dot between two level buttons: a passed and a not-passed picture.
class LevelBtnScriptMin : public engine::Component {
public:
    engine::Weak<engine::ui::Image> ObjImage;
    engine::Sprite PassLevelBtn = engine::Sprite::file("Img/map/level_dot_pass");
    engine::Sprite NoPassLevelBtn = engine::Sprite::file("Img/map/level_dot");

    void awake() override;
    void SetPassLevel();
    void SetNoPassLevel();
    // The passed picture after `seconds`.
    void WaitPass(float seconds);
    void UpdateBtnScale(float f);
    void Unlocked() {}
};
