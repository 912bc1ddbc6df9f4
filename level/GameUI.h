#pragma once
// The in-level display over the board: the top bar with the level number and
// the goal icons (or the boss's hit-point bar), the six-digit score, the star
// bar with its three stars, the combo banner and glow, the shots-left counter.
// It finds its furniture by name in the game scene when it starts, fits the
// camera to the screen, and shows every score the board and the buckets send.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/InLevelDisplay.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"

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
    // The boss's hit points: a hit lowers the bar, the hit that takes them to 0
    // or below wins the level (once).
    int iBossHp = 100;
    virtual void CutHp(int iHp);
    // A booster is being applied: the shooter waits.
    bool bUseSkill = false;

    void awake() override { action = this; }

    // Shows the boss top bar (and sets the boss's hit points once) on a boss level, else the normal one.
    void CheckBossLevel() override;
    // Copies the level's three star thresholds into the star bar.
    void InitStarData() override;
    // Shows the shot counter; never shows (or leaves) a negative count. Once the
    // level is won with no shots left the counter goes.
    void LoadBubbleCount(bool binit) override;
    // Shows the shot counter with the shots left; the board calls it whenever it deals the queue.
    virtual void ShowBubbleCountText();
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

    // ---- the display: score, stars, combo glow, boss bar and the screen fits
    // Found by name in the game scene when the display starts (each may be missing).
    std::array<engine::Weak<engine::Node>, 6> LSkillCountText;  // the score's digits, element 0 the units
    engine::Weak<engine::Node> ScoreImg;     // the star bar's fill
    engine::Weak<engine::Node> ScoreImgBG;   // the star bar; inactive: no star bar
    engine::Weak<engine::Node> Star1, Star2, Star3;
    engine::Weak<engine::Node> bgImage;      // the picture dimmed while a combo runs
    engine::Weak<engine::Node> fx_combleObj_Father;
    engine::Weak<engine::Node> ComboText, BubbleBuyTipText;
    engine::Weak<engine::Node> TopBg, TopBgBoss;
    engine::Weak<engine::Node> LevelGameBossHp;  // the boss's hit-point bar (filled)
    engine::Weak<engine::Node> LEVELTEXT, LEVELNBTEXT;
    engine::Weak<engine::Node> _fx_combleObj;   // the live combo glow
    // Templates of the combo glow, the flying star and its landing flash.
    std::string fx_combleObj = "Prefabs/Game/fx_comble";
    std::string fx_ui_goalStarObj = "Prefabs/Game/fx_ui_goalStar";
    std::string fx_goalstar_lightObj = "Prefabs/Game/fx_goalstar_light";
    // The six board backgrounds, one a chapter in turn.
    std::vector<std::string> GameBGSpriteList = {"Img/Game/game_bg_1", "Img/Game/game_bg_2", "Img/Game/game_bg_3",
                                                 "Img/Game/game_bg_4", "Img/Game/game_bg_5", "Img/Game/game_bg_6"};

    bool adbuy = true;          // the advert route of the out-of-bubbles offer is still open
    int buyBuShuCount = 0;      // diamond purchases of that offer in this level
    int iSkillCountText = 0;    // the level's score as the display shows it
    float iStar1 = 0, iStar2 = 0, iStar3 = 0;  // the star thresholds
    int iNowStar = 0;           // the highest star that has flown in
    int iNoComboCount = 0;      // shots in a row without a combo
    int iLastCombo = 0;         // the last combo of 5 or more
    int skilliRand = 0;         // the bucket draw of the bucket booster (1..100; 0 none)
    bool bAddBubble = false, bMaxLine = false, bGangSkill = false, bBubble3 = false;  // boosters taken at the start
    static constexpr float devHeight = 12.8f;  // the board's design size in world units
    static constexpr float devWidth = 7.2f;
    // The UI's reference resolution after the tall-screen fit.
    engine::Vec2 uiReferenceResolution{720, 1280};

    // Adds to the level's score, redraws the digits and the star bar.
    void AddScore(int score);
    // The six digits of a score (its last six; none below 1).
    void ShowScoreDigits(int score);
    // The star bar's fill and the stars it has reached fly in.
    void UpdateProgressBar();
    // Star n flies in to its place (once).
    void FlyStar(int n, engine::Node* star);
    // The level is won: the combo glow comes on (the board picture greys).
    virtual void WinCombo();
    // The camera keeps the board's width; tall screens get a taller view.
    void FitScreen();
    void AutoShipei();


    // ---- the boosters chosen before the level (GameUISkills.cpp)
    // Spent when the ready-go banner closes, then played one after another:
    // the third ready bubble (2), 10 more bubbles (3), a bucket filled (0).
    // Booster 1, the long aim line, is always on and plays nothing. The taken
    // flags and the bucket draw are the display's (above).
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

    // ---- the level's controls: the low-shots tip's text and the buy-shots
    // button, the pause button, the back key, the developer keys, the boss
    // reward and the openers of the offers (level/GameUIControls.cpp)
    bool bBubbleBuyTipText = true;                // the tip's text is still to be written
    // The buy-shots button's template; its copy stands under the controls' holder.
    std::string BuyBubbleBtnObj = "Prefabs/Game/BuyBubbleBtnObj";
    engine::Weak<engine::Node> _BuyBubbleBtnObj;
    engine::Weak<engine::Node> PauseBtnObj;     // "PauseBtnObj"
    engine::Weak<engine::Node> ControlsObj;     // "GameUIControls": holds the buy-shots button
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
    // The back key pressed while the level was still starting (the board
    // scrolling in, the ready-go banner up): the pause opens once play begins.
    bool bBackWhileStarting = false;
    engine::Routine PauseOnceStarted();
    // Grants n extra shots, the same steps for every source: the offer's
    // diamonds and advert, the ready-go and feature adverts, the real-money and
    // partner fulfilments. Works without a display (its refreshes are skipped).
    static void GrantBubbles(int n);
    // The level is one of the event mode's.
    static bool EventMode();

    // ---- the level's camera for the older windows opened in the level
    // The game camera's component (found with mainCamera when the display
    // starts); those windows draw in its space.
    engine::Weak<engine::Camera> mainCameraS;

private:
    void setUpDisplay();
    void bindDisplay();
    void comboGlow(bool on);
    engine::Routine IEShowScore(int score, int row, int col, bool isMuTong, float dtime, bool bPos);
    bool bossHpSet_ = false;
    int starErrorLevel_ = 0;  // the level whose bad star thresholds were reported
};
