// One bubble's removal after it has left the grid: the waits (its delay, then
// its ring's wave delay), its score, and its ending — a kind's own effect, a
// freed elf's flight, or the ordinary shrink and pop. The bubble stays under
// "-Remove" until the ending takes it away, so the board knows a removal runs.
#include <algorithm>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"

namespace {

void sound(const char* key, int intervalMs) {
    if (SoundController* s = SoundController::action.get()) s->playNow(key, false, intervalMs);
}

constexpr int normalInterval = 300;
constexpr int boomInterval = 10;  // a group's pops each sound

// Special types end at once with their own effect (unless fire or ice took them).
struct SpecialEnding {
    int type;
    const char* sound;  // nullptr: silent
    const char* fx;
    float seconds;
};
constexpr SpecialEnding specialEndings[] = {
    {BubbleType::Air, "b_air", "fx_kongqi_remove", 0.5f},
    {BubbleType::Stone, "b_stone", "fx_shitou_remove", 0.933f},
    {BubbleType::SpikeBubble, nullptr, "fx_tieci", 0.93f},
    {BubbleType::HangPoint, "b_guadian", "fx_guadian_remove", 1.0f},
    {BubbleType::IceBlock, "b_ice", "fx_bing_remove", 0.867f},
    {BubbleType::ElfSkill, nullptr, "fx_mfjl_remove", 3.0f},
};

const SpecialEnding* specialEndingOf(int type) {
    for (const SpecialEnding& e : specialEndings)
        if (e.type == type) return &e;
    return nullptr;
}

// Seconds a three- and a four-element combination shows its ball.
constexpr float skill3heTime = 1.3f;
constexpr float skill4heTime = 1.3f;
constexpr float skill4heShrinkAfter = 1.0f;
constexpr float dyeWait = 0.3f;
constexpr float popSeconds = 0.6f;
constexpr float woodPopSeconds = 0.733f;
constexpr float elfEffectSeconds = 1.5f;
// The overlays under a bubble go just before its wave pops.
constexpr float groundEarlier = 0.02f;

}  // namespace

void BubbleObj::RemoveBubble(bool isFallBubble, float delay, bool bskill, bool bboss3Kill) {
    BubbleSpawner* s = spawner();
    if (onGrid()) {
        if (key() == BubbleKeys::Boss && !state().isRemove) {
            // The boss cell stays until the level is won; before, a skill's hit
            // costs it hit points.
            s->board().bWin = PassLevel::bWin;
            if (PassLevel::bWin) {
                sound("sfx_snails_scared", normalInterval);
            } else if (bskill) {
                s->bossSkillHits += 1;
                bossHit(bossSkillDamage);
            }
        }
        s->RemoveBubble(cell_, delay, bboss3Kill, isFallBubble);
        return;
    }
    // Off the grid (a shot that found no cell, a sword, a fallen bubble): at once.
    if (own_.isRemove) return;
    own_.isRemove = true;
    engine().destroy(&node());
}

void BubbleObj::StartRemoval(const RemovalRecord& record, float delay, bool bBoss3Remove, bool isFallBubble) {
    LeaveGrid(record.bubble);
    own_.isRemove = true;
    takeOverlaysAtRemoval(isFallBubble || record.bubble.isFall);
    engine::TweenSystem::of(engine()).kill(&node());
    if (isFallBubble || record.bubble.isFall) {
        // A bubble caught by a bucket scores there; it leaves with its effects.
        Delete_fx_mofa_elf_selectFunc();
        engine().destroy(&node());
        return;
    }
    // A magic ball under the bubble flies off to its bucket.
    if (record.bubble.downGlow) {
        AddMofaball(record.bubble.iDownType);
        // The glow was the ball: it leaves the bubble as the ball flies.
        if (engine::Node* glow = fx_.DownBubble_energy_glowObj.get()) engine().destroy(glow);
    }
    BubbleSpawner* s = spawner();
    if (s) {
        if (engine::Node* removing = s->RemoveParent.get()) node().setParent(removing);
        ResetPos();
    }
    startRoutine(remove(delay, bBoss3Remove));
}

void BubbleObj::ResetPos() {
    engine::TweenSystem::of(engine()).kill(&node());
    BubbleSpawner* s = spawner();
    const BUBBLEDATA& d = state().mBubbleData;
    if (!s || !BoardGrid::IsValidPos(d.row, d.col)) return;
    const engine::Vec3 square = s->GetSquare(d.row, d.col)->position();
    node().setPosition({square.x, square.y, BubbleSpawner::restZ});
}

engine::Routine BubbleObj::remove(float time, bool bBoss3Remove) {
    co_await engine::wait(std::max(time, 0.0f));  // always at least a frame
    BubbleSpawner* s = spawner();
    const BubbleKind* k = kind();
    const int a = k ? k->attributes : BubbleAttr::Plain;
    const int t = k ? k->type : 0;
    const BUBBLEDATA& data = own_.mBubbleData;

    if (own_.isRemoveByJingling) ReturnYaping();
    if (s && data.key != BubbleKeys::Replaceable) {
        for (const Cell& c : BoardGrid::GetAround(data.row, data.col)) {
            BubbleObj* n = s->BubbleArray(c);
            if (!n || n->state().isRemove) continue;
            n->PlayRemoveCloud();
            n->PlayRemoveGanran();
        }
    }
    if (data.key == BubbleKeys::DyeOnRemoval) {
        Ranse("");
        co_await engine::wait(dyeWait);
    }

    const float w = waveDelay();
    startRoutine(PlayRemoveGround(w - groundEarlier));
    Delete_fx_mofa_elf_selectFunc();
    if (PassLevel* flow = PassLevel::action.get()) flow->SaveKillBubble();
    // The multiplier of the combo now: the shot that asked for this removal has counted.
    const int score = s ? s->board().ScoreOf(own_) : 0;
    DestroySkillEffects();
    const bool skill = checkSkill();

    if (own_.isRemoveBy3he) {
        startRoutine(PlayFX("fx_3skill_ball", skill3heTime, false));
        co_await engine::wait(skill3heTime);
    }
    if (engine::Node* spider = fx_.fx_zhizhu_obj.get()) {
        SwitchZhiZhu(spider, "remove");
        co_await engine::wait(spiderRemoveWait);
    }
    if (own_.isRemoveBy4he) {
        co_await engine::wait(skill4heShrinkAfter);
        shrink();
        startRoutine(PlayFX("fx_4skill_ball", skill4heTime, false));
        co_await engine::wait(skill4heTime);
    }

    if (k && (k->isElement() || own_.elementCount() > 0)) {
        // An element bubble pays 250 x m; its skill's effect ends the bubble.
        AddScore(score);
        // One whose flag does not match its kind has no skill: it pops.
        if (!skill) ordinaryEnding(time, 0, a);
        co_return;
    }
    if (a == BubbleAttr::SmallElf || a == BubbleAttr::BigElf) {
        AddScore(score);
        if (w > 0) co_await engine::wait(w);
        elfHandOff(a);
        co_return;
    }
    if (const SpecialEnding* e = specialEndingOf(t); e && !own_.isRemoveByHuo && !own_.isRemoveByBing) {
        if (e->sound) sound(e->sound, normalInterval);
        AddScore(score);
        startRoutine(PlayFX(e->fx, e->seconds, true));
        co_return;
    }
    // An ordinary removal beside the boss hurts it, unless the boss's own turn
    // made it; a bubble whose own skill ran (a bomb, a laser) hurt it by that skill.
    if (bBoss3Remove && !skill) CheckBoosCutHp(bossNeighbourDamage);
    if (w > 0) co_await engine::wait(w);
    shrink();
    co_await engine::wait(shrinkTime);
    ordinaryEnding(time, score, a);
}

void BubbleObj::shrink() {
    engine::TweenSystem::of(engine()).scale(&node(), engine::Vec3{0, 0, 1}, shrinkTime);
}

void BubbleObj::ordinaryEnding(float time, int score, int attributes) {
    AddScore(score);
    if (PassLevel* flow = PassLevel::action.get()) {
        if (attributes == BubbleAttr::CutShots) flow->UseBushu(&node());
        if (attributes == BubbleAttr::AddShots) flow->AddBushu(&node());
    }
    const BubbleObjData& d = own_;
    const bool pops = time <= 0 || d.isRemoveByShangdian || d.isRemoveByMuQiu || d.isRemoveByJingling ||
                      d.isRemoveByzhadan;
    if (!pops) {
        // A delayed removal by fire, ice, a combination or a laser: the skill's
        // own effect already covers the area.
        engine().destroy(&node());
        return;
    }
    if (d.isRemoveByMuQiu) {
        if (!d.isRemoveByDBHUO && !d.isRemoveByShangdian) sound("b_boom", boomInterval);
        startRoutine(PlayFX("fx_muqiu_remove", woodPopSeconds, true));
        return;
    }
    if (d.isRemoveByTiechi) {
        sound("b_spikey", normalInterval);
    } else if (!d.isRemoveByJingling && !d.isRemoveByDBHUO && !d.isRemoveByShangdian) {
        sound("b_boom", boomInterval);
    }
    startRoutine(PlayFX("fx_pop", popSeconds, true));
}

void BubbleObj::elfHandOff(int attributes) {
    if (own_.mBubbleData.i != 0) {
        engine().destroy(&node());
        return;
    }
    node().setLocalScale({0, 0, 1});
    if (PassLevel* flow = PassLevel::action.get()) flow->CreateFlyBubbleObj(&node(), attributes);
    FXELFIN(attributes != BubbleAttr::SmallElf);
    engine().destroy(&node());
}

void BubbleObj::FXELFIN(bool isbig) {
    BubbleSpawner* s = spawner();
    if (!s) return;
    const BUBBLEDATA& d = state().mBubbleData;
    engine::Vec3 at = node().position();
    if (BoardGrid::IsValidPos(d.row, d.col)) at = s->GetSquare(d.row, d.col)->position();
    engine::Node* holder = node().parent() ? node().parent()->parent() : nullptr;
    s->PlayEffect(isbig ? "fx_bigElf_remove" : "fx_elfin_remove", {at.x, at.y, BubbleSpawner::frontZ},
                  elfEffectSeconds, holder);
}

engine::Routine BubbleObj::PlayRemoveGround(float time) {
    co_await engine::wait(std::max(time, 0.0f));
    PlayRemoveCloud();
    PlayRemoveGanran();
}

void BubbleObj::AddScore(int score) {
    if (score <= 0) return;
    const BubbleObjData& d = state();
    if (!d.isAddScore || LevelManager::Instance().bBossHuang) return;
    if (GameUI* ui = GameUI::action.get()) ui->ShowScore(d.bwin100fen ? 100 : score, &node(), false, true, 0.1f, false);
}
