#pragma once
// The older level-reward window (kind LevelRewardUI), opened by a level
// button's chest: the reward of level `DataManager::iLevelRewardLevelID`.
// Closing it in any way (a tap outside, the reward button, the close button)
// claims the reward first; a claim grants once, only while the map's level
// buttons exist and the level before has a score, and stores
// "DB_LevelReward_" + level with the grant in one write.
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/windows/BaseUI.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class LevelRewardUI : public BaseUI {
public:
    static inline engine::Weak<LevelRewardUI> action;

    engine::Weak<engine::Node> CloseBtn, H2Icon;
    engine::Weak<engine::ui::Image> SkillIcon;
    engine::Weak<engine::ui::Text> CountText;

    EnumUIType GetUIType() const override { return EnumUIType::LevelRewardUI; }
    void awake() override;
    // Replaces the window framework's start: no drop-in.
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    void _CloseLevelRewardUI();
    void ClickRewardBtn();
    // Grants the reward once, when it may be granted.
    void CloseReward();

    // "DB_LevelReward_" + level.
    static std::string FlagKey(int level);
    // The reward of a level may be claimed: the level before has a score and it is not taken.
    static bool Available(int level);

private:
    // A press lands on the window: any collider under it carries the window's name.
    bool PressOnWindow(engine::Vec2 screen) const;
    void claimAndClose();
};
