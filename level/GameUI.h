#pragma once
// The in-level display. So far only what the game core and the board call on
// it, each doing the least its callers rely on; the display's own code fills
// them in.
#include <string>
#include <vector>

#include "core/InLevelDisplay.h"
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
    void CreateNowBuyBubble() override;
    // Removes the in-level buy-more-shots button (nothing if none).
    virtual void KillNowBuyBubble();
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
    virtual void BossReward();
    // An older pop-up window is open: the shooter refuses shots.
    virtual bool CheckOpenUI() const;
    // The boosters chosen before the level take effect.
    virtual void InitUserSkillAni() {}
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

    // ---- the level's controls: the low-shots tip's text and the buy-shots
    // button, the pause button, the back key, the developer keys, the boss
    // reward and the openers of the offers (level/GameUIControls.cpp)
    engine::Weak<engine::Node> BubbleBuyTipText;  // the tip's text, found by name
    bool bBubbleBuyTipText = true;                // the tip's text is still to be written
    // The buy-shots button's template; its copy stands under the controls' holder.
    std::string BuyBubbleBtnObj = "Prefabs/Game/BuyBubbleBtnObj";
    engine::Weak<engine::Node> _BuyBubbleBtnObj;
    engine::Weak<engine::Node> PauseBtnObj;     // "PauseBtnObj"
    engine::Weak<engine::Node> ControlsObj;     // "GameUIControls": holds the buy-shots button
    // The advert route of the out-of-shots offer is still open in this level.
    bool adbuy = true;
    // Diamond purchases of the out-of-shots offer in this level.
    int buyBuShuCount = 0;
    // The two developer keys work once a level each ("u" and "l").
    bool b = true;
    bool bl = true;
    // What the buy-shots button runs when pressed: the rewarded advert for
    // five shots, which the map's feature buttons provide.
    static inline void (*ClickBuyBubble10)() = nullptr;

    // Finds the controls' objects; run once the display has found its own.
    void StartControls();
    // The tip's text, written the first time the tip shows in the level.
    void SetBubbleBuyTipText();
    // Touch check, back key and developer keys.
    void update(float dt) override;
    // The pause button.
    virtual void PauseBtn();
    // The bucket booster purchase for bucket n.
    virtual void BuyGang(int n);
    // The flower boss level's reward: a draw among the "hua6" rows, then the flower scene.
    engine::Routine IEBossReward();
    // An older pop-up window is open (the pause window's own test).
    virtual bool CheckOpenPauseUI() const;
    // The back key's steps (fromBackKey), or the "u" key's: a guide on top
    // closes, otherwise the top panel, otherwise the pause object is asked to quit.
    void BackKey(bool fromBackKey);
    // Grants n extra shots, the same steps for every source: the offer's
    // diamonds and advert, the ready-go and feature adverts, the real-money and
    // partner fulfilments. Works without a display (its refreshes are skipped).
    static void GrantBubbles(int n);
    // The level is one of the event mode's.
    static bool EventMode();
};
