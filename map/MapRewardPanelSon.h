#pragma once
// One row of the chapter star rewards: the stars needed, the reward with its
// count, and the claim button (greyed until the stars are reached) or the
// claimed mark. A row claims at most once, and only the first row pressed in
// a touch can claim (`DataManager::bclicktow`, cleared when the touch ends).
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class Text;
class Button;
}  // namespace engine::ui

class MapRewardPanelSon : public engine::Component {
public:
    // The row template that windows copy, one row a slot.
    static constexpr std::string_view kTemplate = "Prefabs/Map/MapRewardPanelSon";

    engine::Weak<engine::ui::Text> StarCount, RewardCount1, RewardBtnText;
    engine::Weak<engine::ui::Image> RewardIcon1;
    engine::Weak<engine::Node> RewardBtn, RewardPass;
    // The greyed claim button.
    std::string RewardBtnSprite = "Img/MapRewardUI/btn_grey";
    // Where the claimed reward flies in: the window that shows the row.
    engine::Weak<engine::Node> anchor;

    bool bReward = false;
    int TempiMap = 0, TempiIndex = 0;
    int RType1 = 0, RCount1 = 0;

    void awake() override;
    void start() override;
    void update(float dt) override;

    void SetReward(int chapter, int slot, int stars);
    void ClickReward();
};
