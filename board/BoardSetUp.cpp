/*
 * Builds the board for a level and brings it into play over several frames. start reads the bubble
 * kinds and the level, finds the containers, puts a marker in every grid cell and sets the bubbles
 * on the markers. Its initEnd routine then raises a flag that update waits for before it starts
 * the camera's scroll, and the end of that scroll opens play. The class holds nothing but a
 * reference to the BubbleSpawner, whose fields carry all progress between these calls, so the
 * spawner must outlive it.
 */
#include "board/BoardSetUp.h"

#include <algorithm>

#include "board/rules/BoardFill.h"
#include "board/BubbleFall.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/MapMoveSpawner.h"
#include "board/RemoveController.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/template/TemplateLibrary.h"
#include "level/GameUI.h"
#include "level/ReadyGoUIPanel.h"
#include "core/FuBenDataManager.h"

namespace {

// The containers a notched screen moves down, and the aim line's place there.
constexpr float notchContainerY = -0.65f;
constexpr float notchLineY = 5.77f;

// Copies the level's layers into a plain structure, so that layOut works from its argument and can
// be given a level from elsewhere.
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

void BoardSetUp::start() {
    DataManager& data = DataManager::Instance();
    if (data.dBubble.empty()) {
        // The start-up loads every table; a board started without it reads its own.
        engine::Log::warning("BubbleSpawner: the Bubble table was not loaded; reading it now");
        data.dBubble = data.LoadData("Bubble");
    }
    board_.kinds_ = BubbleKindTable::FromTable(data.dBubble);
    if (board_.kinds_.size() == 0)
        engine::Log::error("BubbleSpawner: the Bubble table is empty; no bubble can be shown");
    // The board is built on the kinds, so the table has to be read before this point.
    board_.board_ = std::make_unique<BubbleBoard>(board_.kinds_);

    board_.initEnd = false;
    BubbleSpawner::Instance = &board_;
    board_.initReady = board_.isReadyMove = board_.isCheckMove = false;
    board_.gameMove = true;
    // The extended aim line is always on in this edition.
    board_.useyanchangxian = true;

    LevelManager& level = LevelManager::Instance();
    // Without an InitGame the attempt counts as a normal level.
    const GameSceneType sceneType = InitGame::Action ? InitGame::Action->gameSceneType : GameSceneType::normal;
    board_.levelLoaded_ = level.StartLevelAttempt(sceneType);
    if (board_.levelLoaded_ && sceneType == GameSceneType::fuben && FuBenDataManager::THIS &&
        !FuBenDataManager::THIS->serialSuccess) {
        // A chain of event levels costs one event life.
        FuBenDataManager::THIS->serialSuccess = true;
        // The flag raised just before makes later starts skip this charge for as long as it stays
        // true. A level that failed to load costs nothing, since levelLoaded_ is tested first.
        FuBenDataManager::THIS->reduceFuBenLife();
    }
    if (GameUI* ui = GameUI::action.get()) ui->LoadBubbleCount(true);

    board_.BallParent = board_.container("-Ball");
    board_.TopBallFlyParent = board_.container("-BallFly");
    board_.BoxParent = board_.container("-Box");
    board_.FallParent = board_.container("-Fall");
    board_.RemoveParent = board_.container("-Remove");
    board_.ReadyBubbleParent = board_.container("-ReadyBubble");
    // A parent that is already set is kept; the search by name only fills a gap.
    if (!board_.LineParent) board_.LineParent = board_.engine().find("LineParent");
    if (!board_.FXParent) board_.FXParent = board_.engine().find("FXParent");
    BubbleFall::SetUpLayers(engine::PhysicsWorld::of(board_.engine()));

    for (auto& b : board_.bubbles_) b = nullptr;
    board_.squares_.fill(nullptr);
    for (auto& b : board_.skillBingsquares) b = nullptr;

    // The markers come before the bubbles because spawn and spawnFly read their positions from
    // them. They are made even when the level did not load.
    createBox();
    if (board_.levelLoaded_) {
        board_.levelLoaded_ = layOut(layersOf(level), -1);
    } else {
        engine::Log::error("BubbleSpawner: level ", level.iNowSelectLevelIndex, " did not load; back to the map");
    }
    // Nothing could be played on this board: the player goes back to the map.
    if (!board_.levelLoaded_) SceneManager::Instance().ChangeScene(EnumSceneType::MapScene);
    // The scene change above does not end this method, so the routine starts for a failed level
    // too. The test of levelLoaded_ in update then keeps play from opening.
    board_.startRoutine(initEnd());

    // The markers and bubbles are children of these containers and move down with them, so they
    // stay aligned with each other.
    if (DataManager::Instance().bLiuhai) {
        if (board_.LineParent) board_.LineParent->setLocalPosition({0, notchLineY, 0});
        for (engine::Weak<engine::Node>* c : {&board_.BallParent, &board_.BoxParent, &board_.FallParent,
                                              &board_.RemoveParent, &board_.TopBallFlyParent})
            if (engine::Node* n = c->get()) n->setLocalPosition({0, notchContainerY, 0});
    }
}

// Returns false when there is no board yet or the level cannot be filled in. In the second case
// the old bubbles are already gone, so the caller is left with an empty board. The markers are not
// rebuilt here; createBox must have run before.
bool BoardSetUp::layOut(const LevelLayers& level, int rotation) {
    if (!board_.board_) return false;
    // A board laid out afresh takes its old bubbles away first.
    for (auto& slot : board_.bubbles_) {
        if (BubbleObj* b = slot.get()) board_.engine().destroy(&b->node());
        slot = nullptr;
    }
    // The flying bubble has no slot in bubbles_, so the loop above does not reach it.
    if (BubbleObj* fly = board_.BubbleFlyObj.get()) board_.engine().destroy(&fly->node());
    board_.BubbleFlyObj = nullptr;
    if (!BoardFill::createBubble(*board_.board_, level, board_.engine().random(), rotation)) return false;
    createBubble();
    return true;
}

void BoardSetUp::createBox() {
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(board_.engine());
    engine::Node* parent = board_.BoxParent.get();
    for (int r = 0; r < BubbleSpawner::rows; ++r) {
        for (int c = 0; c < BubbleSpawner::cols; ++c) {
            board_.bubbles_[board_.index(r, c)] = nullptr;
            engine::Node* box = templates.instantiate(board_.boxPrefab, parent);
            // Without the template a plain node still marks the cell, so the position lookups keep
            // working.
            if (!box) box = board_.engine().createNode("Box", parent);
            const engine::Vec2 centre = board_.GetPosByRowAndCol(r, c);
            box->setLocalPosition({centre.x, centre.y, 0});
            board_.squares_[board_.index(r, c)] = box;
            // After the loops this holds the last row's index, one less than rows.
            board_.lastRow = r;
        }
    }
}

void BoardSetUp::createBubble() {
    // The scene's objects in the order the level placed them, which is the
    // order of the grid container and of every walk over it.
    std::vector<Cell> placed;
    placed.reserve(static_cast<std::size_t>(board_.board_->bubbleCount()));
    // A negative kind index marks an empty cell. The walk goes by cell index, which need not be
    // the placing order, hence the sort below.
    for (int i = 0; i < BoardGrid::cellCount; ++i)
        if (board_.board_->kindIndexAt(i) >= 0) placed.push_back(BoardGrid::CellOf(i));
    std::sort(placed.begin(), placed.end(),
              [this](Cell a, Cell b) { return board_.board_->at(a).order < board_.board_->at(b).order; });
    for (const Cell& c : placed) spawn(c);
    if (board_.board_->hasFlyObj) spawnFly(board_.board_->BubbleFlyObj);
}

BubbleObj* BoardSetUp::spawn(Cell cell) {
    engine::Node* square = board_.GetSquare(cell.row, cell.col);
    // The marker's world position is used when there is one; otherwise the cell's board position
    // is converted to world space.
    BubbleObj* bubble =
        createBall(square ? square->position() : board_.BoardToWorld(board_.GetPosByRowAndCol(cell.row, cell.col), 0));
    if (!bubble) return nullptr;
    // The bubble enters the array before it is initialised for its cell, so code reached from
    // InitOnGrid can already find it there.
    board_.SetBubbleArray(cell, bubble);
    // A bubble of a boss level's layout: the boss's turn keeps it.
    if (board_.board_->has(cell)) board_.board_->at(cell).BbossInit = LevelManager::Instance().bBossHuang;
    bubble->InitOnGrid(cell);
    bubble->InitEffects();
    // Only the picture is switched off in a row that is not shown; the bubble itself stays active
    // and in the array.
    if (engine::Node* r = bubble->render()) r->setActive(board_.rowShown(cell.row));
    return bubble;
}

BubbleObj* BoardSetUp::spawnFly(const BubbleObjData& fly) {
    const BUBBLEDATA& d = fly.mBubbleData;
    // The cell comes from level data, so it is checked before its marker is looked up and
    // dereferenced.
    if (!board_.IsValidPos(d.row, d.col)) return nullptr;
    BubbleObj* bubble = createBallFly(board_.GetSquare(d.row, d.col)->position());
    if (!bubble) return nullptr;
    bubble->InitDataFly(fly);
    board_.BubbleFlyObj = bubble;
    return bubble;
}

BubbleObj* BoardSetUp::createBall(engine::Vec3 vec) {
    // Only x and y of the given place are used; every ball is put at the resting depth.
    return board_.makeBall(board_.BallParent.get(), {vec.x, vec.y, BubbleSpawner::restZ});
}

BubbleObj* BoardSetUp::createBallFly(engine::Vec3 vec) {
    return board_.makeBall(board_.TopBallFlyParent.get(), {vec.x, vec.y, BubbleSpawner::restZ});
}

engine::Routine BoardSetUp::initEnd() {
    // The wait defers the flag to a later frame, so update cannot start the scroll while start is
    // still running.
    co_await engine::wait(0);
    board_.initEnd = true;
}

void BoardSetUp::moveEnd() {
    board_.gameMove = false;
    if (engine::Node* light = board_.Par_emitter_light.get()) light->setActive(true);
}

// Runs as a chain of one-time stages: initEnd allows the scroll, initMoveLevelUp records that it
// was started, and initReady records that play was opened. Each stage sets its flag before acting,
// so it is not repeated on the next frame. Without a MapMoveSpawner the chain waits.
void BoardSetUp::update() {
    MapMoveSpawner* cam = MapMoveSpawner::Instance.get();
    if (board_.initEnd && !board_.initMoveLevelUp && cam) {
        engine::Log::info("调用 MoveLevelUp 1");
        board_.initMoveLevelUp = true;
        cam->MoveLevelUp();
    }
    if (engine::InputSystem::of(board_.engine()).pointerHeld()) {
        if (!board_.initEnd) return;
        // Holding the pointer hurries the scroll only between its start and its end.
        if (board_.initMoveLevelUp && cam && !cam->isMoveEnd) cam->quickMove();
    }
    if (board_.initEnd && board_.initMoveLevelUp && !board_.initReady && cam && cam->isMoveEnd && board_.levelLoaded_) {
        board_.initReady = true;
        ReadyGoUIPanel::Open();
        board_.initReadyBubble(false, false);
        moveEnd();
        RemoveController* resolver = RemoveController::Instance.get();
        // On a fly level the resolver advances the queue at once, after initReadyBubble has run,
        // provided it allows a move.
        if (LevelManager::Instance().bflylevel && resolver && resolver->bMoveNextBubble) {
            RemoveController::bwhileturestart = true;
            if (GameUI* ui = GameUI::action.get())
                if (engine::Node* bg = ui->FlyBg.get()) bg->setActive(true);
            resolver->MoveNextBubble();
        }
        BubbleSpawner::IsWait = true;
    }
}
