/*
 * Keeps three things in step for the waiting bubbles: the slot that points to each one, the spot
 * and scale it shows at, and whether its shooter is switched on. deal fills empty slots or cuts
 * surplus ones, while moveUp and swap reassign the slots at once and let tweens bring the bubbles
 * after them. isReadyMove is raised for such a move and lowered by the refills, and ReadyBubble
 * does not fire in between. New bubbles take their key from the level's presets while these last,
 * then from a draw on the board.
 */
#include "board/ReadyQueue.h"

#include <iterator>

#include "board/rules/BubbleColourChoice.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/ReadyBubble.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"

namespace {

// The queue's spots, front to back, and the scale a bubble shows at each.
constexpr const char* spot1 = "ready1";
constexpr const char* spot2 = "ready2";
constexpr const char* spot3 = "ready3";
constexpr float scale1 = 1.0f;
constexpr float scale2 = 0.8f;
constexpr float scale3 = 0.6f;

void setScale(BubbleObj* b, float s) { b->node().setLocalScale({s, s, 1}); }

// An enabled shooter reads the touch by itself, so whoever reorders the queue must switch the
// front on and the others off, or two bubbles could answer one release.
void setShooter(BubbleObj* b, bool on) {
    if (auto* shooter = b->node().getComponent<ReadyBubble>()) {
        shooter->setEnabled(on);
        if (on) shooter->Ready();
    }
}

int shotsLeft() { return LevelManager::Instance().iBubbleCount; }

}  // namespace

engine::Node* ReadyQueue::spot(const char* name) const {
    engine::Node* s = board_.engine().find(name);
    if (!s) engine::Log::error("BubbleSpawner: the game scene has no queue spot \"", name, "\"");
    return s;
}

BubbleObj* ReadyQueue::createBall(engine::Vec3 vec) {
    BubbleObj* b = board_.makeBall(board_.ReadyBubbleParent.get(), {vec.x, vec.y, BubbleSpawner::frontZ});
    if (b) b->node().setLayer(BubbleSpawner::readyLayer);
    return b;
}

// Returns null when the spot or the ball is missing; deal and the refills then leave the slot
// unfilled.
BubbleObj* ReadyQueue::newBubble(const char* spotName, const std::string& key) {
    engine::Node* s = spot(spotName);
    if (!s) return nullptr;
    BubbleObj* b = createBall(s->position());
    if (b) b->InitData({key, -1, -1, 1, 0}, true, false);
    return b;
}

// Shifts the index by the board's randomindex and wraps it once. Index 3 with a shift of 4 gives
// 7, wrapped to 2, which is Plain[1]. Index 5 with a shift of 1 gives 6, wrapped to 1, and
// anything outside 2 to 5 becomes "A".
std::string ReadyQueue::presetKey(int index) const {
    long long c = static_cast<long long>(index) + board_.board().randomindex;  // a stored index may sit at the int maximum
    if (c >= 6) c -= 5;
    return c >= 2 && c <= 5 ? std::string(BubbleKeys::Plain[static_cast<std::size_t>(c - 1)]) : std::string("A");
}

std::string ReadyQueue::drawnKey() {
    return BubbleColourChoice::GetBubbleRandomKey1(board_.board(), board_.engine().random(), board_.lowrow());
}

// Each preset serves once: R3 goes first, then R4, and setting it to 0 marks it as spent.
std::string ReadyQueue::nextPresetOrDrawnKey() {
    LevelManager& level = LevelManager::Instance();
    if (level.R3 != 0) {
        const std::string k = presetKey(level.R3);
        level.R3 = 0;
        return k;
    }
    if (level.R4 != 0) {
        const std::string k = presetKey(level.R4);
        level.R4 = 0;
        return k;
    }
    return drawnKey();
}

void ReadyQueue::moveToSpot(BubbleObj* bubble, const char* spotName, void (BubbleSpawner::*onEnd)()) {
    engine::Node* s = spot(spotName);
    // The tween can end after the board is gone, so its callback holds the board weakly and does
    // nothing then.
    engine::Weak<BubbleSpawner> self(&board_);
    auto finish = [self, onEnd] {
        if (BubbleSpawner* sp = self.get(); sp && onEnd) (sp->*onEnd)();
    };
    if (!s) {
        // Without a spot there is no tween to wait for, yet the end step must still run, or
        // isReadyMove would stay set and block firing.
        finish();
        return;
    }
    const engine::Vec3 local = s->localPosition();
    engine::TweenSystem::of(board_.engine())
        .localMove(&bubble->node(), {local.x, local.y, local.z - 20.0f}, board_.movetime)
        .onComplete(finish);
}

void ReadyQueue::deal(bool bcut) {
    LevelManager& level = LevelManager::Instance();
    const int shots = level.iBubbleCount;
    const int queue = board_.board().iReadyNum;
    if (bcut) {
        // The queue keeps as many bubbles as shots are left. A front already
        // fired is on its way to the board and no longer counts: the shots
        // left have gone down for it, and cutting the bubble behind it as if
        // the front were still to come leaves nothing to fire when it lands.
        BubbleObj* front = board_.ready_1.get();
        const ReadyBubble* shooter = front ? front->node().getComponent<ReadyBubble>() : nullptr;
        const bool frontFired = shooter && shooter->move;
        engine::Weak<BubbleObj>* const slots[] = {&board_.ready_1, &board_.ready_2, &board_.ready_3};
        int kept = 0;
        // With one shot left and the front not yet fired, the front is kept and the other two go.
        // If the front has been fired, counting starts at the second bubble, which is kept, and
        // only the third goes.
        for (std::size_t i = frontFired ? 1 : 0; i < std::size(slots); ++i) {
            engine::Weak<BubbleObj>& slot = *slots[i];
            BubbleObj* b = slot.get();
            if (!b) continue;
            if (kept < shots && static_cast<int>(i) < queue) {
                ++kept;
                continue;
            }
            board_.engine().destroy(&b->node());
            // Emptied by hand so that the slot reads as free at once, whenever the destroy takes
            // effect.
            slot = nullptr;
        }
        return;
    }

    if (GameUI* ui = GameUI::action.get()) ui->ShowBubbleCountText();
    board_.isReadyMove = false;
    // The level's first two colours apply to its first queue only.
    const std::string k1 = level.R1 != 0 ? presetKey(level.R1) : std::string();
    const std::string k2 = level.R2 != 0 ? presetKey(level.R2) : std::string();
    // Spent even if both slots were already filled, so a later deal draws its colours.
    level.R1 = level.R2 = 0;

    auto makeFront = [&] {
        BubbleObj* b = newBubble(spot1, k1.empty() ? drawnKey() : k1);
        if (!b) return;
        engine::TweenSystem::of(board_.engine()).scale(&b->node(), scale1, 0.01f);
        setShooter(b, true);
        board_.ready_1 = b;
    };
    auto makeSecond = [&] {
        BubbleObj* b = newBubble(spot2, k2.empty() ? drawnKey() : k2);
        if (!b) return;
        setScale(b, scale2);
        board_.ready_2 = b;
    };
    if (queue == 2) {
        if (!board_.ready_1) makeFront();
        if (!board_.ready_2) makeSecond();
        return;
    }
    // Each place needs its own shot here: with two shots left the front and the second are made
    // and the third stays empty.
    if (!board_.ready_1) {
        if (shots < 1) return;
        makeFront();
    }
    if (!board_.ready_2) {
        if (shots < 2) return;
        makeSecond();
    }
    if (!board_.ready_3 && shots >= 3) {
        if (BubbleObj* b = newBubble(spot3, drawnKey())) {
            setScale(b, scale3);
            board_.ready_3 = b;
        }
    }
}

void ReadyQueue::moveUp() {
    const bool three = board_.board().iReadyNum == 3;
    // The fired front has left the queue even when nothing moves up behind it:
    // a refill that comes later (a +3 bubble popped by this shot) must deal a new
    // front rather than find the landed bubble in its slot.
    board_.ready_1 = nullptr;
    if (BubbleObj* second = board_.ready_2.get()) {
        // Only a move that starts ends (and clears this): after the last shot nothing moves up.
        board_.isReadyMove = true;
        // The new front is switched on before it has arrived; isReadyMove keeps it from firing
        // until the move's end step.
        setShooter(second, true);
        setScale(second, scale1);
        board_.ready_1 = second;
        board_.ready_2 = nullptr;
        // The end step depends on the queue's length because the gap opens at the back: the third
        // place in a queue of three, otherwise the second.
        moveToSpot(second, spot1,
                   three ? &BubbleSpawner::Ready3BubbleRotateEnd : &BubbleSpawner::Ready2BubbleRotateEnd);
    }
    if (!three) return;
    if (BubbleObj* third = board_.ready_3.get()) {
        setShooter(third, false);
        board_.ready_2 = third;
        board_.ready_3 = nullptr;
        // No end step here, since the front's move already brings the single refill.
        moveToSpot(third, spot2, nullptr);
        setScale(third, scale2);
    }
}

void ReadyQueue::refillSecond() {
    // Cleared before the early return, so the last bubble can still be fired when nothing is
    // refilled.
    board_.isReadyMove = false;
    // A single remaining shot belongs to the front, so a second bubble could never be fired.
    if (shotsLeft() <= 1) {
        board_.ready_2 = nullptr;
        return;
    }
    if (BubbleObj* b = newBubble(spot2, nextPresetOrDrawnKey())) {
        setScale(b, scale2);
        board_.ready_2 = b;
    }
}

void ReadyQueue::refillThird() {
    board_.isReadyMove = false;
    if (shotsLeft() <= 2) {
        board_.ready_3 = nullptr;
        return;
    }
    // deal may have filled the slot while the move was running; a second bubble would displace
    // that one.
    if (board_.ready_3) return;
    if (BubbleObj* b = newBubble(spot3, nextPresetOrDrawnKey())) {
        setScale(b, scale3);
        board_.ready_3 = b;
    }
}

// Overwrites ready_1 without destroying the bubble it held, so the caller must already have placed
// or removed that one.
void ReadyQueue::putAtFront(BubbleObj* obj) {
    if (!obj) return;
    const BubbleObjData source = obj->state();
    BubbleObj* b = newBubble(spot1, source.mBubbleData.key);
    if (!b) return;
    b->InitData(source.mBubbleData, true, false);
    BubbleObjData& d = b->state();
    // InitData receives only the bubble data, so the booster marks are carried over one by one; a
    // new mark has to be added here too.
    d.skillbing = source.skillbing;
    d.skillmu = source.skillmu;
    d.skillhuo = source.skillhuo;
    d.skilldian = source.skilldian;
    setShooter(b, true);
    board_.ready_1 = b;
}

void ReadyQueue::swap() {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("b_change", false, 300);
    if (PassLevel* flow = PassLevel::action.get()) flow->ChangeBubble();
    if (GameGuide* guide = GameGuide::Instance.get()) guide->changeBubble();

    BubbleObj* front = board_.ready_1.get();
    // An element bubble cannot be swapped away.
    if (front && front->state().elementCount() > 0) return;
    board_.isReadyMove = true;
    BubbleObj* second = board_.ready_2.get();
    BubbleObj* third = board_.ready_3.get();
    // The third bubble joins in only if it can still be fired; otherwise the first two trade
    // places and it stays where it is.
    const bool rotate = board_.board().iReadyNum == 3 && shotsLeft() >= 3 && third;
    if (!second) {
        board_.isReadyMove = false;
        return;
    }
    auto queueStill = &BubbleSpawner::queueSettled;
    setShooter(second, true);
    // The second bubble's own arrival settles the queue only when it moves alone; otherwise a
    // bubble moving behind it reports the end.
    moveToSpot(second, spot1, front || rotate ? nullptr : queueStill);
    setScale(second, scale1);
    board_.ready_1 = second;
    if (!rotate) {
        board_.ready_2 = front;
        if (front) {
            setShooter(front, false);
            moveToSpot(front, spot2, queueStill);
            setScale(front, scale2);
        }
        return;
    }
    setShooter(third, false);
    moveToSpot(third, spot2, queueStill);
    setScale(third, scale2);
    // A full turn takes the queue from A, B, C to B, C, A, which is why three swaps bring the
    // first bubble back to the front.
    board_.ready_2 = third;
    board_.ready_3 = front;
    if (front) {
        setShooter(front, false);
        moveToSpot(front, spot3, queueStill);
        engine::TweenSystem::of(board_.engine()).scale(&front->node(), scale3, board_.movetime);
    }
}
