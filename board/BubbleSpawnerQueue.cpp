// The ready queue of the board: two bubbles, or three once the third-bubble
// booster has been used. It is dealt when play begins, moves up after every
// landing and is refilled behind, can be swapped, and is refilled or cut back
// when the shots left change.
#include "board/BubbleColourChoice.h"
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
#include "presentation/sound/SoundController.h"

namespace {

// The queue's spots, front to back, and the scale a bubble shows at each.
constexpr const char* spot1 = "ready1";
constexpr const char* spot2 = "ready2";
constexpr const char* spot3 = "ready3";
constexpr float scale1 = 1.0f;
constexpr float scale2 = 0.8f;
constexpr float scale3 = 0.6f;

void setScale(BubbleObj* b, float s) { b->node().setLocalScale({s, s, 1}); }

// Switching the shooter on also readies it; switching it off does nothing more. Bubbles moving to
// the front get it on, those moving behind get it off.
void setShooter(BubbleObj* b, bool on) {
    if (auto* shooter = b->node().getComponent<ReadyBubble>()) {
        shooter->setEnabled(on);
        if (on) shooter->Ready();
    }
}

int shotsLeft() { return LevelManager::Instance().iBubbleCount; }

}  // namespace

engine::Node* BubbleSpawner::spot(const char* name) const {
    engine::Node* s = engine().find(name);
    if (!s) engine::Log::error("BubbleSpawner: the game scene has no queue spot \"", name, "\"");
    return s;
}

BubbleObj* BubbleSpawner::createReadyBall(engine::Vec3 vec) {
    BubbleObj* b = makeBall(ReadyBubbleParent.get(), {vec.x, vec.y, frontZ});
    if (b) b->node().setLayer(readyLayer);
    return b;
}

BubbleObj* BubbleSpawner::newReadyBubble(const char* spotName, const std::string& key) {
    engine::Node* s = spot(spotName);
    if (!s) return nullptr;
    BubbleObj* b = createReadyBall(s->position());
    if (b) b->InitData({key, -1, -1, 1, 0}, true, false);
    return b;
}

// Shifts a stored colour index by the play's colour rotation and wraps it once. Index 4 with a
// rotation of 3 gives 7, which wraps to 2 and picks Plain[1]. A result outside 2 to 5 gives "A",
// so 1 and 6 do, and so does a value still too large after the wrap.
std::string BubbleSpawner::GetKey(int index) const {
    long long c = static_cast<long long>(index) + board_->randomindex;  // a stored index may sit at the int maximum
    if (c >= 6) c -= 5;
    return c >= 2 && c <= 5 ? std::string(BubbleKeys::Plain[static_cast<std::size_t>(c - 1)]) : std::string("A");
}

std::string BubbleSpawner::GetBubbleRandomKey1() {
    return BubbleColourChoice::GetBubbleRandomKey1(*board_, engine().random(), lowrow());
}

// The level's third and fourth colours go to the first two refills, in that order. Zero means none
// is set, and each is zeroed once taken, so later refills draw from the board.
std::string BubbleSpawner::nextPresetOrDrawnKey() {
    LevelManager& level = LevelManager::Instance();
    if (level.R3 != 0) {
        const std::string k = GetKey(level.R3);
        level.R3 = 0;
        return k;
    }
    if (level.R4 != 0) {
        const std::string k = GetKey(level.R4);
        level.R4 = 0;
        return k;
    }
    return GetBubbleRandomKey1();
}

// The spot's local position becomes the bubble's own local target, so the frames of their two
// parents must agree. The bubble ends 20 in front of the spot: a spot at z 0 gives -20.
void BubbleSpawner::moveToSpot(BubbleObj* bubble, const char* spotName, void (BubbleSpawner::*onEnd)()) {
    engine::Node* s = spot(spotName);
    // The move may outlast the board, so its end holds the board weakly and does nothing once it
    // is gone.
    engine::Weak<BubbleSpawner> self(this);
    auto finish = [self, onEnd] {
        if (BubbleSpawner* sp = self.get(); sp && onEnd) (sp->*onEnd)();
    };
    if (!s) {
        // With no spot to move to, the end step still runs, at once; otherwise isReadyMove would
        // stay up and block the queue.
        finish();
        return;
    }
    const engine::Vec3 local = s->localPosition();
    engine::TweenSystem::of(engine())
        .localMove(&bubble->node(), {local.x, local.y, local.z - 20.0f}, movetime)
        .onComplete(finish);
}

// With bcut it trims the queue to the shots left and adds nothing; without it, it fills the empty
// slots and leaves the bubbles already there.
void BubbleSpawner::initReadyBubble(bool /*isusekey*/, bool bcut) {
    LevelManager& level = LevelManager::Instance();
    const int shots = level.iBubbleCount;
    const int queue = board_->iReadyNum;
    if (bcut) {
        auto drop = [this](engine::Weak<BubbleObj>& slot) {
            if (BubbleObj* b = slot.get()) engine().destroy(&b->node());
        };
        // A queue of two loses its second bubble at one shot left and both at none.
        if (queue == 2 && shots <= 1) {
            drop(ready_2);
            if (shots <= 0) {
                drop(ready_1);
                ready_1 = nullptr;
            }
            ready_2 = nullptr;
        } else if (queue == 3 && shots <= 2) {
            // A queue of three keeps as many bubbles as there are shots: two shots drop the third,
            // one drops the second too, none drops all.
            drop(ready_3);
            if (shots == 2) {
                engine::Log::info("------------------ready3 111111111111111111111");
            } else if (shots == 1) {
                drop(ready_2);
                ready_2 = nullptr;
                engine::Log::info("------------------ready3 1111111111111111111112");
            } else {
                drop(ready_2);
                drop(ready_1);
                ready_1 = ready_2 = nullptr;
                engine::Log::info("------------------ready3 1111111111111111111113");
            }
            ready_3 = nullptr;
        }
        return;
    }

    if (GameUI* ui = GameUI::action.get()) ui->ShowBubbleCountText();
    isReadyMove = false;
    // The level's first two colours apply to its first queue only.
    const std::string k1 = level.R1 != 0 ? GetKey(level.R1) : std::string();
    const std::string k2 = level.R2 != 0 ? GetKey(level.R2) : std::string();
    // Both are used up here even when the slot they were meant for is already filled.
    level.R1 = level.R2 = 0;

    auto makeFront = [&] {
        BubbleObj* b = newReadyBubble(spot1, k1.empty() ? GetBubbleRandomKey1() : k1);
        if (!b) return;
        engine::TweenSystem::of(engine()).scale(&b->node(), scale1, 0.01f);
        setShooter(b, true);
        ready_1 = b;
    };
    auto makeSecond = [&] {
        BubbleObj* b = newReadyBubble(spot2, k2.empty() ? GetBubbleRandomKey1() : k2);
        if (!b) return;
        setScale(b, scale2);
        ready_2 = b;
    };
    // A queue of two is filled without looking at the shots left; the longer queue below needs
    // one, two and three shots for its three slots.
    if (queue == 2) {
        if (!ready_1) makeFront();
        if (!ready_2) makeSecond();
        return;
    }
    if (!ready_1) {
        if (shots < 1) return;
        makeFront();
    }
    if (!ready_2) {
        if (shots < 2) return;
        makeSecond();
    }
    if (!ready_3 && shots >= 3) {
        if (BubbleObj* b = newReadyBubble(spot3, GetBubbleRandomKey1())) {
            setScale(b, scale3);
            ready_3 = b;
        }
    }
}

// Moves the queue up by one after a landing. The slots change at once, while the bubbles are still
// on their way; the refill behind waits for the end of the front bubble's move.
void BubbleSpawner::createReadyBubble() {
    const bool three = board_->iReadyNum == 3;
    if (BubbleObj* second = ready_2.get()) {
        // Only a move that starts ends (and clears this): after the last shot nothing moves up.
        isReadyMove = true;
        setShooter(second, true);
        setScale(second, scale1);
        ready_1 = second;
        ready_2 = nullptr;
        moveToSpot(second, spot1, three ? &BubbleSpawner::Ready3BubbleRotateEnd : &BubbleSpawner::Ready2BubbleRotateEnd);
    }
    if (!three) return;
    if (BubbleObj* third = ready_3.get()) {
        setShooter(third, false);
        ready_2 = third;
        // Emptied while the front bubble is still moving, because Ready3BubbleRotateEnd deals a
        // new third bubble only into an empty slot.
        ready_3 = nullptr;
        // No end step here: the front bubble's move already clears isReadyMove and refills.
        moveToSpot(third, spot2, nullptr);
        setScale(third, scale2);
    }
}

void BubbleSpawner::Ready2BubbleRotateEnd() {
    isReadyMove = false;
    // The last shot is the bubble already in front, so nothing is dealt behind it.
    if (shotsLeft() <= 1) {
        ready_2 = nullptr;
        return;
    }
    if (BubbleObj* b = newReadyBubble(spot2, nextPresetOrDrawnKey())) {
        setScale(b, scale2);
        ready_2 = b;
    }
}

void BubbleSpawner::Ready3BubbleRotateEnd() {
    isReadyMove = false;
    // Two shots are covered by the front and second bubbles, so a third is dealt only from three
    // shots up.
    if (shotsLeft() <= 2) {
        ready_3 = nullptr;
        return;
    }
    if (ready_3) return;
    if (BubbleObj* b = newReadyBubble(spot3, nextPresetOrDrawnKey())) {
        setScale(b, scale3);
        ready_3 = b;
    }
}

// Puts a copy of a bubble at the front, with its data and its four skill values. It destroys
// neither the given bubble nor the one ready_1 held before.
void BubbleSpawner::createReadyBubbleBing(BubbleObj* obj) {
    if (!obj) return;
    const BubbleObjData source = obj->state();
    BubbleObj* b = newReadyBubble(spot1, source.mBubbleData.key);
    if (!b) return;
    // newReadyBubble set up the key alone; this second call brings in the rest of the source's
    // data, and the skill values follow it.
    b->InitData(source.mBubbleData, true, false);
    BubbleObjData& d = b->state();
    d.skillbing = source.skillbing;
    d.skillmu = source.skillmu;
    d.skillhuo = source.skillhuo;
    d.skilldian = source.skilldian;
    setShooter(b, true);
    ready_1 = b;
}

// Swaps the front two bubbles, or turns a full queue of three so that A, B, C becomes B, C, A. The
// sound, the level flow and the guide are told first, even when the swap is then refused.
void BubbleSpawner::ChangeBubble() {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("b_change", false, 300);
    if (PassLevel* flow = PassLevel::action.get()) flow->ChangeBubble();
    if (GameGuide* guide = GameGuide::Instance.get()) guide->changeBubble();

    BubbleObj* front = ready_1.get();
    // An element bubble cannot be swapped away.
    if (front && front->state().elementCount() > 0) return;
    // Raised before any move starts, because a move without a spot ends at once and would clear
    // the flag too early.
    isReadyMove = true;
    BubbleObj* second = ready_2.get();
    BubbleObj* third = ready_3.get();
    // With fewer than three shots left only the front two change places, even in a queue of three.
    const bool rotate = board_->iReadyNum == 3 && shotsLeft() >= 3 && third;
    if (!second) {
        isReadyMove = false;
        return;
    }
    auto queueStill = &BubbleSpawner::queueSettled;
    setShooter(second, true);
    // This move ends the swap only when no other bubble moves; otherwise the bubbles going behind
    // clear the flag.
    moveToSpot(second, spot1, front || rotate ? nullptr : queueStill);
    setScale(second, scale1);
    ready_1 = second;
    if (!rotate) {
        // With no front bubble the second simply moves up and its old slot is left empty.
        ready_2 = front;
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
    ready_2 = third;
    ready_3 = front;
    if (front) {
        setShooter(front, false);
        moveToSpot(front, spot3, queueStill);
        // The old front shrinks over the length of its move, unlike the other two, whose scale is
        // set at once.
        engine::TweenSystem::of(engine()).scale(&front->node(), scale3, movetime);
    }
}
