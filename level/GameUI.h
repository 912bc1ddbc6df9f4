#pragma once
// The in-level display. So far only what the game core and the board call on
// it, each doing the least its callers rely on; the display's own code fills
// them in.
#include <functional>
#include <string>
#include <vector>

#include "core/InLevelDisplay.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GameUI : public InLevelDisplay {
public:
    // Set while the game scene's display exists.
    static inline engine::Weak<GameUI> action;
    // The goal icons (mubiaoiCon1, mubiaoiCon2) and the calls of the game core
    // are declared by InLevelDisplay.

    // The fly level's background, shown when the flying character starts.
    engine::Weak<engine::Node> FlyBg;
    // The game background: a sprite that sword and elf shots dim and the
    // locust boss's turn tints.
    engine::Weak<engine::Node> GameBG;
    // The shooter anchor: its local y lifts every fly-level flight point.
    engine::Weak<engine::Node> QiuPos;
    // The boss's hit points. So far the least: they go down, and at 0 or below
    // the level is won.
    int iBossHp = 100;
    virtual void CutHp(int iHp);
    // A booster is being applied: the shooter waits.
    bool bUseSkill = false;
    // The level's score so far.
    int iScore = 0;

    void awake() override { action = this; }

    // Shows the boss top bar on a boss level, else the normal one.
    void CheckBossLevel() override {}
    // Copies the level's three star thresholds into the star bar.
    void InitStarData() override {}
    // Shows the shot counter; never shows (or leaves) a negative count.
    void LoadBubbleCount(bool binit) override;
    // Shows the shot counter with the shots left; the board calls it whenever it deals the queue.
    virtual void ShowBubbleCountText() {}
    // The low-shots tip, the buy-shots button and the booster buttons' hint.
    void ShowTipBubbleObj() override;
    void CreateNowBuyBubble() override {}
    // Removes the in-level buy-more-shots button (nothing if none).
    virtual void KillNowBuyBubble() {}
    void PlaySkillAniRandmo() override {}

    // ---- the display's feedback: floating scores, the combo banner, the tip and the counter
    // Found by name in the game scene when the display starts (each may be missing).
    engine::Weak<engine::Node> mainCamera;       // the game camera; floating scores stand under it
    engine::Weak<engine::Node> BubbleCountText;  // the shots-left counter, at rest at scale 0.01
    engine::Weak<engine::Node> ComboViewObj;     // the combo banner, with its count's digits:
    engine::Weak<engine::Node> ComboOneNumberObj, ComboTwoNumberObj1, ComboTwoNumberObj2;
    engine::Weak<engine::Node> TipBubbleObj, TipBubbleObjNumber;  // the low-shots tip and its number
    // Templates of a floating score and of one of its digits.
    std::string ScoreObj = "Prefabs/Game/ScoreObj";
    std::string ScoreNumberObj = "Prefabs/Game/ScoreNumberObj";
    // Each level starts with its goal icon, no combo banner out, and the
    // level's track (which also ends the loading's mute).
    void start() override;
    // The board's combo count after every resolved shot (0: the shot broke it):
    // from 5 the banner slides in with the count.
    virtual void BubbleCombo(int combo);

    // Reloads a booster button: i 1 to 3 is its type, 4 to 6 its booster id,
    // 100 all three. Any other value is logged and changes nothing.
    virtual void ResSkillCount(int i);
    // Shows the reward of the flower boss level.
    virtual void BossReward() {}
    // An older pop-up window is open: the shooter refuses shots.
    virtual bool CheckOpenUI() const;
    // The boosters chosen before the level take effect (GameUISkills.cpp).
    virtual void InitUserSkillAni();
    // Adds a score (at most 9999 at a time) to the level's and shows it at the object.
    virtual void ShowScore(int score, engine::Node* obj, bool isMuTong, bool bShow, float dtime, bool bPos);
    // The board's in-level texts (a big group, a big fall, elements, freed
    // elves): shown by the display's own code; nothing is added to the score.
    virtual void ShowGameText(int /*iType*/, float /*x*/, float /*y*/, float /*z*/, int /*score*/) {}
    int iCombo = 0;  // the last combo count the board reported
    // ---- the buckets' purchase and the in-level booster buttons (GameUISkillButtons.cpp)
    // The index of the bucket whose booster is on sale.
    int iGangType = 0;
    // Where the booster buttons stand and the template each is made from.
    engine::Weak<engine::Node> SkillFather;
    std::string SkillObj = "Prefabs/Game/SkillView";
    // The three buttons, types 1 to 3 in order.
    std::vector<engine::Weak<engine::Node>> LSelectSkillObj;
    // Makes the three booster buttons (the display's set-up calls it once).
    void LoadSkill();

    // Out of shots: after a short wait, unless the level is won, opens the
    // out-of-bubbles offer. The board starts it on itself.
    virtual engine::Routine OpenBuyBubbleUI();

    // ---- the boosters chosen before the level (GameUISkills.cpp)
    // Spent when the ready-go banner closes, then played one after another:
    // the third ready bubble (2), 10 more bubbles (3), a bucket filled (0).
    // Booster 1, the long aim line, is always on and plays nothing.
    bool bGangSkill = false;  // booster 0 taken
    bool bMaxLine = false;    // booster 1 taken
    bool bBubble3 = false;    // booster 2 taken
    bool bAddBubble = false;  // booster 3 taken
    // The bucket draw of the bucket fill, 1 to 100 (the ready-go banner draws it).
    int skilliRand = 1;
    // The booster icon and the three booster effects, and the bottom bar they fly to.
    std::string SkillImgObj = "Prefabs/Game/SkillImgObj";
    std::string fx_prop1_MaxLine = "Prefabs/Game/fx_prop1_MaxLine";
    std::string fx_prop2_Bubble3 = "Prefabs/Game/fx_prop2_Bubble3";
    std::string fx_prop3_addBubble = "Prefabs/Game/fx_prop3_addBubble";
    engine::Weak<engine::Node> DownBgObj;
    static constexpr engine::Vec3 kSkillStart{0, 700, 0};
    static constexpr float kSkillFlyDelay = 1.17f;
    static constexpr float kSkillFlySeconds = 0.8f;
    static constexpr float kBucketFillSeconds = 3.0f;
    static constexpr float kSkillLeftoverSeconds = 5.0f;
    static constexpr int kAddBubbles = 10;
    // Spends the chosen boosters and sets the taken flags.
    void GameOutUseSkill();
    // Plays the first taken booster of the chain; each plays the next at its end.
    void StartSkillChain();
    void Skill1();
    void Skill2();
    void Skill3();
    void Skill4();
    // The bucket the fill goes to for a draw (1, 2, 4 or 5).
    static int BucketForDraw(int draw);
    // The steps the activations share.
    void SkillOpening(int id, int icon);
    engine::Node* SkillParent();
    engine::Node* MakeSkillEffect(const std::string& templatePath);
    void FlyAndHit(engine::Node* effect, engine::Vec3 to, std::function<void()> hit, std::function<void()> ended);
    void NextSkillAfter(int id);
    engine::Routine FillBucketLater(engine::Weak<engine::Node> effect, bool chain);
};
