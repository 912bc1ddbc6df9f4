#pragma once
// One bubble of the scene: on the grid, in the ready queue, in flight or the
// fly-level character. Its picture is drawn from its kind. A grid bubble's
// record is the board core's cell; off the grid the bubble keeps its own.
#include <string>
#include <string_view>

#include "board/BoardGrid.h"
#include "board/BubbleBoard.h"
#include "board/BubbleKind.h"
#include "board/BubbleObjData.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/BubbleLook.h"

class BubbleSpawner;

class BubbleObj : public engine::Component {
public:
    // Size of one cell's picture in world units.
    static constexpr float pictureSize = 0.64f;

    void awake() override;
    void update(float dt) override;

    // Set-up of a queue bubble (or any bubble off the grid) from a record.
    // An unknown key is logged and the bubble takes the first palette colour.
    void InitData(const BUBBLEDATA& data, bool isReadyBubble, bool bBossHuang);
    // Set-up of a grid bubble the board core has placed in `cell`.
    void InitOnGrid(Cell cell);
    // Set-up of the fly-level character.
    void InitDataFly(const BubbleObjData& fly);
    // Writes this bubble into the grid at (row, col): the core's cell takes its
    // record and the board's array this object. False when the cell cannot take it.
    bool SetBubble(int row, int col);
    // The queue bubble's colour has left the board: it takes a present one
    // (element, sword, elf and bomb bubbles keep theirs).
    void ReadyBubbleChange();
    // The bubble has left the grid; `record` is what it was there.
    void LeaveGrid(const BubbleObjData& record) {
        own_ = record;
        cell_ = {};
        // Off the grid the picture always shows (the grid hides rows out of view).
        if (engine::Node* r = render_.get()) r->setActive(true);
    }
    // Takes the bubble away: off the grid at once, then its removal plays
    // after `delay` s. A bubble that has fallen goes at once. `bboss3Kill`:
    // the removal may hurt a boss beside it. A second request changes nothing.
    void RemoveBubble(bool isFallBubble, float delay, bool bskill, bool bboss3Kill);
    // Shows and counts a score for this bubble on the in-level display (not
    // when it is paid otherwise, nor on a boss level).
    void AddScore(int score);

    // ---- removal (BubbleObjRemoval.cpp)
    // Seconds a pop shrinks before its effect.
    static constexpr float shrinkTime = 0.1f;
    // Seconds between two rings of a group's pops.
    static constexpr float waveStep = 0.05f;
    // The scene side of a removal the board core has made: the bubble moves to
    // "-Remove" on its cell and its removal routine starts, or it goes at once
    // when it has fallen. `record` is what the core took off the grid.
    void StartRemoval(const RemovalRecord& record, float delay, bool bBoss3Remove, bool isFallBubble);
    // The bubble's wave delay: its ring times waveStep.
    float waveDelay() const { return static_cast<float>(state().iRemoveIndex) * waveStep; }
    // Clear this bubble's cloud and its infection.
    void PlayRemoveCloud() { state().cloud = false; }
    void PlayRemoveGanran() { state().infected = false; }
    // Stops the bubble's tweens and puts it back on its cell.
    void ResetPos();
    // The effect player: an effect named `fx` at the bubble's cell for `fxtime`
    // s; with `isRemove` the bubble goes once the effect is placed.
    engine::Routine PlayFX(std::string_view fx, float fxtime, bool isRemove);
    // The freed-elf effect.
    void FXELFIN(bool isbig);
    // The kind changed (a mirror took a colour): the picture follows.
    void ShowKind() { refreshLook(); }

    // ---- element skills (BubbleObjSkills.cpp)
    // Changes the bubble's kind, keeping its cell; an element kind sets its
    // flag. Its own key or an unknown one changes nothing. (The bubble's
    // element effects come with the effect player.)
    bool ChangeTo(const std::string& key, bool bBossChange);
    // The bubble's own skill as it goes: the bomb, a single element or the
    // laser, a pair, or three or four elements, by its kind and its flags.
    // False when it has none.
    bool checkSkill();
    // The area removals, centred on this bubble's cell.
    void RemoveHuo();
    void RemoveShandian();
    void RemoveBing();
    void RemoveMu();
    void RemoveZhadan();
    void RemoveBongbongbong();
    // One cell of the wood skill: the first boss cell it meets takes the hit.
    void RemoveBoss5mu(BubbleObj* obj, float fdelay);
    // The bubble and its element effects shrink to nothing at once.
    void scaleFX();
    // The boss may still take the wood skill's hit.
    bool bmuBoss5 = false;

    // ---- falling
    // Gravity and spread of a falling bubble, and its depth.
    static constexpr float fallGravityScale = 11.0f;
    static constexpr float fallMass = 0.5f;
    static constexpr float fallDrag = 0.3f;
    static constexpr float fallRadius = 0.3f;
    static constexpr float fallZ = -8.0f;
    // The bubble leaves the grid and drops as a free body towards the buckets;
    // on a fly level it first jumps up and spreads wider.
    void FallBubble(bool bisFlyLevel);

    // The bubble's record: the core's cell while on the grid, else its own.
    BubbleObjData& state();
    const BubbleObjData& state() const;
    const BUBBLEDATA& mBubbleData() const { return state().mBubbleData; }
    const std::string& key() const { return state().mBubbleData.key; }
    bool onGrid() const;
    Cell cell() const { return cell_; }
    // The kind of the bubble, or null when its key is not in the table.
    const BubbleKind* kind() const;
    int attributes() const;
    engine::BubbleLook look() const { return look_; }
    engine::Node* render() const { return render_.get(); }

    // Picture of a kind: colour from its type, shape from its behaviour.
    static engine::BubbleLook LookOf(const BubbleKind& kind);

private:
    BubbleSpawner* spawner() const;
    void refreshLook();
    engine::Routine remove(float time, bool bBoss3Remove, int score);
    // The elf kinds: the freed elf leaves for the goal counter.
    void elfHandOff(int attributes);
    // The end of an ordinary removal: score, shots, and the pop with its sound.
    void ordinaryEnding(float time, int score, int attributes);
    void shrink();
    // ---- element skills
    bool singleSkill(int attributes);
    void pairSkill();
    void threeSkill();
    void fourSkill();
    engine::Routine secondStep(float after, int attributes);
    // One cell of a skill's area: a bubble there whose removal has not started
    // takes `cause` and goes after `delay`; the first boss cell of `bossOnce`
    // takes the skill's hit.
    void skillHit(Cell c, bool BubbleObjData::*cause, float delay, bool* bossOnce);

    BubbleObjData own_;
    Cell cell_{};
    engine::Weak<engine::Node> render_;
    engine::BubbleLook look_{};
};
