/*
 * Builds the board of a level and brings its scene objects to the point where play can begin. The
 * start reads the bubble kinds, creates the rules' board, finds the containers and lays one marker
 * per cell; SetUp then fills the rules' board and makes an object for each occupied cell at its
 * marker. From there update works through flags, each step waiting for the one before: set-up
 * done, scroll-in started, scroll-in over, queue dealt. Markers and bubbles sit in two arrays that
 * share one cell index. After each update the rows outside the camera's view have their pictures
 * switched off.
 */
#include "board/BubbleSpawner.h"

#include <algorithm>

#include "board/BoardFill.h"
#include "board/BubbleFall.h"
#include "board/BubbleObj.h"
#include "board/MapMoveSpawner.h"
#include "board/ReadyBubble.h"
#include "board/RemoveController.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateLibrary.h"
#include "level/GameUI.h"
#include "level/ReadyGoUIPanel.h"
#include "modes/event/FuBenDataManager.h"

namespace {

// The containers a notched screen moves down, and the aim line's place there.
constexpr float notchContainerY = -0.65f;
constexpr float notchLineY = 5.77f;

// SetUp works from this plain copy and not from the level manager, so it can be given layers from
// elsewhere too.
LevelLayers layersOf(const LevelManager& level) {
    LevelLayers layers;
    layers.gemSpawnChance.reserve(level.gemSpawnChance.size());
    for (const LevelManager::LevelObject& o : level.gemSpawnChance) layers.gemSpawnChance.emplace_back(o.key, o.value);
    layers.LTbubble = level.LTbubble;
    layers.LTsub = level.LTsub;
    layers.Lqvsub = level.Lqvsub;
    layers.LTDown = level.LTDown;
    return layers;
}

}  // namespace

engine::Node* BubbleSpawner::GetSquare(int row, int col) const { return squares_[index(row, col)]; }

// A cell outside the grid answers null just as an empty one does, so a caller may look past an
// edge without a check of its own.
BubbleObj* BubbleSpawner::BubbleArray(int row, int col) const {
    if (row < 0 || row >= rows || col < 0 || col >= cols) return nullptr;
    return bubbles_[index(row, col)].get();
}

void BubbleSpawner::SetBubbleArray(Cell c, BubbleObj* bubble) {
    if (c.row < 0 || c.row >= rows || c.col < 0 || c.col >= cols) return;
    bubbles_[index(c.row, c.col)] = bubble;
}

// The given z is the world depth of the result and is not transformed. Without a grid container
// the board's frame counts as the world's.
engine::Vec3 BubbleSpawner::BoardToWorld(engine::Vec2 p, float z) const {
    const engine::Node* frame = BallParent.get();
    const engine::Vec3 world = frame ? frame->transformPoint({p.x, p.y, 0}) : engine::Vec3{p.x, p.y, 0};
    return {world.x, world.y, z};
}

engine::Vec2 BubbleSpawner::WorldToBoard(engine::Vec3 world) const {
    const engine::Node* frame = BallParent.get();
    return frame ? frame->inverseTransformPoint(world).xy() : world.xy();
}

// The scroll's own lowest row is used while there is a MapMoveSpawner; otherwise it comes from the
// rules' board and is kept from going below row 0.
int BubbleSpawner::lowrow() const {
    return MapMoveSpawner::Instance ? MapMoveSpawner::Instance->lowrow : std::max(board_->lowestRow(), 0);
}

// ------------------------------------------------------------------ set-up

void BubbleSpawner::onEnable() { IsWait = false; }

void BubbleSpawner::onDisable() { IsWait = true; }

engine::Node* BubbleSpawner::container(const char* name) {
    if (engine::Node* found = engine().find(name)) return found;
    // The scene should bring it; without it the bubbles would have nowhere to go.
    engine::Log::error("BubbleSpawner: the game scene has no container \"", name, "\"; one is made under the board");
    return engine().createNode(name, &node());
}

void BubbleSpawner::start() {
    DataManager& data = DataManager::Instance();
    if (data.dBubble.empty()) {
        // The start-up loads every table; a board started without it reads its own.
        engine::Log::warning("BubbleSpawner: the Bubble table was not loaded; reading it now");
        data.dBubble = data.LoadData("Bubble");
    }
    kinds_ = BubbleKindTable::FromTable(data.dBubble);
    if (kinds_.size() == 0) engine::Log::error("BubbleSpawner: the Bubble table is empty; no bubble can be shown");
    board_ = std::make_unique<BubbleBoard>(kinds_);

    initEnd = false;
    Instance = this;
    initReady = isReadyMove = isCheckMove = false;
    gameMove = true;
    // The extended aim line is always on in this edition.
    useyanchangxian = true;

    LevelManager& level = LevelManager::Instance();
    const GameSceneType sceneType = InitGame::Action ? InitGame::Action->gameSceneType : GameSceneType::normal;
    levelLoaded_ = level.StartLevelAttempt(sceneType);
    // The flag goes up as the life is taken, so further event levels started while it is up cost
    // nothing. A level that did not load costs nothing either.
    if (levelLoaded_ && sceneType == GameSceneType::fuben && FuBenDataManager::THIS &&
        !FuBenDataManager::THIS->serialSuccess) {
        // A chain of event levels costs one event life.
        FuBenDataManager::THIS->serialSuccess = true;
        FuBenDataManager::THIS->reduceFuBenLife();
    }
    if (GameUI* ui = GameUI::action.get()) ui->LoadBubbleCount(true);

    BallParent = container("-Ball");
    TopBallFlyParent = container("-BallFly");
    BoxParent = container("-Box");
    FallParent = container("-Fall");
    RemoveParent = container("-Remove");
    ReadyBubbleParent = container("-ReadyBubble");
    // These two are looked up only when they are not set yet, and no substitute is made, so
    // LineParent can still be null and is tested below.
    if (!LineParent) LineParent = engine().find("LineParent");
    if (!FXParent) FXParent = engine().find("FXParent");
    BubbleFall::SetUpLayers(engine::PhysicsWorld::of(engine()));

    for (auto& b : bubbles_) b = nullptr;
    squares_.fill(nullptr);
    for (auto& b : skillBingsquares) b = nullptr;

    // The markers must exist before SetUp, because each bubble takes its position from the marker
    // of its cell.
    createBox();
    if (levelLoaded_) {
        levelLoaded_ = SetUp(layersOf(level));
    } else {
        engine::Log::error("BubbleSpawner: level ", level.iNowSelectLevelIndex, " did not load; back to the map");
    }
    // Nothing could be played on this board: the player goes back to the map.
    if (!levelLoaded_) SceneManager::Instance().ChangeScene(EnumSceneType::MapScene);
    // Runs for a level that failed as well; levelLoaded_ is what keeps update from dealing a queue
    // for it.
    startRoutine(GameInitEnd());

    // The board is laid out by now, so markers and bubbles move along with their containers. The
    // queue's container is not among them and stays where it is.
    if (DataManager::Instance().bLiuhai) {
        if (LineParent) LineParent->setLocalPosition({0, notchLineY, 0});
        for (engine::Weak<engine::Node>* c : {&BallParent, &BoxParent, &FallParent, &RemoveParent, &TopBallFlyParent})
            if (engine::Node* n = c->get()) n->setLocalPosition({0, notchContainerY, 0});
    }
}

bool BubbleSpawner::SetUp(const LevelLayers& level, int rotation) {
    if (!board_) return false;
    // A board laid out afresh takes its old bubbles away first.
    for (auto& slot : bubbles_) {
        if (BubbleObj* b = slot.get()) engine().destroy(&b->node());
        slot = nullptr;
    }
    // The fly-level character is never in the grid array, so the loop above does not reach it.
    if (BubbleObj* fly = BubbleFlyObj.get()) engine().destroy(&fly->node());
    BubbleFlyObj = nullptr;
    // The old objects are already on their way out, so a layout that fails leaves the grid array
    // empty.
    if (!BoardFill::createBubble(*board_, level, engine().random(), rotation)) return false;
    createBubble();
    return true;
}

void BubbleSpawner::createBox() {
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(engine());
    engine::Node* parent = BoxParent.get();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // This only empties the slot and destroys nothing; a bubble still standing there has
            // to be removed first, as SetUp does.
            bubbles_[index(r, c)] = nullptr;
            engine::Node* box = templates.instantiate(boxPrefab, parent);
            // A bare node stands in for a missing template, since bubbles need the marker's
            // position and not its looks.
            if (!box) box = engine().createNode("Box", parent);
            const engine::Vec2 centre = GetPosByRowAndCol(r, c);
            box->setLocalPosition({centre.x, centre.y, 0});
            squares_[index(r, c)] = box;
            lastRow = r;
        }
    }
}

void BubbleSpawner::createBubble() {
    // The scene's objects in the order the level placed them, which is the
    // order of the grid container and of every walk over it.
    std::vector<Cell> placed;
    placed.reserve(static_cast<std::size_t>(board_->bubbleCount()));
    // A negative kind index means an empty cell, which gets no object.
    for (int i = 0; i < BoardGrid::cellCount; ++i)
        if (board_->kindIndexAt(i) >= 0) placed.push_back(BoardGrid::CellOf(i));
    // The walk above collects cells by index; sorting puts them in level order, so cells with
    // orders 7, 2 and 5 are made as 2, 5, 7 wherever they stand.
    std::sort(placed.begin(), placed.end(),
              [this](Cell a, Cell b) { return board_->at(a).order < board_->at(b).order; });
    for (const Cell& c : placed) SpawnerInitData(c);
    if (board_->hasFlyObj) SpawnerInitDataFly(board_->BubbleFlyObj);
}

BubbleObj* BubbleSpawner::SpawnerInitData(Cell cell) {
    engine::Node* square = GetSquare(cell.row, cell.col);
    BubbleObj* bubble = createBall(square ? square->position() : BoardToWorld(GetPosByRowAndCol(cell.row, cell.col), 0));
    if (!bubble) return nullptr;
    SetBubbleArray(cell, bubble);
    bubble->InitOnGrid(cell);
    // showRows touches only rows that enter or leave the view, so a new bubble must take the state
    // of its row here. Before the first lateUpdate the shown range is 0 to -1, and new bubbles
    // start hidden.
    if (engine::Node* r = bubble->render()) r->setActive(rowShown(cell.row));
    return bubble;
}

BubbleObj* BubbleSpawner::SpawnerInitDataFly(const BubbleObjData& fly) {
    const BUBBLEDATA& d = fly.mBubbleData;
    // GetSquare does not check its range, so a bad position has to be turned away first.
    if (!IsValidPos(d.row, d.col)) return nullptr;
    BubbleObj* bubble = createBallFly(GetSquare(d.row, d.col)->position());
    if (!bubble) return nullptr;
    bubble->InitDataFly(fly);
    BubbleFlyObj = bubble;
    return bubble;
}

// Returns null when the template cannot be built or carries no BubbleObj, so callers must test the
// result. The running number added to the name tells the bubbles of one board apart.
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
        // Taken away at once, so that no node without a BubbleObj is left in the container.
        engine().destroyImmediate(made);
    }
    return bubble;
}

BubbleObj* BubbleSpawner::createBall(engine::Vec3 vec) { return makeBall(BallParent.get(), {vec.x, vec.y, restZ}); }

BubbleObj* BubbleSpawner::createBallFly(engine::Vec3 vec) {
    return makeBall(TopBallFlyParent.get(), {vec.x, vec.y, restZ});
}

engine::Routine BubbleSpawner::GameInitEnd() {
    co_await engine::wait(0);
    initEnd = true;
}

void BubbleSpawner::MoveEnd() {
    gameMove = false;
    if (engine::Node* light = Par_emitter_light.get()) light->setActive(true);
}

// Starts the scroll-in once, lets a held pointer hurry it, and deals the queue once when it is
// over. Both steps need a MapMoveSpawner; without one nothing here moves on.
void BubbleSpawner::update(float /*dt*/) {
    MapMoveSpawner* cam = MapMoveSpawner::Instance.get();
    if (initEnd && !initMoveLevelUp && cam) {
        engine::Log::info("调用 MoveLevelUp 1");
        initMoveLevelUp = true;
        cam->MoveLevelUp();
    }
    if (engine::InputSystem::of(engine()).pointerHeld()) {
        if (!initEnd) return;
        if (initMoveLevelUp && cam && !cam->isMoveEnd) cam->quickMove();
    }
    // The queue is dealt before MoveEnd clears gameMove, so the front bubble is there when
    // shooting is allowed. initReady goes up first and keeps this block from running again on the
    // next frame.
    if (initEnd && initMoveLevelUp && !initReady && cam && cam->isMoveEnd && levelLoaded_) {
        initReady = true;
        ReadyGoUIPanel::Open();
        initReadyBubble(false, false);
        MoveEnd();
        RemoveController* resolver = RemoveController::Instance.get();
        if (LevelManager::Instance().bflylevel && resolver && resolver->bMoveNextBubble) {
            RemoveController::bwhileturestart = true;
            if (GameUI* ui = GameUI::action.get())
                if (engine::Node* bg = ui->FlyBg.get()) bg->setActive(true);
            resolver->MoveNextBubble();
        }
        IsWait = true;
    }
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

// Only rows whose state changes are touched: going from rows 0-10 to 2-12 switches 0 and 1 off and
// 11 and 12 on, and leaves 2 to 10 alone.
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
    // Distance below the top row divided by the row step gives the row. With a top of 0, a step of
    // 0.5, the camera at -10 and a half height of 5, the view spans rows 10 to 30, and the margin
    // widens that to 7 to 33. The limits keep both ends inside the grid.
    const int first = std::max(0, static_cast<int>((top - (camY + half)) / step) - cullMarginRows);
    const int last = std::min(rows - 1, static_cast<int>((top - (camY - half)) / step) + cullMarginRows);
    if (first != shownFirst_ || last != shownLast_) showRows(first, last);
}
