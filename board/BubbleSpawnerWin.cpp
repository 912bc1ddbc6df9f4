// The win sweep. Its first part runs on the persistent start-up object, so it
// goes on whatever the board's own routines do: every grid bubble is removed at
// a flat 100 points, what stays (a chained bubble) is taken away, the loose ones
// fall. Then the board fires the ready queue and one new bubble per shot left
// as fireworks, and the goal controller's win check follows.
#include <algorithm>
#include <vector>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/ReadyBubble.h"
#include "board/RemoveController.h"
#include "core/CoroutineController.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"
#include "level/PassLevel.h"
#include "level/WinPanmove.h"
#include "core/sound/SoundController.h"
#include "core/sound/SoundFireController.h"

namespace {

constexpr float sweepStartWait = 0.1f;
constexpr float fireworksStartWait = 0.1f;
constexpr float fireworksTick = 0.001f;
constexpr int firstLaunchIndex = -5;
constexpr int launchStep = 2;
constexpr int launchTurnAbove = 4;
constexpr int launchTurnBelow = -4;
constexpr float queueToFrontSeconds = 0.2f;
constexpr float feedToFrontSeconds = 0.05f;
constexpr float feedShrinkSeconds = 0.01f;
constexpr float feedGrowSeconds = 0.03f;
constexpr float feedGrowDelay = 0.01f;
constexpr float feedShrinkScale = 0.7f;
constexpr float curveBend = 5.0f;
constexpr int soundInterval = 300;

void sound(const char* key) {
    if (SoundController* s = SoundController::action.get()) s->playNow(key, false, soundInterval);
}

// The goal controller's win check, started on the board.
void startWinCheck(BubbleSpawner& board) {
    if (PassLevel* flow = PassLevel::action.get()) board.startRoutine(flow->IECheckWin());
}

}  // namespace

void BubbleSpawner::WinFallBubble() {
    engine::Component* host = InitGame::Action.get();
    if (!host) host = CoroutineController::Instance();
    host->startRoutine(IEWinFallBubble(engine::Weak<BubbleSpawner>(this)));
}

engine::Routine BubbleSpawner::IEWinFallBubble(engine::Weak<BubbleSpawner> board) {
    co_await engine::wait(sweepStartWait);
    BubbleSpawner* s = board.get();
    if (!s) co_return;  // the board went with its scene
    if (SoundFireController* fire = SoundFireController::action.get()) fire->stop();

    engine::Node* balls = s->BallParent.get();
    if (!balls) co_return;
    // The bubbles as they stand before the first removal; a removal moves its
    // bubble (and a seven-cell bubble's other cells) out of the container.
    std::vector<engine::Weak<BubbleObj>> sweep;
    for (engine::Node* child : balls->children())
        if (auto* b = child->getComponent<BubbleObj>()) sweep.emplace_back(b);
    for (engine::Weak<BubbleObj>& weak : sweep) {
        BubbleObj* b = weak.get();
        if (!b || b->state().isRemove) continue;
        b->state().bwin100fen = true;
        b->state().isRemoveByDBHUO = true;
        b->RemoveBubble(false, 0, false, true);
    }
    // What the removal left (a chained bubble keeps its cell) goes, off the grid too.
    const std::vector<engine::Node*> left = balls->children();
    for (engine::Node* child : left) {
        if (auto* b = child->getComponent<BubbleObj>(); b && b->onGrid()) {
            s->board().Take(b->cell());
            s->SetBubbleArray(b->cell(), nullptr);
        }
        s->engine().destroy(child);
    }
    if (RemoveController* resolver = RemoveController::Instance.get()) {
        resolver->isFallBubbleCheck = true;
        resolver->checkFall(true);
    }
    s->showFuBenStartPanel = true;
    s->startRoutine(s->GameOverShootBubble());
}

engine::Routine BubbleSpawner::GameOverShootBubble() {
    engine::Log::info("GameOverShootBubble");
    co_await engine::wait(fireworksStartWait);
    LevelManager& level = LevelManager::Instance();
    iOverShootBubbleCount = level.iBubbleCount;
    iiOverShootBubbleCountIndex = firstLaunchIndex;
    if (level.iNowSelectLevelIndex > 10000) {
        startWinCheck(*this);
        co_return;
    }
    // The back of the queue curves to the front and goes from there; the front goes at once.
    for (engine::Weak<BubbleObj>* slot : {&ready_3, &ready_2}) {
        BubbleObj* b = slot->get();
        *slot = nullptr;
        if (!b) continue;
        engine::Weak<BubbleObj> weak(b);
        engine::Weak<BubbleSpawner> self(this);
        curveToFront(b, queueToFrontSeconds, [self, weak] {
            BubbleSpawner* sp = self.get();
            if (BubbleObj* q = weak.get(); q && sp) sp->launchFirework(q);
        });
    }
    if (BubbleObj* front = ready_1.get()) {
        ready_1 = nullptr;
        launchFirework(front);
    }
    sound("FireworksShoot");

    level.iBubbleCountOver = level.iBubbleCount;
    for (;;) {
        // Ends at no shots left, and at fewer than none, which a count gone
        // wrong could reach: it would feed fireworks for ever.
        if (level.iBubbleCount <= 0) {
            if (WinPanmove* win = WinPanmove::action.get()) win->moveready();
            startWinCheck(*this);
            co_return;
        }
        if (bmoveaniState) moveani();
        co_await engine::wait(fireworksTick);
    }
}

void BubbleSpawner::moveani() {
    bmoveaniState = false;
    sound("b_shoot");
    LevelManager& level = LevelManager::Instance();
    level.CutBubble();

    engine::Node* spot = engine().find("ready2");
    if (!spot) engine::Log::error("BubbleSpawner: the game scene has no queue spot \"ready2\"");
    BubbleObj* b = createReadyBall(spot ? spot->position() : node().position());
    if (!b) {
        bmoveaniState = true;
        return;
    }
    std::string key = "A";
    if (!level.gemSpawnChance.empty()) {
        const int n = static_cast<int>(level.gemSpawnChance.size());
        key = level.gemSpawnChance[static_cast<std::size_t>(engine().random().range(0, n))].key;
    }
    b->InitData({key, -1, -1, 1, 0}, true, false);

    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    engine::Node* n = &b->node();
    tweens.scale(n, {feedShrinkScale, feedShrinkScale, 0}, feedShrinkSeconds).setEase(engine::Ease::InOutSine);
    tweens.scale(n, {1, 1, 0}, feedGrowSeconds).setDelay(feedGrowDelay).setEase(engine::Ease::OutSine);
    engine::Weak<BubbleObj> weak(b);
    engine::Weak<BubbleSpawner> self(this);
    curveToFront(b, feedToFrontSeconds, [self, weak] {
        BubbleSpawner* sp = self.get();
        if (!sp) return;
        sp->bmoveaniState = true;
        int& index = iiOverShootBubbleCountIndex;
        if (index > launchTurnAbove) sp->biiOverShootBubbleCountIndexstate = false;
        else if (index < launchTurnBelow) sp->biiOverShootBubbleCountIndexstate = true;
        BubbleObj* feed = weak.get();
        if (!feed) return;
        const int launch = index;
        index += sp->biiOverShootBubbleCountIndexstate ? launchStep : -launchStep;
        if (auto* shooter = feed->node().getComponent<ReadyBubble>()) shooter->setEnabled(false);
        feed->GameOverShootBubble(launch, sp->iOverShootBubbleCount);
    });
}

void BubbleSpawner::launchFirework(BubbleObj* bubble) {
    if (auto* shooter = bubble->node().getComponent<ReadyBubble>()) shooter->setEnabled(false);
    const int index = iiOverShootBubbleCountIndex;
    iiOverShootBubbleCountIndex += launchStep;
    bubble->GameOverShootBubble(index, iOverShootBubbleCount);
}

void BubbleSpawner::curveToFront(BubbleObj* bubble, float seconds, std::function<void()> then) {
    engine::Node* front = engine().find("ready1");
    engine::Node* n = &bubble->node();
    if (!front) {
        engine::Log::error("BubbleSpawner: the game scene has no queue spot \"ready1\"");
        then();
        return;
    }
    // In the container's frame: from the bubble, bent sideways, to the front spot.
    const engine::Vec3 start = n->localPosition();
    engine::Vec3 end = front->localPosition();
    if (engine::Node* parent = n->parent(); parent && front->parent() != parent)
        end = parent->inverseTransformPoint(front->position());
    end.z = start.z;
    const engine::Vec3 bend = BoardGrid::GetCenterPost(start, end, curveBend, false);
    engine::TweenSystem::of(engine())
        .localPath(n, {start, bend, end}, seconds)
        .setEase(engine::Ease::Linear)
        .onComplete(std::move(then));
}
