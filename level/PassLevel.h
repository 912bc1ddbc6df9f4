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
#include <string>
#include <vector>

#include "core/InLevelDisplay.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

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

    // ---- the goal character (its own code fills these in)
    // The worried face (created once) and the shots-left counter's warning pulse; so far only the pulse.
    void Liuhan() override;
    // Extra shots were granted: the worried face goes.
    virtual void KillLiuhan() {}
    // The characters' reactions: a shot fired, the queue swapped, an aim begun
    // and an aim abandoned.
    virtual void BubbleFire() {}
    virtual void ChangeBubble() {}
    virtual void BubbleReady() {}
    virtual void CancelFireBubble() {}
    // The girl character's reactions to a resolved shot: a happy one (none when
    // `b`), a lively one (only marked when `b`), and a miss (`b` false) or a hit.
    virtual void GirlAni_happy2(bool /*b*/) {}
    virtual void GirlAni_lively1(bool /*b*/) {}
    virtual void GirlAni_fault(bool /*b*/) {}
    // The girl plays a reaction.
    virtual void SwitchoverElfAni(const std::string& /*sAniName*/, bool /*bLoop*/) {}
    // The drop-spot elves dance: the goal is reached.
    virtual void diaoluowin() {}

private:
    void bindFurniture();
    void winAtLaunch();
    void starBurst();
    void popMovesBubble(engine::Node* bubble, const char* sprite, float startScale, int imoveCount);
    void challengeStep();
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
