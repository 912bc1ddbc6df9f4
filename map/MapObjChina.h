#pragma once
// One chapter of the chapter list: its picture and name, its level range, the
// stars won against the chapter's three reward thresholds with a progress bar,
// the reward button with the next reward's picture and a red dot while a
// reward can be claimed, and on the first chapter a guiding finger.
//
// Its widgets are found by name below the entry when it wakes (the template
// "Prefabs/Map/MapObjChina" lays them out); a missing one skips its step.
#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class MapObjChina : public engine::Component {
public:
    static constexpr float kPictureWidth = 137, kPictureHeight = 115;
    // The finished background of the reward button once all three are claimed.
    std::string OverSprite = "Img/mapChina/reward_over";

    engine::Weak<engine::ui::Image> IconImage, RewardBgImage, RewardIconImage, Lineobj;
    engine::Weak<engine::ui::Text> NowStarCount, MapNameText, LevelCountText, TipText;
    std::array<engine::Weak<engine::ui::Text>, 3> StarCount;
    engine::Weak<engine::Node> DianwoObj, fingerObj, Tip, RenwuHongDian;

    // Thresholds reached, 0 to 3.
    int ioverIndex = 0;
    // Chapter number, from 1.
    int indexmap = 0;
    int iMapid = 0;
    // The slot whose picture shows; 4 when all three are claimed.
    int iNowRewardIndex = 1;
    // Stars still missing to the next threshold.
    float iStarCountTip = 0;

    void awake() override;

    // Fills the entry for page (chapter index) `index`.
    void Load(int index);
    void ClickGoMap();
    void ClickReward();
    void UpdateHongDian();
    // The chapter's name and level range again, in the language now chosen.
    void ResLanguage();
    // The reward picture of a slot (1 to 3): the picture of its reward type.
    std::string RewardPicture(int slot) const;
    // The unused tip: after 0.2 s, the stars still missing.
    engine::Routine IEShowTip();
    void HideTip();

private:
    void setRewardPicture(int slot);
};
