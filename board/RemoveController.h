#pragma once
// The board's single resolver of landed shots, published in `Instance` when it
// starts. The flags the shot, the camera and the set-up read are here.
//
// A resolution runs within the frame of the landing: the shot's own effect,
// the reactions of the special bubbles beside it, the same-colour group with
// its texts and counters, and the removals it starts (each plays out over
// later frames under "-Remove"). It ends by asking for the fall check, at once
// or when the camera has been to a far removal and back.
#include <string>
#include <vector>

#include "board/rules/BoardGrid.h"
#include "board/rules/ClusterResolution.h"
#include "board/rules/SupportSearch.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BubbleObj;
class BubbleSpawner;

class RemoveController : public engine::Component {
public:
    static inline engine::Weak<RemoveController> Instance;
    // The fly-level character's cycle has started; cleared when a resolver starts.
    static inline bool bwhileturestart = false;

    bool isFallBubble = false;       // a fall of unsupported bubbles is pending
    bool isFallBubbleCheck = false;  // a fall check is pending
    float skillRemoveTime = 0;
    int shootIndex = 0;              // resolved shots so far
    bool bMoveNextBubble = true;     // the fly-level cycle may still be started once
    bool binit = true;
    bool bBoss3Change = false;       // the locust-boss turn runs: no shooting meanwhile

    void start() override {
        Instance = this;
        bwhileturestart = false;
    }

    // Resolves the landed shot `obj`; `key` is an elf shot's target colour, else "".
    virtual void CheckRemove(BubbleObj* obj, const std::string& key);

    // ---- the resolution (RemoveControllerResolve.cpp)
    // What a neighbour of the landing cell does, by its kind. Kinds whose
    // behaviour is not in the game yet match no row and do nothing.
    enum class Reaction { None, Remove, Spikes, HangPoint, RemoveBoth, Filler, Dye, Element, Lightning, Stone };
    static Reaction ReactionOf(int attributes, int type);
    // The camera test of a height in the world: a removal more than 6 above the
    // camera waits for the camera to get there, and the resolution sends it.
    void CameraTest(float y);
    // The settle check of the shot starts here (BubbleSpawner.isCheckMove is set).
    virtual void StartSettleCheck();
    // The board's turn (the spider) at the end of every camera scroll.
    virtual void Playzhizhu();
    // ---- the fly level's driver (FindPathDriver.cpp)
    // Starts the driver: 0.1 s after the hand-over, then every 0.5 s, the
    // search step and, with a path found, the character's flight.
    virtual void MoveNextBubble();
    engine::Routine IEMoveNextBubble();
    // The search step: when the board changed, the highest cell the character
    // can climb to and the path there.
    void MoveNextBubbleSSS();
    // The highest cell the character reaches row by row, or false.
    bool FindOverPos(Cell& target);
    bool bFlySearched = false;  // the first search step has run


    // ---- the board's own turns (RemoveControllerTurns.cpp)
    // Spiders and their victims stand in this many lowest rows of the board.
    static constexpr int spiderRows = 11;
    // Victims one spider webs at most.
    static constexpr int spiderBites = 3;
    // Chains that lead to no lock any more are released this long after the
    // resolution's removals.
    static constexpr float lockReleaseAfter = 0.1f;
    // The locust boss's turn: the background's tint, how long it lasts, and
    // the pause between two sweeps.
    static constexpr float bossTint = 100.0f / 255.0f;
    static constexpr float bossTintSeconds = 1.5f;
    static constexpr float bossSweepStep = 0.1f;
    // Every third resolved shot the boss of a boss level acts.
    static constexpr int bossTurnEvery = 3;
    // Releases the chains that no longer lead, through chains, to a lock.
    engine::Routine FindSuo();
    // The locust boss's turn: once the shot has settled the boss restores its
    // layout and sweeps away every bubble the player landed; no shot meanwhile.
    engine::Routine IEBossHuangChange3();
    // Plays a clip on a figure from a fresh start: "idle" loops, any other
    // clip plays once and returns to a looping "idle". `bboss` is not read.
    static void SwitchAniMax(engine::Node* figure, const std::string& AniName, bool bboss);
    // One sweep of the player's bubbles that may hurt the boss; not used.
    void ClearBossOther();

    // ---- falls of unsupported bubbles
    // A pending check, then a pending fall, each once no removal runs any more.
    void update(float dt) override;
    // Marks the unsupported bubbles to fall ("down" kinds are removed instead)
    // and leaves the fall pending when `fallBubble`.
    void checkFall(bool fallBubble);
    // Lets the unsupported bubbles fall, then refreshes the colours (doors too
    // when `opendoor`) and scrolls the camera, even when nothing fell.
    void FallBubble(bool opendoor);
    // The bubbles that hang neither from the top row nor, unless a check is
    // pending, from a hang point; in grid order.
    void checkFallBubble(std::vector<Cell>& out);
    void checkFallBubbleGuadian(const std::vector<Cell>& unsupported, std::vector<Cell>& out);

private:
    // Working values of one resolution.
    struct Shot {
        float d = -1000;          // the highest y of a removal that may need the camera
        bool camera = false;      // the camera must go up to d first
        bool handled = false;     // the shot did more than a plain group
        bool hangPoint = false;   // it hit a hang point
    };
    // The first and second ice bubbles of a stack stay and end the resolution
    // (true); the third takes the other two along.
    bool stackIce(BubbleObj* b, BubbleSpawner& sp);
    void elfShot(BubbleObj* b, const std::string& key, BubbleSpawner& sp);
    void react(Cell landed, BubbleSpawner& sp);
    void playRequests(BubbleSpawner& sp);
    void endResolution();
    // The boss's turn: its layout back (each cell changed or refilled), and one
    // sweep of the bubbles the player landed; the count of those it took.
    void restoreBossLayout(BubbleSpawner& sp);
    int sweepPlayerBubbles(BubbleSpawner& sp, bool bboss3Kill);

    Shot shot_;
    ClusterSearch search_;
    ClusterOutcome cluster_;
    // Removes one bubble of the grid through its scene object.
    static void removeCell(BubbleSpawner& board, Cell cell);
    SupportSearch support_;
    FallOutcome fall_;
    std::vector<Cell> loose_;
    std::vector<Cell> walk_;
};
