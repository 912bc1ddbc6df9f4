#pragma once
// One bubble of the scene: on the grid, in the ready queue, in flight or the
// fly-level character. Its picture is drawn from its kind. A grid bubble's
// record is the board core's cell; off the grid the bubble keeps its own.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/BoardGrid.h"
#include "board/rules/BubbleBoard.h"
#include "board/rules/BubbleKind.h"
#include "board/rules/BubbleObjData.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/BubbleLook.h"

class BubbleSpawner;
namespace engine {
class RigidBody;
}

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
    // Clear this bubble's cloud and its infection, each with its effect.
    void PlayRemoveCloud();
    void PlayRemoveGanran();
    // After `time` s, the cloud and the web of this bubble go.
    engine::Routine PlayRemoveGround(float time);
    // Stops the bubble's tweens and puts it back on its cell.
    void ResetPos();
    // The effect player: an effect named `fx` at the bubble's cell for `fxtime`
    // s; with `isRemove` the bubble goes once the effect is placed.
    engine::Routine PlayFX(std::string_view fx, float fxtime, bool isRemove);
    // The freed-elf effect.
    void FXELFIN(bool isbig);
    // The kind changed (a mirror took a colour): the picture and the kind's
    // effects follow.
    void ShowKind() { changedKind(); }

    // ---- element skills (BubbleObjSkills.cpp)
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

    // ---- selection marker (BubbleObjSelect.cpp)
    // The marker's scale on its bubble.
    static constexpr float selectMarkerScale = 0.64f;
    // The pooled marker this bubble shows, or empty.
    engine::Weak<engine::Node> fx_mofa_elf_selectObj;
    // Shows the marker on this bubble (nothing when it shows one already).
    void fx_mofa_elf_selectFunc();
    // Gives the marker back to the pool, if there is one.
    void Delete_fx_mofa_elf_selectFunc();

    // ---- the dimmed background (BubbleObjDim.cpp)
    // The grey of the dimmed game background, and how long a sword keeps it.
    static constexpr float dimmedShade = 100.0f / 255.0f;
    static constexpr float swordDimSeconds = 1.0f;
    // A magic sword or magic elf leaves the shooter: its glow goes, and with
    // the boosters' dim flag set the game background turns grey.
    void DelG_fx_mofa_light();
    // A magic sword leaves the shooter: 1 s later the background is white
    // again; the dim flag stays. The angle of the release is not used.
    void addfx_mofajian_remove(float angle);
    // A bubble the magic elf took goes: the dim flag clears and the background
    // is white again (nothing when the flag is not set).
    static void ReturnYaping();

    // ---- figures inside bubbles (BubbleObjElves.cpp)
    // Templates of the small and the big elf.
    static constexpr const char* fx_elfin = "Prefabs/Game/fx_elfin";
    static constexpr const char* fx_bigElf = "Prefabs/Game/fx_bigElf";
    engine::Weak<engine::Node> fx_elfinObj, fx_bigElfObj;
    // The boss figure (a kind with "belf" 3); ShowBoss unless set.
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

    // ---- the boss (BubbleObjBoss.cpp)
    // Templates of the boss figure and of the light behind it.
    static constexpr const char* fx_BossHuangChong = "Prefabs/Game/fx_BossHuangChong";
    static constexpr const char* snail_bglight = "Prefabs/Game/snail_bglight";
    // Hit points a skill and an ordinary removal beside the boss cost it.
    static constexpr int bossSkillDamage = 5;
    static constexpr int bossNeighbourDamage = 2;
    bool b_BossHuangChong = false;  // this bubble holds the boss figure
    // The boss figure inside this bubble; it becomes the board's Bossobj and idles.
    void ShowBoss();
    // A boss cell beside this bubble loses `iNumber` hit points, plays "hit"
    // and shows the damage.
    void CheckBoosCutHp(int iNumber);
    // The first boss cell around this bubble's cell, or null.
    BubbleObj* bGetBoss() const;
    // The boss's turn reshuffles this layout bubble's kind within its family:
    // a plain colour may stay, an obstacle or an element always changes.
    void Boss3Change();
    // The figure plays "skill".
    void BossSkill3();
    // The family the boss draws a kind's new key from: the plain colours for a
    // colour kind, the obstacles "F" to "K", the elements "O", "L", "M", "N";
    // empty for any other kind.
    static std::span<const std::string_view> BossFamily(const BubbleKind& kind);
    // This boss cell takes `damage`: the hit points, the figure's "hit" and the
    // number at the cell.
    void bossHit(int damage);

    // ---- the fly level's character and background figure (BubbleFlyObj.cpp)
    // Template of the character's figure, and the figure this bubble carries.
    static constexpr const char* fx_flyobj = "Prefabs/Game/fx_flyobj";
    engine::Weak<engine::Node> fx_flyobj_;
    // The character's clips, each on track 0 of its figure: the take-off
    // ("elfin_ready", then Fly2), the flight clip that starts the path flight,
    // the landing ("elfin_hit", then the looping rest) and the looping flight.
    void FlyReady();
    void Fly2();
    void Fly3();
    void BubbleFlyAnimationFlyStop();
    void BubbleFlyAnimationStatic();
    void BubbleFlyAnimationflying();
    // The background figure "elfin_gezhao" of the fly background: its hit
    // clip (restarted by every call), then its looping rest.
    static void PlayAni();
    static void PlayAniStatic();
    // The fly level's deadline (FlyDeadline.cpp): the bubble's centre crossed
    // the line of `other`. An armed bubble falls, an unarmed one is armed.
    void OnFlyDeadline(const engine::Node& other);
    // The side of the deadline the bubble was last seen on: 1 above, -1 below, 0 not yet seen.
    int flyDeadlineSide = 0;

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

    // ---- effects of the kind (BubbleObjEffects.cpp)
    // The effects a bubble owns; each empty until made.
    struct Effects {
        engine::Weak<engine::Node> fx_skillhuo, fx_skilljiguang, fx_skillmu, fx_skilldian, fx_skillbing;
        engine::Weak<engine::Node> fx_skilljingxiang, fx_skill_3skill, fx_skill_4skill;
        engine::Weak<engine::Node> fx_mfjz, fx_mfjl, fx_zd, G_fx_mofa_light, obj_fx_jingxiang_remove;
        // Overlays and figures.
        engine::Weak<engine::Node> fx_cloud_obj, fx_suo_obj, fx_lian_obj, fx_DianDian_obj, fx_tianchong_obj;
        engine::Weak<engine::Node> fx_ganran_obj, fx_ganran_dye_obj, fx_zhizhu_obj, SubMenObj;
        engine::Weak<engine::Node> DownBubble_energy_glowObj;
    };
    const Effects& fx() const { return fx_; }
    // Seconds the booster kinds show their arrival effect.
    static constexpr float propSeconds = 10.0f;
    // Scale of the sword, elf and bomb figures and of their glow.
    static constexpr float figureScale = 0.64f;
    // Whether an effect template carries a skeleton ("Spine/Board/<name>")
    // rather than particles.
    static bool IsSkeletalEffect(std::string_view name);
    // The effects of the bubble's kind (set-up of a level cell or a new queue bubble).
    void InitEffects();
    // Changes kind, keeping the cell: the rules' change, then its effects.
    bool ChangeTo(const std::string& key, bool bBossChange);
    // A random-colour bubble's new colour has been drawn: its flash and picture.
    void ChangeToRandom();
    // Makes the element effects the flags ask for where none is yet.
    void createfx();
    // A pop at the cell for 1.5 s.
    void FXPOP();
    void BossKillBubbleOther() {}
    void ElfPlayMp3(const std::string& /*name*/) {}
    // Destroys the element effects (at removal and at a fall).
    void DestroySkillEffects();

    // ---- overlays and figures (BubbleObjOverlays.cpp)
    // The overlay of a level's top-layer key and of its down layer.
    void InitTop(const std::string& subKey);
    void InitDown(const std::string& downKey);
    void Switchdost(engine::Node* obj);
    void SubDoor(bool bopen, bool binit);
    void removemen();
    void removesuo();
    // The dot's flight to a target of the lowest rows; it outlives this bubble.
    void diandian();
    void tianchongRandom();
    void SwitchZhiZhu(engine::Node* obj, const std::string& AniName);
    void PlayZhiZhuSi(BubbleObj* target);
    // The bucket numbers a filler may point at, and the one it points at.
    std::vector<int> ganList;
    int iTianChongIndex = 0;
    bool fxCloudIsRemove = false;
    bool fxganranIsRemove = false;
    // Seconds of a few overlay effects.
    static constexpr float cloudRemoveSeconds = 0.876f;
    static constexpr float lockRemoveSeconds = 1.0f;
    static constexpr float spiderRemoveWait = 0.333f;

    // ---- dye and the web (BubbleObjDye.cpp)
    void Ranse(std::string changeKey);
    void PlayRanse(int type);
    void PlayRanseRemove();
    void AddTop();
    // The cells two steps away along the grid's six directions (those on the grid).
    static std::vector<Cell> StarFar(int row, int col);
    // Makes an effect from its template as a child of `parent` at a local point.
    engine::Node* makeFx(std::string_view name, engine::Node* parent, engine::Vec3 local);
    // The dot's arrival burst on this bubble.
    void makeArrivalFx();
    // The chain goes with its effect and sound.
    void breakChain();

private:
    BubbleSpawner* spawner() const;
    void refreshLook();
    engine::Routine remove(float time, bool bBoss3Remove);
    // The elf kinds: the freed elf leaves for the goal counter.
    void elfHandOff(int attributes);
    // The end of an ordinary removal: score, shots, and the pop with its sound.
    void ordinaryEnding(float time, int score, int attributes);
    void shrink();
    // The bubble's body set up to fall freely (a fall or a firework).
    engine::RigidBody* fallingBody();
    engine::Node* makeOwnFx(std::string_view name, float z) { return makeFx(name, &node(), {0, 0, z}); }
    // The scene side of a change of kind the rules have made.
    void changedKind(bool bBossChange = false);
    // A removal's overlays: the filler's charge, chain, lock and dot.
    void takeOverlaysAtRemoval(bool isFallBubble);

    Effects fx_;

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
