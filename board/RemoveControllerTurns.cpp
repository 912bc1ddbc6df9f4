// The board's own turns after the player's shots: chains that no longer lead
// to a lock are released after every resolved shot, spiders web plain bubbles
// near the bottom after every third, and on a boss level the locust boss
// restores its layout and sweeps away the player's bubbles every third shot.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/RemoveController.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"

namespace {

// The settle check is polled this often, and each step of the boss's turn
// starts a tick after the last.
constexpr float tick = 0.001f;

// The key a refilled layout cell takes: any member of its kind's family,
// drawn uniformly; a key of no family stays.
std::string refillKey(const BubbleKindTable& kinds, const std::string& key, engine::Random& random) {
    const int k = kinds.find(key);
    if (k < 0) return key;
    const std::span<const std::string_view> family = BubbleObj::BossFamily(kinds.kind(k));
    if (family.empty()) return key;
    return std::string(family[static_cast<std::size_t>(random.range(0, static_cast<int>(family.size())))]);
}

void tint(engine::Node* background, float grey) {
    if (!background) return;
    if (auto* picture = background->getComponent<engine::Graphic>()) picture->setColor({grey, grey, grey, 1});
}

engine::Node* gameBackground() {
    GameUI* ui = GameUI::action.get();
    return ui ? ui->GameBG.get() : nullptr;
}

// The grid bubbles in the order they were added, without those whose removal runs.
std::vector<engine::Weak<BubbleObj>> gridBubbles(const BubbleSpawner& sp) {
    std::vector<engine::Weak<BubbleObj>> out;
    if (engine::Node* grid = sp.BallParent.get())
        for (engine::Node* child : grid->children())
            if (BubbleObj* b = child->getComponent<BubbleObj>(); b && b->onGrid() && !b->state().isRemove)
                out.emplace_back(b);
    return out;
}

}  // namespace

void RemoveController::Playzhizhu() {
    engine::Log::info("Playzhizhu!!!");
    DataManager& data = DataManager::Instance();
    if (!data.bPlayzhizhuOne || shootIndex <= 0 || shootIndex % 3 != 0) return;
    data.bPlayzhizhuOne = false;
    BubbleSpawner* sp = BubbleSpawner::Instance.get();
    if (!sp) return;

    const std::vector<engine::Weak<BubbleObj>> bubbles = gridBubbles(*sp);
    int h = -1;
    for (const auto& weak : bubbles) h = std::max(h, weak->state().mBubbleData.row);
    std::vector<BubbleObj*> spiders, victims;
    for (const auto& weak : bubbles) {
        BubbleObj* b = weak.get();
        const BubbleObjData& d = b->state();
        if (d.mBubbleData.row <= h - spiderRows) continue;
        if (d.mType > BubbleType::LastColour) {
            if (b->key() == BubbleKeys::SpiderKind) spiders.push_back(b);
            continue;
        }
        const int a = b->attributes();
        const bool plain = a == BubbleAttr::Plain || a == BubbleAttr::AddShots || a == BubbleAttr::CutShots;
        const BubbleObj::Effects& fx = b->fx();
        if (!plain || d.door || fx.SubMenObj || b->key() == BubbleKeys::NeverPicked || d.lock || fx.fx_suo_obj ||
            d.chain || fx.fx_lian_obj || d.infected || fx.fx_ganran_obj)
            continue;
        victims.push_back(b);
    }
    engine::Random& random = engine().random();
    for (BubbleObj* spider : spiders) {
        const int k = std::min(static_cast<int>(victims.size()), spiderBites);
        for (int n = 0; n < k; ++n) {
            // The draw leaves out the last victim while two or more are left.
            const int v = static_cast<int>(victims.size());
            const auto i = static_cast<std::size_t>(random.range(0, v - 1));
            spider->PlayZhiZhuSi(victims[i]);
            victims.erase(victims.begin() + static_cast<std::ptrdiff_t>(i));
        }
        spider->SwitchZhiZhu(spider->fx().fx_zhizhu_obj.get(), "attack");
    }
}

engine::Routine RemoveController::FindSuo() {
    const engine::Weak<BubbleSpawner> board = BubbleSpawner::Instance;
    co_await engine::wait(skillRemoveTime + lockReleaseAfter);
    BubbleSpawner* sp = board.get();
    if (!sp) co_return;
    const BubbleBoard& grid = sp->board();
    // The cells of the board column by column, as the release walks them.
    std::vector<Cell> order;
    for (int c = 0; c < BoardGrid::cols; ++c)
        for (int r = 0; r < BoardGrid::rows; ++r)
            if (grid.has(r, c)) order.push_back({r, c});
    auto locked = [&](Cell c) {
        const BubbleObj* b = sp->BubbleArray(c);
        return grid.at(c).lock || (b && b->fx().fx_suo_obj);
    };
    std::vector<Cell> held;
    std::array<bool, BoardGrid::cellCount> inHeld{};
    auto hold = [&](Cell c) {
        held.push_back(c);
        inHeld[static_cast<std::size_t>(BoardGrid::Index(c.row, c.col))] = true;
    };
    for (const Cell& c : order)
        if (locked(c)) hold(c);
    // Everything chained to a lock, through chains, stays.
    for (std::size_t i = 0; i < held.size(); ++i)
        for (const Cell& n : BoardGrid::GetAround(held[i].row, held[i].col))
            if (grid.has(n) && grid.at(n).chain && !inHeld[static_cast<std::size_t>(BoardGrid::Index(n.row, n.col))])
                hold(n);
    std::vector<engine::Weak<BubbleObj>> released;
    for (const Cell& c : order)
        if (grid.has(c) && grid.at(c).chain && !inHeld[static_cast<std::size_t>(BoardGrid::Index(c.row, c.col))])
            released.emplace_back(sp->BubbleArray(c));
    for (const auto& weak : released)
        if (BubbleObj* b = weak.get()) b->RemoveBubble(false, 0, false, true);
}

engine::Routine RemoveController::IEBossHuangChange3() {
    const engine::Weak<BubbleSpawner> board = BubbleSpawner::Instance;
    co_await engine::wait(tick);
    // The shot's settle check; one already over when the turn first looks
    // counts as just over.
    while (board && board->isCheckMove) co_await engine::wait(tick);
    co_await engine::wait(tick);
    if (!board || PassLevel::bWin) {
        // The shot won the level (its removals took the boss's last hit
        // points) or the board has gone: the boss does not act.
        bBoss3Change = false;
        co_return;
    }
    bBoss3Change = true;
    SwitchAniMax(board->Bossobj.get(), "skill", true);
    tint(gameBackground(), bossTint);
    co_await engine::wait(bossTintSeconds);
    if (!board) {
        bBoss3Change = false;
        co_return;
    }
    tint(gameBackground(), 1.0f);
    if (SoundController* s = SoundController::action.get()) s->playNow("sfx_snails_shield", false, 300);
    restoreBossLayout(*board);
    while (board && sweepPlayerBubbles(*board, false) > 0) co_await engine::wait(bossSweepStep);
    co_await engine::wait(bossSweepStep);
    bBoss3Change = false;
    co_await engine::wait(bossSweepStep);
}

void RemoveController::restoreBossLayout(BubbleSpawner& sp) {
    BubbleBoard& grid = sp.board();
    for (const BUBBLEDATA& record : LevelManager::Instance().LTbubbleBoss) {
        if (!BoardGrid::IsValidPos(record.row, record.col)) {
            engine::Log::error("RemoveController: the boss layout has a cell off the board (", record.row, ", ",
                               record.col, ")");
            continue;
        }
        const Cell cell{record.row, record.col};
        if (BubbleObj* b = sp.BubbleArray(cell)) {
            b->Boss3Change();
            continue;
        }
        if (grid.has(cell)) continue;
        BUBBLEDATA data = record;
        data.key = refillKey(sp.kinds(), record.key, engine().random());
        const int kind = sp.kinds().find(data.key);
        if (kind < 0) {
            engine::Log::error("RemoveController: the boss layout names no bubble kind \"", data.key, "\"");
            continue;
        }
        if (!grid.Place(data, kind)) continue;
        sp.SpawnerInitData(cell);
    }
}

int RemoveController::sweepPlayerBubbles(BubbleSpawner& sp, bool bboss3Kill) {
    int taken = 0;
    for (const auto& weak : gridBubbles(sp)) {
        BubbleObj* b = weak.get();
        if (!b || !b->onGrid() || b->state().isRemove || b->state().BbossInit) continue;
        b->RemoveBubble(false, 0, false, bboss3Kill);
        if (!b->onGrid()) ++taken;
    }
    return taken;
}

void RemoveController::ClearBossOther() {
    if (BubbleSpawner* sp = BubbleSpawner::Instance.get()) sweepPlayerBubbles(*sp, true);
}

void RemoveController::SwitchAniMax(engine::Node* figure, const std::string& AniName, bool /*bboss*/) {
    if (!figure) return;
    auto* skeleton = figure->getComponent<engine::SkeletonAnimation>();
    if (!skeleton) skeleton = figure->getComponentInChildren<engine::SkeletonAnimation>();
    if (!skeleton) return;
    // A fresh start: nothing of what played before carries on.
    skeleton->clearTracks();
    if (AniName == "idle") {
        skeleton->setAnimation(0, AniName, true);
        return;
    }
    engine::SkeletonAnimation::Entry e = skeleton->setAnimation(0, AniName, false);
    if (!e) return;
    const engine::Weak<engine::Node> held = figure;
    e->complete.add([held](engine::SkeletonAnimation::TrackEntry&) {
        if (engine::Node* f = held.get()) SwitchAniMax(f, "idle", false);
    });
}
