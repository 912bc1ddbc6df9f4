#pragma once
// One of the three in-level booster buttons. Each turns the front ready bubble
// into a special bubble (type 1 a bomb, 2 a magic sword, 3 a magic elf) and
// spends one booster of the wallet (ids 4, 5, 6); with none owned it opens the
// booster purchase instead. Levels 21, 46 and 56 give their type's button one
// free use. The display makes the three buttons when the level starts.
#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

class SkillView : public engine::Component {
public:
    // A press waits this long at most for the board to apply its effect;
    // meanwhile no press spends.
    static constexpr float kEffectWait = 0.25f;

    int SkillType = 1;
    // Found among the button's children when it wakes (each may be missing).
    engine::Weak<engine::Node> ViewCountObj;       // the count badge
    engine::Weak<engine::Node> SkillCountText;     // the count (a text)
    engine::Weak<engine::Node> IconSp;             // the booster icon (an image)
    engine::Weak<engine::Node> bag_icon_timelimit; // shown while time-limited copies are held
    // The badge without and with a count; the icons of types 1 to 3 and the
    // locked look; the English picture of the time-limit badge.
    engine::Sprite NullSpriteBg = engine::Sprite::file("Img/game/skill_count_null");
    engine::Sprite SpriteCountBg = engine::Sprite::file("Img/game/skill_count_bg");
    std::array<engine::Sprite, 4> LSkillType = {
        engine::Sprite::file("Img/game/skill_icon_1"), engine::Sprite::file("Img/game/skill_icon_2"),
        engine::Sprite::file("Img/game/skill_icon_3"), engine::Sprite::file("Img/game/skill_icon_lock")};
    engine::Sprite SPen = engine::Sprite::file("Img/game/bag_icon_timelimit_en");
    // The effect templates of types 1 to 3.
    std::array<std::string, 3> SkillFxObj = {"Prefabs/Game/SkillView_fx1", "Prefabs/Game/SkillView_fx2",
                                             "Prefabs/Game/SkillView_fx3"};

    int iSkillCount = 0;  // shown: owned plus a pending free use
    int SkillDBID = 4;
    bool bloadFx = true;  // the effect is still to be made
    int indexyindaoSkillCount = 0;  // the free use of a tutorial level, until it is used
    bool bindexyindaoSkillCount = true;  // the free use is still to be granted

    // The booster id of a button type (1 -> 4, 2 -> 5, 3 -> 6), and the level
    // on which that type's first use is free; 0 for any other type.
    static int BoosterOf(int type);
    static int FreeLevelOf(int type);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

    // Sets the button up for a type: icon, lock, effect, count, badge.
    void LoadSkillType(int type);
    // Redraws the count from the wallet (after every reward grant too).
    void RefreshSkillCount();
    // Draws a count (owned `n`, plus the free use of a tutorial level).
    void SetSkillCount(int n);
    // The button's press.
    void SkillClick();
    // Attention hooks; nothing shows.
    void PlaySkillAni() {}
    void CloseSkillAni() {}

    bool Locked() const;

    // Whether a booster press is still waiting for the board to apply it: a
    // bucket's booster put on the front bubble meanwhile would be overwritten.
    static bool BoosterPending();

private:
    // Game time of the last press that applied an effect the board has not
    // shown yet, shared by the three buttons: no second press spends meanwhile.
    static inline double pendingSince_ = -1;
    static bool EffectPending(double now);
};
