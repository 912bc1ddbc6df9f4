// A bubble's own skill as it goes: fire, lightning, ice and wood clear an
// area around it, alone or in pairs, three or four together; the bomb and
// the laser clear its ring. Each hit bubble plays its own removal, and a hit
// element bubble sets off its own skill in turn.
#include <limits>
#include <utility>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/MapMoveSpawner.h"
#include "board/RemoveController.h"
#include "board/rules/BubbleScore.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/anim/CameraShake.h"
#include "engine/render/Camera.h"
#include "core/sound/SoundController.h"

namespace {

constexpr int normalInterval = 300;

void sound(const char* key) {
    if (SoundController* s = SoundController::action.get()) s->playNow(key, false, normalInterval);
}

// Each skill's removal effect and how long it plays.
struct SkillEffect {
    // Matched against the kind's attributes, so each value may appear once in the table; effectOf
    // returns the first match.
    int attributes;
    const char* fx;
    // Counts twice: as the length passed to PlayFX and as the time passed to setDelayTime, so
    // changing it here moves both together.
    float seconds;
};
constexpr SkillEffect skillEffects[] = {
    {BubbleAttr::Fire, "fx_fire_remove", 1.52f},      {BubbleAttr::Lightning, "fx_zap_remove", 0.733f},
    {BubbleAttr::Ice, "fx_ice_remove", 1.44f},        {BubbleAttr::Wood, "fx_wood_remove", 1.2f},
    {BubbleAttr::Bomb, "fx_bomb_remove", 0.6f},       {BubbleAttr::Laser, "fx_fire_removejiguang", 1.16f},
};
// A null result is an ordinary answer: singleSkill reads it as "this kind has no skill", and
// pairSkill as "there is no second step".
const SkillEffect* effectOf(int attributes) {
    for (const SkillEffect& e : skillEffects)
        if (e.attributes == attributes) return &e;
    return nullptr;
}

// Seconds a hit bubble waits before its removal plays.
constexpr float areaDelay = 0.5f;
constexpr float fireRing2Delay = 0.7f;
constexpr float iceDelay = 0.7f;
constexpr float laserDelay = 0.2f;
constexpr float woodRowDelay = 0.2f;
constexpr int woodRows = 5;
// The base for each neighbour, before the combo factor.
constexpr int bombScore = 250;

// Three and four elements together.
constexpr float skill3hebgTime = 2.67f;
constexpr float skill3RemoveSeconds = 1.6f;
constexpr float skill3DelayTime = 2.1f;
constexpr int skill3RowsBelow = 3;
constexpr int skill3RowsAbove = 3;
constexpr float skill4RemoveSeconds = 7.0f;
constexpr float skill4BgAfter = 1.06f;
constexpr float skill4BgSeconds = 3.0f;
constexpr float skill4DelayTime = 2.5f;
// Counted from the four-element bubble's own row; the wave stops there or at row 0, whichever
// comes first.
constexpr int skill4RowsAbove = 11;

// Overwrites the spawner's value and does not add to it, so a skill in two steps has to pass the
// sum of both times.
void setDelayTime(float seconds) {
    if (MapMoveSpawner* m = MapMoveSpawner::Instance.get()) m->delayTime = seconds;
}

// The element a flag stands for.
int elementOfFlags(const BubbleObjData& d) {
    // checkSkill asks only when elementCount() is 1, to compare the flag with the bubble's kind.
    if (d.skillhuo) return BubbleAttr::Fire;
    if (d.skilldian) return BubbleAttr::Lightning;
    if (d.skillbing) return BubbleAttr::Ice;
    if (d.skillmu) return BubbleAttr::Wood;
    return BubbleAttr::Plain;
}

// Columns of a row: 11 in even rows, 10 in odd ones.
int colsOf(int row) { return BoardGrid::cols - (row % 2); }

// The arguments are taken by value because the routine outlives its caller's locals. The board is
// held weakly and looked up again after the wait, so if it has gone the effect is dropped.
engine::Routine playLater(engine::Weak<BubbleSpawner> board, std::string fx, engine::Vec3 at, float after,
                          float seconds) {
    co_await engine::wait(after);
    if (BubbleSpawner* s = board.get()) s->PlayEffect(fx, at, seconds);
}

}  // namespace

// Hides the bubble without destroying it: the node must live on, since the effect routines and a
// pair's second step are started on it.
void BubbleObj::scaleFX() { node().setLocalScale({0, 0, 1}); }

// The common path for skill hits that need no extra bookkeeping. An empty cell is passed over.
// bossOnce is one flag shared by all hits of a skill, so the boss loses hit points once however
// many of its cells are reached; nullptr means the skill never hurts it.
void BubbleObj::skillHit(Cell c, bool BubbleObjData::*cause, float delay, bool* bossOnce) {
    BubbleSpawner* s = spawner();
    if (!s || !s->board().has(c)) return;
    BubbleObj* o = s->BubbleArray(c);
    if (!o) return;
    // Set before RemoveBubble, because the hit bubble's own removal reads these flags to choose
    // its ending and its sound.
    o->state().*cause = true;
    bool hit = false;
    // With two boss cells in reach, the first passes true and sets the shared flag; the second
    // then passes false.
    if (bossOnce && !*bossOnce && o->key() == BubbleKeys::Boss) hit = *bossOnce = true;
    o->RemoveBubble(false, delay, hit, true);
}

// Runs the skill, if there is one, and tells remove whether it did. On false, remove gives an
// element bubble the ordinary ending, so a path that has started an effect must return true.
bool BubbleObj::checkSkill() {
    const BubbleKind* k = kind();
    const int a = k ? k->attributes : BubbleAttr::Plain;
    const BubbleObjData& d = own_;
    // The bomb flag is decided before the elements are counted: on a bubble of another kind it
    // means no skill at all, whatever element flags are set.
    if (d.skillzhadan) return a == BubbleAttr::Bomb && singleSkill(a);
    switch (d.elementCount()) {
        // With no element flag the kind alone decides. The laser comes through here, and a plain
        // bubble gets false from singleSkill.
        case 0: return singleSkill(a);
        // A fire flag on an ice bubble, for example, gives false, and the bubble pops.
        case 1: return a == elementOfFlags(d) && singleSkill(a);
        case 2: pairSkill(); return true;
        case 3: threeSkill(); return true;
        default: fourSkill(); return true;
    }
}

bool BubbleObj::singleSkill(int attributes) {
    const SkillEffect* e = effectOf(attributes);
    if (!e) return false;
    setDelayTime(e->seconds);
    switch (attributes) {
        case BubbleAttr::Fire: RemoveHuo(); break;
        case BubbleAttr::Lightning: RemoveShandian(); break;
        case BubbleAttr::Ice: RemoveBing(); break;
        case BubbleAttr::Wood: RemoveMu(); break;
        case BubbleAttr::Bomb: RemoveZhadan(); break;
        // The laser lands here; its ring is cleared further down, once its effect has started.
        default: break;
    }
    scaleFX();
    startRoutine(PlayFX(e->fx, e->seconds, true));
    if (attributes == BubbleAttr::Laser) RemoveBongbongbong();
    return true;
}

// Expects exactly two element flags. The last branch tests nothing and takes what remains to be
// ice with lightning.
void BubbleObj::pairSkill() {
    const BubbleObjData& d = own_;
    UserManager::Instance().SetPassTask("Gang2Skill", 1);
    scaleFX();
    // The first step clears at once; the second follows when its effect ends.
    int first = BubbleAttr::Plain, second = BubbleAttr::Plain;
    if (d.skillhuo && d.skillmu) {
        first = BubbleAttr::Fire, second = BubbleAttr::Wood;
    } else if (d.skillhuo && d.skilldian) {
        first = BubbleAttr::Fire, second = BubbleAttr::Lightning;
    } else if (d.skillhuo && d.skillbing) {
        // Fire with ice has no second step: second stays Plain, e2 is null, and only fire's two
        // rings are cleared.
        first = BubbleAttr::Fire;
    } else if (d.skillmu && d.skillbing) {
        first = BubbleAttr::Ice, second = BubbleAttr::Wood;
    } else if (d.skillmu && d.skilldian) {
        first = BubbleAttr::Lightning, second = BubbleAttr::Wood;
    } else {
        first = BubbleAttr::Ice, second = BubbleAttr::Lightning;
    }
    const SkillEffect* e1 = effectOf(first);
    const SkillEffect* e2 = effectOf(second);
    // Fire with wood gives 1.52 + 1.2 = 2.72 seconds; fire with ice gives just 1.52.
    setDelayTime(e1->seconds + (e2 ? e2->seconds : 0.0f));
    switch (first) {
        case BubbleAttr::Fire: RemoveHuo(); break;
        case BubbleAttr::Lightning: RemoveShandian(); break;
        default: RemoveBing(); break;
    }
    // The last argument lets the bubble go with this effect. It is true only without a second
    // step, since secondStep needs the bubble alive.
    startRoutine(PlayFX(e1->fx, e1->seconds, e2 == nullptr));
    if (e2) startRoutine(secondStep(e1->seconds, second));
}

engine::Routine BubbleObj::secondStep(float after, int attributes) {
    // Runs on the bubble: it is lost when the bubble goes first.
    co_await engine::wait(after);
    // Not null, as pairSkill passes only wood or lightning, and both are in the table.
    const SkillEffect* e = effectOf(attributes);
    scaleFX();
    if (attributes == BubbleAttr::Wood) {
        RemoveMu();
    } else {
        RemoveShandian();
    }
    startRoutine(PlayFX(e->fx, e->seconds, true));
}

void BubbleObj::threeSkill() {
    UserManager::Instance().SetPassTask("Gang2Skill", 1);
    sound("skill_super_1");
    setDelayTime(skill3DelayTime);
    scaleFX();
    // The bubble goes with the removal effect below, 1.8 s on, not with its backdrop.
    startRoutine(PlayFX("fx_3skill_bg", skill3hebgTime, false));
    startRoutine(PlayFX("fx_3skill_remove", skill3RemoveSeconds, true));
    const int row = own_.mBubbleData.row;
    bool boss = false;
    auto clearRow = [&](int r) {
        for (int c = 0; c < colsOf(r); ++c) skillHit({r, c}, &BubbleObjData::isRemoveBy3he, areaDelay, &boss);
    };
    // From row 5 this clears rows 5 to 8, and the next loop rows 4 to 2, cut off at the edges of
    // the board. All share one delay and one boss flag.
    for (int r = row; r <= row + skill3RowsBelow && r < BoardGrid::rows; ++r) clearRow(r);
    for (int r = row - 1; r >= row - skill3RowsAbove && r >= 0; --r) clearRow(r);
}

void BubbleObj::fourSkill() {
    UserManager& user = UserManager::Instance();
    user.SetPassTask("Gang2Skill", 1);
    user.SetPassTask("Gang4Skill", 1);
    user.SetPassTask1("Skill4", 1);
    sound("skill_super_2");
    setDelayTime(skill4DelayTime);
    scaleFX();
    BubbleSpawner* s = spawner();
    if (!s) return;
    const BUBBLEDATA& d = own_.mBubbleData;
    const engine::Vec3 at = node().position();
    startRoutine(PlayFX("fx_4skill_remove", skill4RemoveSeconds, true));
    // The backdrop outlives the bubble, so the board plays it.
    s->startRoutine(playLater(s, "fx_4skill_bg", {at.x, at.y, BubbleSpawner::frontZ}, skill4BgAfter,
                              skill4BgSeconds));

    // The wave starts from the lowest bubble on the board.
    int lowest = 0;
    // Starts at the largest float so that the first bubble found replaces it. Lowest is judged by
    // height on screen, and the row is taken from that bubble.
    float lowestY = std::numeric_limits<float>::max();
    if (engine::Node* grid = s->BallParent.get()) {
        for (std::size_t i = 0; i < grid->childCount(); ++i) {
            BubbleObj* b = grid->child(i)->getComponent<BubbleObj>();
            if (!b || !b->onGrid()) continue;
            const Cell c = b->cell();
            if (c.row == d.row && c.col == d.col) continue;
            const float y = b->node().position().y;
            if (y < lowestY) lowestY = y, lowest = c.row;
        }
    }
    bool boss = false;
    int wave = 1;
    // With the lowest bubble in row 12 and this one in row 8, the limit is -3: rows 12 to 0 are
    // cleared as waves 1 to 13. Empty rows still use up a wave number, while rows below 0 do not.
    for (int r = lowest; r >= d.row - skill4RowsAbove; --r) {
        if (r < 0) continue;
        for (int c = 0; c < BoardGrid::cols; ++c) {
            if (!s->board().has(r, c)) continue;
            // Must be written before skillHit starts the removal. The delay is the same for every
            // row, so this index is what tells the waves apart.
            s->board().at({r, c}).iRemoveIndex = wave;
            skillHit({r, c}, &BubbleObjData::isRemoveBy4he, areaDelay, &boss);
        }
        ++wave;
    }
}

void BubbleObj::RemoveHuo() {
    sound("b_fire");
    BubbleSpawner* s = spawner();
    if (!s) return;
    const BUBBLEDATA& d = own_.mBubbleData;
    bool boss = false;
    std::vector<Cell> ring1;
    for (const Cell& c : BoardGrid::GetAround(d.row, d.col)) ring1.push_back(c);
    std::vector<Cell> ring2;
    // Both rings are gathered before the first hit, so the removals cannot change which cells are
    // chosen. The outer ring then follows the inner by 0.2 seconds.
    s->GetAnimAllList(ring2, ring1, d.row, d.col);
    for (const Cell& c : ring1) skillHit(c, &BubbleObjData::isRemoveByHuo, areaDelay, &boss);
    for (const Cell& c : ring2) skillHit(c, &BubbleObjData::isRemoveByHuo, fireRing2Delay, &boss);
}

void BubbleObj::RemoveShandian() {
    sound("b_lightning");
    const int row = own_.mBubbleData.row;
    // Needed before colsOf: for row -1 the remainder is -1, which would give 12 columns.
    if (row < 0 || row >= BoardGrid::rows) return;
    bool boss = false;
    for (int c = 0; c < colsOf(row); ++c) skillHit({row, c}, &BubbleObjData::isRemoveByShangdian, areaDelay, &boss);
}

void BubbleObj::RemoveBing() {
    sound("b_bingshuang");
    BubbleSpawner* s = spawner();
    if (!s) return;
    const BUBBLEDATA& d = own_.mBubbleData;
    bool boss = false;
    for (const Cell& c : BoardGrid::GetAround(d.row, d.col)) {
        // The group being removed goes its own way.
        if (s->board().has(c) && s->board().at(c).isReadyRemove) continue;
        skillHit(c, &BubbleObjData::isRemoveByBing, iceDelay, &boss);
    }
}

void BubbleObj::RemoveMu() {
    // Arms the single boss hit for this run of wood; RemoveBoss5mu disarms it.
    bmuBoss5 = true;
    sound("b_wood");
    BubbleSpawner* s = spawner();
    if (!s) return;
    const int row = own_.mBubbleData.row;
    const int col = own_.mBubbleData.col;
    const bool ownOdd = row % 2 != 0;
    int k = 0;
    // Clears a zigzag column upwards, one cell in rows of the bubble's own parity and up to two in
    // the others. From row 6, column 4: row 5 loses columns 3 and 4, row 4 column 4, and so on to
    // row 1, with delays from 0.2 to 1.0 seconds.
    for (int i = row - 1; i >= row - woodRows; --i) {
        if (i < 0) continue;
        ++k;
        const float delay = woodRowDelay * static_cast<float>(k);
        const bool odd = i % 2 != 0;
        std::vector<Cell> cells;
        if (ownOdd) {
            cells.push_back({i, col});
            if (!odd) cells.push_back({i, col + 1});
        } else {
            if (odd && col >= 1) cells.push_back({i, col - 1});
            cells.push_back({i, col});
        }
        for (const Cell& c : cells) {
            if (!s->board().has(c)) continue;
            BubbleObj* o = s->BubbleArray(c);
            if (!o) continue;
            // Makes ordinaryEnding play the wood pop although the removal is delayed.
            o->state().isRemoveByMuQiu = true;
            RemoveBoss5mu(o, delay);
        }
    }
    if (RemoveController* r = RemoveController::Instance.get()) r->isFallBubbleCheck = true;
}

// The flag works the opposite way to bossOnce: true means that the hit is still to be given.
void BubbleObj::RemoveBoss5mu(BubbleObj* obj, float fdelay) {
    if (!obj) return;
    bool hit = false;
    if (obj->key() == BubbleKeys::Boss && bmuBoss5) {
        bmuBoss5 = false;
        hit = true;
    }
    obj->RemoveBubble(false, fdelay, hit, true);
}

void BubbleObj::RemoveZhadan() {
    sound("item_boom");
    BubbleSpawner* s = spawner();
    if (!s) return;
    const BUBBLEDATA& d = own_.mBubbleData;
    const int m = BubbleScore::ComboFactor(s->board().Combo);
    bool boss = false;
    for (const Cell& c : BoardGrid::GetAround(d.row, d.col)) {
        if (!s->board().has(c)) continue;
        BubbleObj* o = s->BubbleArray(c);
        if (!o) continue;
        BubbleObjData& hit = o->state();
        hit.isRemoveByzhadan = true;
        bool bossHit = false;
        // The first boss cell takes the hit and pays no score; the other neighbours are paid. At a
        // combo factor of 2 that is 500 each.
        if (!boss && o->key() == BubbleKeys::Boss) {
            bossHit = boss = true;
        } else {
            // Paid at once, so its own removal adds nothing more.
            hit.isAddScore = true;
            o->AddScore(bombScore * m);
            // AddScore pays only while this is true, so it is raised for the one call and lowered
            // before the removal reaches its own AddScore.
            hit.isAddScore = false;
        }
        o->RemoveBubble(false, areaDelay, bossHit, true);
    }
}

void BubbleObj::RemoveBongbongbong() {
    sound("sfx_laser");
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Node& n = cam->node();
        auto* shake = n.getComponent<engine::CameraShake>();
        // Added to the camera on first use and found again by later lasers.
        if (!shake) shake = n.addComponent<engine::CameraShake>();
        shake->shake({0.1f, 0.3f}, 0.0f, 0.1f, 55.0f, 0.6f);
    }
    const BUBBLEDATA& d = own_.mBubbleData;
    // The laser never hurts the boss.
    for (const Cell& c : BoardGrid::GetAround(d.row, d.col))
        skillHit(c, &BubbleObjData::isRemoveBybbb, laserDelay, nullptr);
}
