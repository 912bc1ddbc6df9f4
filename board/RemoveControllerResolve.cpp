// The resolution of one landed shot, within the frame it lands in.
#include <algorithm>

#include "board/BubbleObj.h"
#include "board/rules/BubbleScore.h"
#include "board/BubbleSpawner.h"
#include "board/MapMoveSpawner.h"
#include "board/RemoveController.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"

namespace {

using Reaction = RemoveController::Reaction;

void sound(const char* key) {
    if (SoundController* s = SoundController::action.get()) s->playNow(key, false, 300);
}

// The neighbour reactions, tested in this order; the first row that matches
// decides, so a stone (by type) with an element code reacts as a stone.
struct ReactionRow {
    bool byType;  // match the kind's "type", else its "attributes"
    int code;
    Reaction reaction;
};
constexpr ReactionRow reactions[] = {
    {false, BubbleAttr::PassThrough, Reaction::Remove},
    {false, BubbleAttr::Spike, Reaction::Spikes},
    {false, BubbleAttr::HangPoint, Reaction::HangPoint},
    {false, BubbleAttr::RemovedWithShot, Reaction::RemoveBoth},
    {false, BubbleAttr::BucketFiller, Reaction::Filler},
    {true, BubbleType::Stone, Reaction::Stone},
    {false, BubbleAttr::Dye, Reaction::Dye},
    {false, BubbleAttr::Fire, Reaction::Element},
    {false, BubbleAttr::Lightning, Reaction::Lightning},
    {false, BubbleAttr::Ice, Reaction::Element},
    {false, BubbleAttr::Wood, Reaction::Element},
    {false, BubbleAttr::Laser, Reaction::Element},
};

// How far above the camera a removal may lie before the camera must go there first.
constexpr float cameraReach = 6.0f;
// The elf shot: its targets in the lowest rows, its own removal and theirs.
constexpr int elfRows = 12;
constexpr int elfScore = 250;
constexpr float elfShotDelay = 0.05f;
constexpr float elfTargetDelay = 1.0f;

}  // namespace

RemoveController::Reaction RemoveController::ReactionOf(int attributes, int type) {
    for (const ReactionRow& r : reactions)
        if ((r.byType ? type : attributes) == r.code) return r.reaction;
    return Reaction::None;
}

void RemoveController::CameraTest(float y) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !(y > cam->node().position().y + cameraReach)) return;
    if (MapMoveSpawner* m = MapMoveSpawner::Instance.get()) skillRemoveTime = std::max(skillRemoveTime, m->GetTime(y));
    shot_.camera = true;
}

void RemoveController::CheckRemove(BubbleObj* b, const std::string& key) {
    skillRemoveTime = 0;
    shot_ = Shot{};
    BubbleSpawner* sp = BubbleSpawner::Instance.get();
    if (!sp) {
        engine::Log::error("RemoveController: a shot landed with no board to resolve it on");
        return;
    }
    BubbleBoard& board = sp->board();
    board.bWin = PassLevel::bWin;
    board.bBossHuang = LevelManager::Instance().bBossHuang;
    sp->isCheckMove = true;
    StartSettleCheck();
    if (!b) {
        // The shot went before it could be resolved: the turn still ends.
        engine::Log::warning("RemoveController: the landed shot is gone; only the end of the turn runs");
        endResolution();
        return;
    }

    // A copy: the shot may leave the grid (and its cell be cleared) on the way.
    const BubbleObjData data = b->state();
    if (data.elementCount() > 0 || data.skillzhadan || data.skillbbb) {
        if (data.skillbing && data.elementCount() <= 2) {
            if (stackIce(b, *sp)) return;
        } else {
            shot_.d = b->node().position().y;
            CameraTest(shot_.d);
        }
        b->RemoveBubble(false, skillRemoveTime, false, true);
        shot_.handled = true;
    }

    const int attributes = b->attributes();
    if (attributes == BubbleAttr::Elf) {
        elfShot(b, key, *sp);
    } else if (attributes == BubbleAttr::Sword || data.skilljiang) {
        shot_.handled = true;
    }

    // The group as it stands before the reactions; they may take some of it.
    // A shot its own effect has taken away still counts in it from its cell.
    const BubbleObjData shot = b->state();
    const Cell landed{shot.mBubbleData.row, shot.mBubbleData.col};
    cluster_ = ClusterOutcome{};
    if (BoardGrid::IsValidPos(landed.row, landed.col)) {
        ClusterResolution::Find(board, search_, landed, shot.mType, cluster_);
        react(landed, *sp);
    }

    ClusterResolution::ShotFlags flags;
    flags.handled = shot_.handled;
    flags.hangPoint = shot_.hangPoint;
    ClusterResolution::Finish(board, shot, landed, flags, cluster_);
    playRequests(*sp);
    sp->PlayRemovals(cluster_.removed, 0.0f, true);
    // A group of 7 or more is paid once, as a whole, in place of its members.
    if (cluster_.groupScore > 0)
        if (GameUI* ui = GameUI::action.get()) ui->ShowScore(cluster_.groupScore, &b->node(), false, true, 0.1f, false);
    endResolution();
}

bool RemoveController::stackIce(BubbleObj* b, BubbleSpawner& sp) {
    BubbleBoard& board = sp.board();
    // Every bubble that takes the ice element starts a stack at 1; a count
    // below that has no slot, so the shot starts a stack of its own.
    if (board.skillBingCount < 1) board.skillBingCount = 1;
    if (board.skillBingCount <= 2) {
        sp.skillBingsquares[static_cast<std::size_t>(board.skillBingCount - 1)] = b;
        board.skillBingCount += 1;
        sp.createReadyBubbleBing(b);
        // The check runs from the frame update, with hang points holding.
        isFallBubbleCheck = true;
        return true;
    }
    // The third ice bubble: all three go together.
    BubbleObj* first = sp.skillBingsquares[0].get();
    BubbleObj* second = sp.skillBingsquares[1].get();
    float d = first ? first->node().position().y : -1000.0f;
    if (second) d = std::max(d, second->node().position().y);
    d = std::max(d, b->node().position().y);
    shot_.d = d;
    board.skillBingCount = 0;
    CameraTest(d);
    if (first) first->RemoveBubble(false, skillRemoveTime, false, true);
    if (second) second->RemoveBubble(false, skillRemoveTime, false, true);
    return false;
}

void RemoveController::elfShot(BubbleObj* b, const std::string& key, BubbleSpawner& sp) {
    engine::Log::info("mkey=", key);
    if (key.empty()) {
        b->state().isRemoveByJingling = true;
        b->RemoveBubble(false, elfTargetDelay, false, true);
        return;
    }
    const BubbleBoard& board = sp.board();
    const int kind = board.kinds().find(key);
    const int type = kind >= 0 ? board.kinds().kind(kind).type : -1;
    const int h = board.lowestRow();
    const int s = elfScore * BubbleScore::ComboFactor(board.Combo);
    // Every target is found before any goes: a removal leaves the grid container
    // at once, and a walk over it while it shrinks would pass some targets by.
    std::vector<BubbleObj*> targets;
    if (engine::Node* grid = sp.BallParent.get()) {
        for (std::size_t i = 0; i < grid->childCount(); ++i) {
            BubbleObj* t = grid->child(i)->getComponent<BubbleObj>();
            if (!t || t == b || !t->onGrid()) continue;
            const BubbleObjData& d = t->state();
            if (d.mType == type && d.mBubbleData.row > h - elfRows && !d.closedDoor()) targets.push_back(t);
        }
    }
    auto pay = [s](BubbleObj* x) {
        x->state().isAddScore = true;
        x->AddScore(s);
        x->state().isAddScore = false;
    };
    for (BubbleObj* t : targets) {
        t->fx_mofa_elf_selectFunc();
        pay(b);
        b->RemoveBubble(false, elfShotDelay, false, true);
        pay(t);
        t->state().isRemoveByJingling = true;
        t->RemoveBubble(false, elfTargetDelay, false, true);
    }
    if (!b->state().closedDoor()) {
        b->state().isRemoveByJingling = true;
        b->RemoveBubble(false, elfTargetDelay, false, true);
    }
    sound("skill_super_4");
    shot_.handled = true;
}

void RemoveController::react(Cell landed, BubbleSpawner& sp) {
    // The bubble now in the landing cell, while it is there and not going.
    auto standing = [&]() -> BubbleObj* {
        BubbleObj* s = sp.BubbleArray(landed);
        return s && !s->state().isRemove ? s : nullptr;
    };
    auto removeShot = [&](bool resetPos, float delay) {
        if (BubbleObj* s = standing()) {
            if (resetPos) s->ResetPos();
            s->RemoveBubble(false, delay, false, true);
        }
    };
    const float landedY = sp.GetSquare(landed.row, landed.col)->position().y;
    // The shot's colour, for a dye bubble beside it (another kind draws one).
    const BubbleObj* shotObj = sp.BubbleArray(landed);
    const std::string shotKey = shotObj ? shotObj->key() : std::string();
    for (const Cell& c : BoardGrid::GetAround(landed.row, landed.col)) {
        BubbleObj* n = sp.BubbleArray(c);
        if (!n || !n->onGrid() || n->state().isCheck) continue;
        n->PlayRemoveCloud();
        n->PlayRemoveGanran();
        const BubbleKind* k = n->kind();
        const Reaction reaction = ReactionOf(k ? k->attributes : BubbleAttr::Plain, k ? k->type : 0);
        switch (reaction) {
            case Reaction::None: break;
            case Reaction::Remove: n->RemoveBubble(false, 0, false, true); break;
            case Reaction::Spikes:
                for (const Cell& g : BoardGrid::GetAround(landed.row, landed.col))
                    if (BubbleObj* x = sp.BubbleArray(g); x && x->onGrid() && x->key() == BubbleKeys::Replaceable)
                        x->RemoveBubble(false, 0, false, true);
                if (BubbleObj* s = standing()) s->state().isRemoveByTiechi = true;
                removeShot(false, 0);
                sound("b_spikey");
                break;
            case Reaction::HangPoint:
                n->RemoveBubble(false, 0, false, true);
                shot_.hangPoint = shot_.handled = true;
                break;
            case Reaction::Filler: shot_.handled = true; [[fallthrough]];
            case Reaction::RemoveBoth:
                n->RemoveBubble(false, 0, false, true);
                removeShot(true, 0);
                break;
            case Reaction::Dye:
                n->Ranse(shotKey);
                if (SoundController* snd = SoundController::action.get()) snd->play("b_color_ball", 300);
                if (BubbleObj* s = standing()) s->state().isRemoveByTiechi = true;
                removeShot(false, 0);
                shot_.handled = true;
                break;
            case Reaction::Element:
            case Reaction::Lightning:
                shot_.handled = true;
                shot_.d = std::max(shot_.d, landedY);
                CameraTest(shot_.d);
                // Lightning spares the shot; fire, ice, wood and the laser take it too.
                if (reaction == Reaction::Element) removeShot(true, skillRemoveTime);
                n->RemoveBubble(false, skillRemoveTime, false, true);
                break;
            case Reaction::Stone: sound("b_stone"); break;
        }
    }
}

void RemoveController::playRequests(BubbleSpawner& sp) {
    GameUI* ui = GameUI::action.get();
    PassLevel* flow = PassLevel::action.get();
    using Kind = BoardRequest::Kind;
    for (const BoardRequest& r : cluster_.requests) {
        switch (r.kind) {
            case Kind::Sound:
                if (SoundController* s = SoundController::action.get()) s->playNow(std::string(r.sound), false, 300);
                break;
            case Kind::GameText:
                if (ui) ui->ShowGameText(r.type, r.position.x, r.position.y, r.position.z, r.value);
                break;
            case Kind::BubbleCombo:
                if (ui) ui->BubbleCombo(r.value);
                break;
            case Kind::GirlHappy2:
                if (flow) flow->GirlAni_happy2(r.flag);
                break;
            case Kind::GirlLively1:
                if (flow) flow->GirlAni_lively1(r.flag);
                break;
            case Kind::GirlFault:
                if (flow) flow->GirlAni_fault(r.flag);
                break;
        }
    }
    for (const auto& [cell, colour] : cluster_.mirrored)
        if (BubbleObj* m = sp.BubbleArray(cell)) m->ShowKind();
}

void RemoveController::endResolution() {
    if (shot_.camera) {
        // The camera asks for the fall check itself once it is back.
        if (MapMoveSpawner* m = MapMoveSpawner::Instance.get()) {
            m->MoveCamera(shot_.d);
        } else {
            isFallBubbleCheck = true;
        }
    } else {
        isFallBubbleCheck = true;
    }
    shootIndex += 1;
    DataManager::Instance().bPlayzhizhuOne = true;
    engine::Log::info("shootIndex++");
    startRoutine(FindSuo());
    LevelManager& level = LevelManager::Instance();
    if (level.bBossHuang) {
        // The locust boss acts on every third shot, unless the level is won.
        level.bBossHuang3Change += 1;
        if (level.bBossHuang3Change % bossTurnEvery == 0 && !PassLevel::bWin) {
            bBoss3Change = true;
            engine::Log::info("bBoss3Change=true");
            startRoutine(IEBossHuangChange3());
        }
    }
}
