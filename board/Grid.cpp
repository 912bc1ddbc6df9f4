/*
 * Stores a found path as world points and flies the level's character along it, from take-off to
 * landing. updatePath fills the static path, UnityMoveFly asks for the take-off, FlyGrid starts
 * the tweens and ResUpdate settles the result. Two flags in FindPath carry the state between them:
 * bpath is set once a path is stored, and bpath2 from the request until the landing. The flight's
 * failure branches have to clear them too, or the next flight would be refused.
 */
#include "board/Grid.h"

#include <cmath>
#include <numbers>
#include <string>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/FindPath.h"
#include "board/MapMoveSpawner.h"
#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"

namespace {

BubbleObj* character() {
    BubbleSpawner* s = BubbleSpawner::Instance.get();
    return s ? s->BubbleFlyObj.get() : nullptr;
}

void followCamera(const char* why) {
    engine::Log::info(why);
    if (MapMoveSpawner* cam = MapMoveSpawner::Instance.get()) cam->MoveLevelUp();
}

}  // namespace

// The path is static and outlives the scene, so a new grid clears what the last level left behind.
void Grid::awake() {
    action = this;
    Tx = Ty = -1;
    TCount = 0;
    Twaypoints.clear();
}

bool Grid::IEUpdate() {
    BubbleSpawner* s = BubbleSpawner::Instance.get();
    if (!s) return true;
    return grid.IEUpdate(GridNodes::OccupancyOf(s->board()));
}

// The two uses share one return value: with btest it answers whether there is a path and changes
// nothing, and otherwise it stores the path and still returns false, so the result does not tell
// whether storing worked.
bool Grid::updatePath(const std::vector<Cell>& path, bool btest) {
    if (btest) return !path.empty();
    if (path.empty()) return false;
    BubbleSpawner* s = BubbleSpawner::Instance.get();
    GameUI* ui = GameUI::action.get();
    float q = 0;
    if (engine::Node* anchor = ui ? ui->QiuPos.get() : nullptr) q = anchor->localPosition().y;
    if (DataManager::Instance().bLiuhai) q -= notchOffset;
    Twaypoints.clear();
    for (const Cell& c : path) {
        engine::Node* marker = s ? s->BubbleFlyArray(c.row, c.col) : nullptr;
        const engine::Vec3 local = marker ? marker->localPosition() : engine::Vec3{};
        Twaypoints.push_back({local.x, local.y + q, local.z});
    }
    Tx = path.back().row;
    Ty = path.back().col;
    TCount = static_cast<int>(path.size());
    FindPath::bpath = true;
    return false;
}

void Grid::UnityMoveFly() {
    // A second request during a flight is dropped; otherwise the take-off would start again over
    // the running tweens.
    if (FindPath::bpath2) return;
    FindPath::bpath2 = true;
    if (BubbleObj* c = character()) {
        c->FlyReady();
    } else {
        engine::Log::error("Grid: a flight was asked for without a flying character");
        FindPath::bpath2 = false;
    }
}

void Grid::FlyGrid() {
    BubbleObj* c = character();
    // The figure is taken from the character once and kept in a weak reference, so it is looked up
    // again only after it has gone.
    if (!obj && c) obj = c->fx_flyobj_;
    engine::Node* figure = obj.get();
    if (!figure || Twaypoints.empty()) {
        // Nothing can fly: the character stays and the board is free again.
        engine::Log::error("Grid: the flight has no figure or no path; it ends where it is");
        FindPath::bpath2 = false;
        FindPath::bpath = false;
        return;
    }
    if (!objS) {
        engine::Node* twin =
            engine::TemplateLibrary::of(engine()).instantiate(BubbleObj::fx_flyobj, figure->parent());
        if (twin) {
            // The twin starts at the figure's own place and is inactive, so it is not seen; only
            // its position is used, as the point to face.
            twin->setPosition(figure->position());
            twin->setLocalRotation(figure->localRotation());
            twin->setActive(false);
            objS = twin;
        }
    }
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    const float count = static_cast<float>(TCount);
    // The twin gains 0.0001 s per point: over ten points it needs 1.099 s against the figure's 1.1
    // s. That small lead is enough to give lateUpdate a direction.
    if (engine::Node* twin = objS.get())
        tweens.path(twin, Twaypoints, count * aheadSecondsPerPoint).setEase(engine::Ease::Linear);
    // The tween can outlive this component, so the landing is reached through a weak reference and
    // skipped if the grid has gone.
    const engine::Weak<Grid> self(this);
    tweens.path(figure, Twaypoints, count * secondsPerPoint)
        .setEase(engine::Ease::Linear)
        .onComplete([self] {
            if (Grid* g = self.get()) g->ResUpdate();
        });
    if (Tx == 0) PassLevel::bWin = true;
    startRoutine(IEupMove());
}

// The time in the log is only reported; the wait is a fixed half second whatever the path's
// length. The target cell is then given to the camera before the landing does so again.
engine::Routine Grid::IEupMove() {
    engine::Log::info("IEupMove ftime=", static_cast<float>(TCount) * aheadSecondsPerPoint);
    co_await engine::wait(0.5);
    if (MapMoveSpawner* cam = MapMoveSpawner::Instance.get()) {
        cam->BubbleFlyObjrow = Tx;
        cam->BubbleFlyObjcol = Ty;
    }
    followCamera("调用 MoveLevelUp 5");
}

void Grid::lateUpdate(float /*dt*/) {
    engine::Node* figure = obj.get();
    if (!figure) return;
    engine::Node* twin = objS.get();
    if (FindPath::bpath2 && twin) {
        const engine::Vec3 d = twin->position() - figure->position();
        // Up is angle zero and turning left is positive. A twin straight to the right, d = (1, 0),
        // gives atan2(-1, 0), or -90 degrees. The parent's rotation comes off because the angle is
        // set as a local one, and the length test avoids dividing by zero when the two coincide.
        const float len = std::hypot(d.x, d.y);
        // The figure's up axis points at its twin.
        if (len > 1e-6f)
            figure->setLocalRotation(std::atan2(-d.x / len, d.y / len) * 180.0f / std::numbers::pi_v<float> -
                                     (figure->parent() ? figure->parent()->rotation() : 0.0f));
        followCamera("调用 MoveLevelUp 2");
    } else if (!FindPath::bpath2) {
        figure->setLocalRotation(0);
    }
}

// The character's cell is updated before the camera is asked to move, because MoveLevelUp reads
// the row and column set here to choose its line.
void Grid::ResUpdate() {
    if (BubbleObj* c = character()) {
        c->BubbleFlyAnimationFlyStop();
        BUBBLEDATA& d = c->state().mBubbleData;
        d.row = Tx;
        d.col = Ty;
    }
    if (MapMoveSpawner* cam = MapMoveSpawner::Instance.get()) {
        cam->BubbleFlyObjrow = Tx;
        cam->BubbleFlyObjcol = Ty;
        cam->MoveLevelUp();
    }
    if (SoundController* sound = SoundController::action.get())
        sound->playNow("vo_elf_save" + std::to_string(engine().random().range(1, 4)), false, 300);
    if (Tx == 0) {
        PassLevel::bWin = true;
        if (PassLevel* flow = PassLevel::action.get()) {
            flow->FlyOver();
            flow->CreateFlyBubbleObj2();
        }
        if (GameUI* ui = GameUI::action.get())
            if (engine::Node* bg = ui->FlyBg.get()) bg->setActive(false);
    }
    // Cleared last, once the landing is complete; lateUpdate then stops steering the figure and
    // turns it upright.
    FindPath::bpath2 = false;
    // After a win the board stays closed to aiming.
    if (!PassLevel::bWin) FindPath::bpath = false;
}
