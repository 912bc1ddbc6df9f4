#pragma once
// One bubble of the scene: on the grid, in the ready queue, in flight or the
// fly-level character. Its picture is drawn from its kind. A grid bubble's
// record is the board core's cell; off the grid the bubble keeps its own.
#include <functional>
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

    // ---- figures inside bubbles (BubbleObjElves.cpp)
    // Templates of the small and the big elf.
    static constexpr const char* fx_elfin = "Prefabs/Game/fx_elfin";
    static constexpr const char* fx_bigElf = "Prefabs/Game/fx_bigElf";
    engine::Weak<engine::Node> fx_elfinObj, fx_bigElfObj;
    // The boss figure (a kind with "belf" 3); set by the bosses' own code.
    static inline std::function<void(BubbleObj&)> ShowBossFigure;
    // Puts the figure of the kind's "belf" inside the bubble (main cell only).
    void ShowElfCenter(const std::string& key);
    // The small elf's cycle: "elf_shake" and "elf_S1toS2" in turn, any other
    // clip followed by "elf_shake".
    static void SwitchAni(engine::Node* obj, const std::string& AniName);
    // The big elf's and the boss's cycle: outside a boss level the clip, then
    // "elf_shake" for ever; in a boss level (only with `bboss`) "idle" loops
    // and any other clip returns to it.
    static void SwitchAniMax(engine::Node* obj, const std::string& AniName, bool bboss);

    // ---- the magic ball (BubbleObjMagicBall.cpp)
    static constexpr const char* DownBubble_energy_glowFly = "Prefabs/Game/DownBubble_energy_glowFly";
    // The balls of buckets 1 to 4: this path with the number appended.
    static constexpr const char* DownBubble_energy_glowFlyObj = "Prefabs/Game/DownBubble_energy_glowFlyObj";
    // The bubble's magic ball bursts out of it and, for buckets 1 to 4 (the
    // buckets of skills G1, G2, G4, G5), flies into its bucket, which scores it.
    // The flight outlives the bubble.
    void AddMofaball(int iDownType);
    // Ends a ball: it goes 2 s later.
    static void closelizi(engine::Node* obj);

    // ---- the win sweep's fireworks (BubbleObjWin.cpp)
    // Throws the bubble up as a firework: `ivelocity` is the launch index, which
    // sets its sideways speed unless fewer than 3 shots were left (`ivelocityCount`).
    void GameOverShootBubble(int ivelocity, int ivelocityCount);
    // The firework's burst after `random` s: the sweep's running score, then gone.
    engine::Routine IEDesc(float random);
    // Sideways speed a launch index adds with at least 3 shots left: the index
    // itself up to 5, else brought into 1 to 5 by steps of 5.
    static int LaunchSpeed(int ivelocity);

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
    engine::Routine remove(float time, bool bBoss3Remove);
    // The elf kinds: the freed elf leaves for the goal counter.
    void elfHandOff(int attributes);
    // The end of an ordinary removal: score, shots, and the pop with its sound.
    void ordinaryEnding(float time, int score, int attributes);
    void shrink();

    BubbleObjData own_;
    Cell cell_{};
    engine::Weak<engine::Node> render_;
    engine::BubbleLook look_{};
};
