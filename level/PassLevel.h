#pragma once
// The in-level goal and flow controller: the goal counter and its icon, the
// freed elves and their flight to the icon, the fly level's goal flight, the
// moves bubbles, the bucket fill flight, the play's task counters, and once
// the goal is met the win sequence: the board's sweep, the settle check and
// the hand-over to exactly one of the next challenge level, the boss reward,
// the friend-rank pop-up or the win screen.
//
// The controller finds its scene furniture by name when it starts
// ("FlyFatherObj", "FlyToObj", "mibiaoIconObj", "mubiaoCountText",
// "AddAndCutObj", "tianchongflyparent"); its effects are templates.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/InLevelDisplay.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class SkeletonAnimation;
}

class PassLevel : public InLevelGoal {
public:
    // Set while the game scene's controller exists.
    static inline engine::Weak<PassLevel> action;
    // The won flag (bWin) and the calls of the game core are declared by InLevelGoal.

    // ---- scene furniture (found by name at start when not set)
    engine::Weak<engine::Node> FlyFatherObj;     // flying elves and the fly-level goal effect stand under it
    // The flying objects that add or take away shots; the board's settle check
    // waits while it holds any.
    engine::Weak<engine::Node> AddAndCutObj;
    engine::Weak<engine::Node> FlyToObj;         // the goal icon's anchor: every flight ends there
    engine::Weak<engine::Node> mibiaoIconObj;    // the goal icon image
    engine::Weak<engine::Node> mubiaoCountText;  // the goal counter text
    engine::Weak<engine::Node> tianchongflyparent;  // the bucket fill effects stand under it
    // ---- effect templates
    std::string PlinkettObj = "Prefabs/Game/Plinkett";          // a flying elf (carries BallFlyObj)
    std::string elf_starObj = "Prefabs/Game/elf_star";          // the burst on the goal icon at an arrival
    std::string tianchongfly1 = "Prefabs/Game/tianchongfly1";   // the bucket fill effect
    std::string fx_prop3_addBubble = "Prefabs/Game/fx_prop3_addBubble";  // a moves bubble's burst
    std::string levelUP = "Prefabs/Game/levelUP";               // the banner between challenge levels

    // ---- the play's state; the counts only grow
    int iMubiaoSum = 0;           // elves to free
    int iMubiaoType = 0;          // the goal type: chooses the icon only
    int iNowMubiaoTmpCount = 0;   // elves launched towards the goal icon
    int iNowMubiaoCount = 0;      // elves arrived there
    int iKillBubbleCount = 0;     // bubbles removed
    int iDownGangCount = 0;       // bubbles caught by the buckets
    bool bThisOnePlayAni = false; // an elf was freed by the current shot
    // False until the ready-go banner has closed: no shot, booster or bucket tap before.
    bool bGameStart = false;
    bool bOver = false;           // the fail panel has opened
    int icount = 0;               // settle checks made
    bool bFlyOverDone = false;    // the win sequence has started (it starts once a play)
    // ---- what the girl's reactions share with the goal flow
    int iNowUpdateWait = -15;     // the idle counter
    int idiaoluoCount = 0;        // the next drop spot; each bucket fill moves it on

    // Starts the win check routines were handed (the board starts it; counted for its watchers).
    int iCheckWinCalls = 0;
    // Fill flights asked for, by bucket number.
    std::vector<int> tianChongCalls;
    // Fly-level goal flights asked for.
    int iCreateFlyBubbleObj2Calls = 0;

    // A new level starts not won.
    void awake() override {
        action = this;
        bWin = false;
    }
    void start() override;

    // The bend point of a curved flight from `Start` to `End`: the midpoint pushed
    // sideways by the half distance over `r`, clockwise of the travel unless
    // `_bOrientation`; z is the start's.
    static engine::Vec3 GetCenterPost(engine::Vec3 Start, engine::Vec3 End, float r, bool _bOrientation);

    // ---- the goal counter and the freed elves
    // Sets the goal counter ("0/" goal) and icon from the loaded level.
    void InitMubiao() override;
    // A freed elf (100 small, 101 big) leaves the removed bubble for the goal icon.
    virtual void CreateFlyBubbleObj(engine::Node* bubble, int attributes);
    // Launches an elf: it counts as launched, and the launch that meets the goal wins the level.
    void Fly(engine::Node* elf);
    // An elf's flight has ended.
    void DescObj(engine::Node* elf);
    // One more elf has arrived; from the goal on the counter reads complete and the win sequence starts.
    void UpdateMubiao();
    // A fly level's character reached the top row: its effect flies to the goal icon.
    virtual void CreateFlyBubbleObj2();
    void DescObj2_flyLevel(engine::Node* effect);

    // ---- moves bubbles and the fill flight
    // A bubble that adds or takes away 3 shots was removed (never below 0 shots):
    // the count changes at once, a copy of the bubble pops where it was.
    virtual void AddBushu(engine::Node* bubble);
    virtual void UseBushu(engine::Node* bubble);
    // End of a moves bubble's pop (both finish it as DesBubbleFlyObj).
    void BubbleFly(engine::Node* copy, int imoveCount);
    void addMove(engine::Node* copy, int ibubblecount);
    // The burst, the ready queue refreshed to the new count, the counter redrawn, the copy gone.
    void DesBubbleFlyObj(engine::Node* copy, int imoveCount);
    // A removed bucket filler sends a fill effect to bucket `index` (1 to 4).
    virtual void playTianChong(engine::Node* bubble, int index);

    // ---- the play's task counters
    // One bubble's removal has played.
    virtual void SaveKillBubble() { iKillBubbleCount += 1; }
    void SaveDownGang() { iDownGangCount += 1; }
    // Adds the play's counts to the stored and the task counters (once a win is recorded).
    void SaveUserTask() override;

    // ---- the win
    // Starts the win sequence; acts once a play.
    virtual void FlyOver();
    // The board has settled (or 11 checks have passed): hands the won play over.
    virtual engine::Routine IECheckWin();
    // Nothing is being removed or falling on the board.
    bool CheckDown() const;
    // The win screen, or on a boss level its reward (paid once).
    void huangbosswin();
    // The friend-rank pop-up when the player overtook a friend, else huangbosswin.
    void CheckFaceBookRank();
    // Waits and ends; scene content may bind it.
    engine::Routine IEUpdateWin();

    // ---- the girl beside the board: her reactions, voice lines and sweat drop
    // (level/PassLevelGirl.cpp). She idles in "stand B" and plays one reaction,
    // "skill A"; every other request is heard and changes nothing.
    static constexpr const char* kIdleClip = "stand B";
    static constexpr const char* kReactionClip = "skill A";
    static constexpr const char* kHeadBone = "head_1";
    static constexpr int kDropSpots = 19;
    engine::Weak<engine::Node> jlxzObj;        // the girl (found by name at start when not set)
    std::string hanObj = "Prefabs/Game/han";   // the sweat drop's template
    engine::Weak<engine::Node> _hanObj;        // the sweat drop while it shows
    // The completion handler of the girl's running reaction on her skeleton, 0 when none.
    std::uint64_t ac = 0;
    int iUpdateWaitCount = 10;   // the idle counter's threshold
    int iFaultCombo = 0;         // shots in a row that removed nothing
    int iElfPlayMp3Count = 0;    // position in the elf-cry cycle, 0 to 10
    int ivo_role_shoot = 0;      // position in the shot-voice cycle, 0 to 5
    std::vector<engine::Weak<engine::Node>> elfin_diaoluoObj;  // the drop-spot elves
    std::vector<engine::Vec3> LdiaoluoPos;                     // the drop spots
    std::string SkillElfFly = "Prefabs/Game/SkillElfFly";      // the skill elf's template
    engine::Weak<engine::Node> fx_BossHuangChongObj;
    // The girl's dice: an integer in [lo, hi]. The engine's random source unless a test sets it.
    std::function<int(int lo, int hi)> girlDraw;

    // The worried face (created once) and the shots-left counter's warning pulse.
    void Liuhan() override;
    // Extra shots were granted: the worried face goes.
    virtual void KillLiuhan();
    // The characters' reactions: a shot fired, the queue swapped, an aim begun
    // and an aim abandoned.
    virtual void BubbleFire();
    virtual void ChangeBubble();
    virtual void BubbleReady();
    virtual void CancelFireBubble();
    // The girl character's reactions to a resolved shot: a happy one (none when
    // `b`), a lively one (only marked when `b`), and a miss (`b` false) or a hit.
    virtual void GirlAni_happy2(bool b);
    virtual void GirlAni_lively1(bool b);
    virtual void GirlAni_fault(bool b);
    // The girl plays a reaction: only "skill A", and only when it is not playing already.
    virtual void SwitchoverElfAni(const std::string& sAniName, bool bLoop);
    // Requests `SAniName` after 0.5 s; after 0.1 s.
    engine::Routine IESwitchoverElfAni(std::string SAniName);
    engine::Routine playAnim(std::string sAniName, bool bLoop);
    // Plays an animation on the girl with an empty end handler.
    void SwitchoverElfAniWin(const std::string& sAniName, bool bLoop);
    // The girl's voice for a reaction name; the shot-voice cycle.
    void PlayGirlMp3(const std::string& sAniname);
    void vo_role_shoot();
    // The idle timer: a tick 0.1 s after the start, then every second until the win.
    engine::Routine UpdateWait();
    // The elf cries now and then while elves are on the board (nothing starts it).
    engine::Routine IEElfPlayMp3();
    void ElfPlayMp3();
    // ---- the decorative elves (nothing in the game starts them; scene content may)
    // An elf drops to the next drop spot and idles there.
    void diaoluo(engine::Node* obj);
    void playaaa(engine::Node* obj);
    void diaoluo2(engine::Node* obj);
    void diaoluoOverStatic(engine::Node* obj);
    // The drop-spot elves dance: the goal is reached.
    virtual void diaoluowin();
    // Worried drop-spot elves idle again.
    void returnbbhappy();
    // The skill elf flies from its template's place to `ToObj`.
    engine::Routine CreateElfSkillFlyFx(engine::Weak<engine::Node> StartObj, engine::Weak<engine::Node> ToObj);
    void SkillFly(engine::Node* elf, engine::Node* ToObj);
    void DescSKillObj(engine::Node* elf);
    void FxBossInit(engine::Node* obj) { fx_BossHuangChongObj = obj; }
    void Debug2(const std::string& str);
    void FileResult() {}
    void bbliuhan() {}
    // Every frame: the sweat drop follows the girl's head.
    void update(float dt) override;
    // The drop spot of an index; an index past the last spot stays on the last.
    engine::Vec3 DropSpot(int index) const;

private:
    void bindFurniture();
    void winAtLaunch();
    void starBurst();
    void popMovesBubble(engine::Node* bubble, const char* sprite, float startScale, int imoveCount);
    void challengeStep();
    // ---- the girl
    void StartGirl();
    engine::SkeletonAnimation* girlSkeleton() const;
    int draw(int lo, int hi);
    engine::Routine fillFlightEnd(engine::Weak<engine::Node> copy, int index);
    // Where the goal counter stands when the level does not move it.
    engine::Vec3 counterDesignPosition_{};
    bool counterPlaced_ = false;
};

// The flying elf: builds its visual, small or big.
class BallFlyObj : public engine::Component {
public:
    std::string fx_elfinObj = "Prefabs/Game/fx_elfin";
    std::string fx_bigElfObj = "Prefabs/Game/fx_bigElf";
    engine::Weak<engine::Node> ElfObj;  // the visual made for this elf
    int iTypes = 100;

    // 100: a small elf that pops up and settles; any other: a big one.
    void SetType(int iType);
    // The visual's skeleton plays `sAniName`, looping.
    void SwitchAnimation(const std::string& sAniName);
    // Plays a clip once on the visual's skeleton.
    void PlayOnce(const std::string& sAniName);
    void SetTop() {}
};

// Destroys its object `Time` seconds after it starts; its end gives the board's
// background its own colour back.
class DeadTime : public engine::Component {
public:
    float Time = 1;
    void start() override;
    void onDestroy() override;
};

// A scene component that does nothing.
class GamePlay : public engine::Component {};
