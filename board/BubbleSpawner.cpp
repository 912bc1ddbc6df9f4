#include "board/BubbleSpawner.h"

#include <algorithm>

#include "board/BubbleObj.h"
#include "board/MapMoveSpawner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateLibrary.h"

engine::Node* BubbleSpawner::GetSquare(int row, int col) const { return squares_[index(row, col)]; }

BubbleObj* BubbleSpawner::BubbleArray(int row, int col) const {
    if (row < 0 || row >= rows || col < 0 || col >= cols) return nullptr;
    return bubbles_[index(row, col)].get();
}

void BubbleSpawner::SetBubbleArray(Cell c, BubbleObj* bubble) {
    if (c.row < 0 || c.row >= rows || c.col < 0 || c.col >= cols) return;
    bubbles_[index(c.row, c.col)] = bubble;
}

engine::Vec3 BubbleSpawner::BoardToWorld(engine::Vec2 p, float z) const {
    const engine::Node* frame = BallParent.get();
    const engine::Vec3 world = frame ? frame->transformPoint({p.x, p.y, 0}) : engine::Vec3{p.x, p.y, 0};
    return {world.x, world.y, z};
}

engine::Vec2 BubbleSpawner::WorldToBoard(engine::Vec3 world) const {
    const engine::Node* frame = BallParent.get();
    return frame ? frame->inverseTransformPoint(world).xy() : world.xy();
}

int BubbleSpawner::lowrow() const {
    return MapMoveSpawner::Instance ? MapMoveSpawner::Instance->lowrow : std::max(board_->lowestRow(), 0);
}

// ------------------------------------------------------------------ set-up and scroll-in (BoardSetUp)

void BubbleSpawner::onEnable() { IsWait = false; }

void BubbleSpawner::onDisable() { IsWait = true; }

engine::Node* BubbleSpawner::container(const char* name) {
    if (engine::Node* found = engine().find(name)) return found;
    // The scene should bring it; without it the bubbles would have nowhere to go.
    engine::Log::error("BubbleSpawner: the game scene has no container \"", name, "\"; one is made under the board");
    return engine().createNode(name, &node());
}

BubbleObj* BubbleSpawner::makeBall(engine::Node* parent, engine::Vec3 world) {
    engine::Node* made = engine::TemplateLibrary::of(engine()).instantiate(ballPrefab, parent);
    if (!made) {
        engine::Log::error("BubbleSpawner: the bubble template \"", ballPrefab, "\" cannot be built");
        return nullptr;
    }
    made->setName(made->name() + std::to_string(++ballsMade_));
    made->setPosition(world);
    BubbleObj* bubble = made->getComponent<BubbleObj>();
    if (!bubble) {
        engine::Log::error("BubbleSpawner: the bubble template \"", ballPrefab, "\" has no BubbleObj");
        engine().destroyImmediate(made);
    }
    return bubble;
}

void BubbleSpawner::start() { setUp_.start(); }
void BubbleSpawner::update(float /*dt*/) { setUp_.update(); }
bool BubbleSpawner::SetUp(const LevelLayers& level, int rotation) { return setUp_.layOut(level, rotation); }
void BubbleSpawner::createBox() { setUp_.createBox(); }
void BubbleSpawner::createBubble() { setUp_.createBubble(); }
BubbleObj* BubbleSpawner::SpawnerInitData(Cell cell) { return setUp_.spawn(cell); }
BubbleObj* BubbleSpawner::SpawnerInitDataFly(const BubbleObjData& fly) { return setUp_.spawnFly(fly); }
BubbleObj* BubbleSpawner::createBall(engine::Vec3 vec) { return setUp_.createBall(vec); }
BubbleObj* BubbleSpawner::createBallFly(engine::Vec3 vec) { return setUp_.createBallFly(vec); }
engine::Routine BubbleSpawner::GameInitEnd() { return setUp_.initEnd(); }
void BubbleSpawner::MoveEnd() { setUp_.moveEnd(); }

// ------------------------------------------------------------------ ready queue (ReadyQueue)

void BubbleSpawner::initReadyBubble(bool /*isusekey*/, bool bcut) { queue_.deal(bcut); }
BubbleObj* BubbleSpawner::createReadyBall(engine::Vec3 vec) { return queue_.createBall(vec); }
std::string BubbleSpawner::GetKey(int index) const { return queue_.presetKey(index); }
void BubbleSpawner::createReadyBubble() { queue_.moveUp(); }
void BubbleSpawner::Ready2BubbleRotateEnd() { queue_.refillSecond(); }
void BubbleSpawner::Ready3BubbleRotateEnd() { queue_.refillThird(); }
void BubbleSpawner::createReadyBubbleBing(BubbleObj* obj) { queue_.putAtFront(obj); }
void BubbleSpawner::ChangeBubble() { queue_.swap(); }
std::string BubbleSpawner::GetBubbleRandomKey1() { return queue_.drawnKey(); }

// ------------------------------------------------------------------ hit wobble (HitWobble)

engine::Routine BubbleSpawner::HitAnim(engine::Weak<BubbleObj> obj, BUBBLEDATA data, engine::Vec3 endpos,
                                       std::string key) {
    return wobble_.play(std::move(obj), data, endpos, std::move(key));
}

void BubbleSpawner::PlayHitAnim(BubbleObj* obj1, BubbleObj* obj2, float elasticity, float time1, float time2) {
    wobble_.push(obj1, obj2, elasticity, time1, time2);
}

void BubbleSpawner::GetAnimList(std::vector<Cell>& vecPos, const std::vector<Cell>& _list, int row, int col) const {
    wobble_.nextRing(vecPos, _list, row, col);
}

void BubbleSpawner::GetAnimAllList(std::vector<Cell>& vecPos, const std::vector<Cell>& _list, int row,
                                   int col) const {
    wobble_.nextRingAll(vecPos, _list, row, col);
}

// ------------------------------------------------------------------ culling

namespace {

// Rows drawn beyond the edges of the view: room for a wobble, a scroll's
// first frame and a seven-cell picture reaching over its ring.
constexpr int cullMarginRows = 3;

}  // namespace

void BubbleSpawner::showRow(int row, bool shown) {
    for (int c = 0; c < cols; ++c)
        if (BubbleObj* b = bubbles_[index(row, c)].get())
            if (engine::Node* r = b->render(); r && r->activeSelf() != shown) r->setActive(shown);
}

void BubbleSpawner::showRows(int first, int last) {
    for (int r = 0; r < rows; ++r) {
        const bool was = r >= shownFirst_ && r <= shownLast_;
        const bool now = r >= first && r <= last;
        if (was != now) showRow(r, now);
    }
    shownFirst_ = first;
    shownLast_ = last;
}

void BubbleSpawner::lateUpdate(float /*dt*/) {
    engine::Camera* cam = engine::Camera::main();
    engine::Node* grid = BallParent.get();
    if (!cam || !grid) return;
    // Row centres fall by a fixed step from the top row, in the grid's frame.
    const float camY = WorldToBoard(cam->node().position()).y;
    const float half = cam->orthographicSize;
    const float top = BoardGrid::RowCentreY(0);
    const float step = top - BoardGrid::RowCentreY(1);
    const int first = std::max(0, static_cast<int>((top - (camY + half)) / step) - cullMarginRows);
    const int last = std::min(rows - 1, static_cast<int>((top - (camY - half)) / step) + cullMarginRows);
    if (first != shownFirst_ || last != shownLast_) showRows(first, last);
}
