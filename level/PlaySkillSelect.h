#pragma once
// One pre-level booster toggle: the booster's picture, the owned count ("+"
// when none is owned) and a tick when chosen. A choice is stored at once as
// "DB_Skill_Select_" + id = 1; a tap on a booster the player does not own
// opens the booster purchase panel instead. The toggle lives on the root of
// its template; the holder window sets its booster and, when the stored
// choice is already 1, opens it chosen.
#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Text;
}

class PlaySkillSelect : public engine::Component {
public:
    // The template of one toggle.
    static constexpr const char* kTemplate = "Prefabs/Panels/PlaySkillSelect";
    // The count text's font size once a count is shown.
    static constexpr float kCountFontSize = 25;

    // One copy of one booster counts as owned at these levels (level, booster),
    // and the ready-go does not take it from the wallet.
    struct FreeBooster {
        int level;
        int booster;
    };
    static constexpr std::array<FreeBooster, 4> kFreeBoosters = {{{16, 1}, {28, 2}, {61, 3}, {81, 0}}};
    // Whether the booster is the free one of the level.
    static bool IsFree(int level, int booster);

    int iSkillType = 1;
    // The booster pictures by id; entry 4 is the locked picture.
    std::array<engine::Sprite, 5> LSkillSprite = {
        engine::Sprite::file("Img/skillicon/play_icon_prop_4"), engine::Sprite::file("Img/skillicon/play_icon_prop_1"),
        engine::Sprite::file("Img/skillicon/play_icon_prop_2"), engine::Sprite::file("Img/skillicon/play_icon_prop_3"),
        engine::Sprite::file("Img/skillicon/play_icon_lock")};
    // The badge's picture on the edition that shows it.
    engine::Sprite Sp_bag_icon_timelimit = engine::Sprite::file("Img/skillicon/bag_icon_timelimit");
    // Found by name below the toggle's root.
    engine::Weak<engine::ui::Text> SkillCountText;
    engine::Weak<engine::ui::Text> UnSkillRemark;
    engine::Weak<engine::Node> SkillSelect;
    engine::Weak<engine::Node> SkillNumberBg;
    engine::Weak<engine::Node> bag_icon_timelimit;
    bool bSelect = false;

    void awake() override;

    void SetType(int id);
    void LoadSKillType();
    void LoadSKillCount();
    // The tap handler.
    void ClickSelectSkill();
    // Flips the chosen state and stores it.
    void LoadSelect();

    // The owned count shown: the wallet's plus the free copy of the selected level.
    int ShownCount() const;

private:
    bool Unlocked() const;
};
