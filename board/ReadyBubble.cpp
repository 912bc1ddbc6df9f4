/*
 * Takes a shot from the finger's release to its place on the grid. update runs the gates, sets
 * direction from the touch and, through fireTest, calls fire, which sets move and has
 * CheckCollisionRowAndCol store the hit and landing cells and start MovePos. Once MovePos sets
 * canMove, fixedUpdate advances the flight until isMoveEnd is set, and a later update hands the
 * bubble to disposeBubble. That method resolves a sword at once, sets another bubble on its
 * landing cell and normally asks the spawner for the next one. The three flags must change in that
 * order, since each stage waits for the one before.
 */
#include "board/ReadyBubble.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "board/BoardTouch.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/ChangeController.h"
#include "board/FindPath.h"
#include "board/MapMoveSpawner.h"
#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "level/PauseUI.h"
#include "core/sound/SoundController.h"
#include "presentation/panels/UI.h"

namespace {

using engine::Vec2;
using engine::Vec3;

void playSound(const char* key) {
    if (SoundController* sound = SoundController::action.get()) sound->playNow(key, false, 300);
}

// The stop refinement walks a hundredth of the direction at a time; a line that
// never comes near enough (it cannot, on a board the prediction has read) stops
// after this many.
constexpr int maxRefineSteps = 100000;

}  // namespace

BubbleObj* ReadyBubble::bubble() const { return node().getComponent<BubbleObj>(); }

BubbleSpawner* ReadyBubble::spawner() const { return BubbleSpawner::Instance.get(); }

void ReadyBubble::start() {
    isMoveEnd = canMove = false;
    // Sets the pace of the "movepos" marker in fire; the flight itself takes its pace from
    // flightDivisor.
    m_speed = 20;
    starpos1 = starpos = endpos = {-1, -1};
    moveto = {-1, -1, 0};
    bjljian = true;
}

bool ReadyBubble::panelsAllow() const {
    const UI& panels = UI::Instance();
    return panels.GetPanelCount() == 0 || panels.GetTopPanelType() == UIPanelType::GuideMinPanel;
}

// The gates hold back the hand-over at the end as well as the aim, but fixedUpdate does not
// consult them: a bubble can arrive while a panel is open and then waits at its stop until a frame
// gets through.
void ReadyBubble::update(float /*dt*/) {
    if (!panelsAllow()) return;
    if (FindPath::bpath2 || FindPath::bpath) return;
    if (PauseUI* pause = PauseUI::action.get(); pause && pause->bPause) return;
    const engine::InputSystem& input = engine::InputSystem::of(engine());
    const bool released = input.pointerReleasedThisFrame();
    const Vec2 touch = input.pointerPosition();
    if (released && !move) recomputeDirection(touch);
    if (!panelsAllow()) return;
    GameUI* ui = GameUI::action.get();
    PassLevel* flow = PassLevel::action.get();
    if ((ui && ui->CheckOpenUI()) || !flow || !flow->bGameStart) return;
    if (ui && ui->bUseSkill) return;
    BubbleSpawner* sp = spawner();
    RemoveController* resolver = RemoveController::Instance.get();
    if ((sp && sp->gameMove) || (resolver && resolver->bBoss3Change)) return;
    MapMoveSpawner* cam = MapMoveSpawner::Instance.get();
    if (input.pointerHeld()) {
        recomputeDirection(touch);
        if (cam && cam->isQuick) isQuick = true;
    }

    // The early returns in this block end the frame before the hand-over check, which loses
    // nothing because move is still false here.
    if (!stopBall && LevelManager::Instance().CheckBubble() && released && !move) {
        if (sp && sp->RemoveParent && sp->RemoveParent->childCount() > 0) return;
        if (sp && sp->isReadyMove) return;
        if (cam && !cam->isMoveEnd) return;
        if (isQuick) {
            isQuick = false;
            if (cam) cam->isQuick = false;
        }
        // Tested before the fire test, so a release on the swap control changes the queue and
        // never also fires.
        if (engine::Node* hit = TouchChecker(touch); hit && hit->getComponent<ChangeController>()) {
            if (sp) sp->ChangeBubble();
            return;
        }
        if (GameGuide* guide = GameGuide::Instance.get(); guide && !guide->isCanShoot) return;
        moveObj = engine().find("movepos");
        if (engine::Node* marker = moveObj.get()) marker->setPosition(node().position());
        recomputeDirection(touch);
        fireTest(touch);
    }

    if (move && checkCollision()) disposeBubble();
}

void ReadyBubble::recomputeDirection(Vec2 touch) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const Vec3 pos = node().position();
    const Vec2 projected = cam->worldToScreenPoint(pos, BoardTouch::ScreenSize(engine()));
    // The projection carries its depth, so a touch within a few pixels of the
    // bubble gives a short direction that rarely passes the fire test.
    const Vec3 d{touch.x - projected.x, touch.y - projected.y, -(pos.z - cam->node().position().z)};
    // The depth counts in the length although z is dropped afterwards, so direction can be shorter
    // than 1. With a depth of 10, an offset of (30, 40) gives about (0.59, 0.78), but (3, 4) gives
    // only (0.27, 0.36). A short direction that still fires also flies more slowly, because
    // flightStep scales it.
    const float length = d.length();
    direction = length > 1e-5f ? Vec3{d.x / length, d.y / length, 0} : Vec3{};
}

// Measures the angle at the screen's origin between the two points, not the angle of the aim.
// Leaving the depth out, a release at (300, 400) and a bubble at (400, 300) give 240000 / 250000 =
// 0.96, about 16 degrees.
float ReadyBubble::releaseAngle(Vec2 release) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return 0;
    const Vec3 pos = node().position();
    const Vec2 projected = cam->worldToScreenPoint(pos, BoardTouch::ScreenSize(engine()));
    const Vec3 a{release.x, release.y, 0};
    const Vec3 b{projected.x, projected.y, -(pos.z - cam->node().position().z)};
    const float lengths = a.length() * b.length();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float c = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / lengths, -1.0f, 1.0f);
    return std::acos(c) * 180.0f / std::numbers::pi_v<float>;
}

void ReadyBubble::fireTest(Vec2 release) {
    const float height = BoardTouch::ScreenSize(engine()).y;
    // Relies on direction having been computed for this same release. On a screen 1000 high a
    // release at y 960 gives 0.96 and does not fire; the height test comes first to avoid dividing
    // by zero.
    if (LandingPredictor::Fires(direction.xy()) && height > 0 && release.y / height <= topBand) fire(release);
}

void ReadyBubble::fire(Vec2 release) {
    BubbleObj* self = bubble();
    BubbleSpawner* sp = spawner();
    // Leaves before move is set, so a bubble that cannot be fired stays ready.
    if (!self || !sp) return;
    node().setLayer(BubbleSpawner::firedLayer);
    move = true;
    if (engine::Node* marker = moveObj.get())
        marker->setPosition(marker->position() + direction * (engine().deltaTime() * m_speed));
    // Never drops below the 0 it starts at; elfTargetKey counts its window of rows up from here.
    mrow = std::max(mrow, sp->board().lowestRow());
    CheckCollisionRowAndCol();

    const int attributes = self->attributes();
    if (attributes == BubbleAttr::Sword) {
        playSound("skill_super_3");
        self->addfx_mofajian_remove(releaseAngle(release));
        self->DelG_fx_mofa_light();
    } else if (attributes == BubbleAttr::Elf) {
        self->DelG_fx_mofa_light();
    }

    // The first two bubbles of an ice stack are free; the third costs.
    const BubbleObjData& d = self->state();
    // An ice bubble with three or more elements does not count as part of a stack and costs a shot
    // whatever the count is. disposeBubble uses the same limit of two elements.
    const bool freeIce = d.skillbing && d.elementCount() <= 2 && sp->board().skillBingCount != 3;
    if (!freeIce) LevelManager::Instance().CutBubble();
    if (PassLevel* flow = PassLevel::action.get()) flow->BubbleFire();
    if (GameGuide* guide = GameGuide::Instance.get()) guide->shootBubble();
    playSound("b_shoot");
}

// Keeps two cells apart: _row and _col tell flightStep where to stop, row and col tell
// disposeBubble where to set the bubble. A sword gets no landing cell, since it is removed on
// arrival, and a prediction without a landing leaves row and col as they were. direction must be
// final before this runs.
void ReadyBubble::CheckCollisionRowAndCol() {
    BubbleSpawner* sp = spawner();
    BubbleObj* self = bubble();
    if (!sp || !self) return;
    const Vec3 pos = node().position();
    endpos = sp->WorldToBoard(pos);
    const bool sword = self->attributes() == BubbleAttr::Sword || self->state().skilljiang;
    LandingPredictor::Predict(sp->board(), sp->WorldToBoard(pos), direction.xy(), sword, prediction_);
    if (prediction_.end == LandingPrediction::End::Hit) {
        _row = prediction_.hit.row;
        _col = prediction_.hit.col;
    } else {
        _row = _col = -1;
    }
    if (!sword && prediction_.landing.row >= 0) {
        row = prediction_.landing.row;
        col = prediction_.landing.col;
    }
    startRoutine(MovePos());
}

engine::Routine ReadyBubble::MovePos() {
    BubbleSpawner* sp = spawner();
    const Vec2 start = sp ? sp->WorldToBoard(node().position()) : node().position().xy();
    nowPos = oldPos = {start.x, start.y, 0};
    endpos = start;
    // The flight follows this copy because update goes on changing direction while a finger is
    // held, even after the shot.
    targetDirection = direction;
    co_await engine::wait(0.01);
    isMoveEnd = false;
    canMove = true;
}

void ReadyBubble::fixedUpdate(float /*dt*/) {
    if (isMoveEnd) {
        bjljian = true;
        return;
    }
    if (canMove) flightStep();
}

// nowPos runs along the straight, unfolded line, and MoveToPos turns it into the point on the
// board. A step is at most 0.4 long, (0.24, 0.32) for a direction of (0.6, 0.8), which is less
// than arrivalDistance, so a line through the hit centre cannot jump over it.
void ReadyBubble::flightStep() {
    BubbleSpawner* sp = spawner();
    if (!sp) return;
    ++flightSteps_;
    oldPos = nowPos;
    nowPos = nowPos + targetDirection * (1.0f / flightDivisor);
    const Vec3 f = sp->MoveToPos(nowPos);
    starpos = endpos;
    endpos = f.xy();
    // Without a hit cell the flight ends once it is above the centre of row 0; the node then keeps
    // the position of the step before.
    if (_row == -1) {
        if (f.y > BoardGrid::RowCentreY(0)) isMoveEnd = true;
        else node().setPosition(sp->BoardToWorld(f.xy(), 0));
    } else {
        const Vec2 c = BoardGrid::GetPosByRowAndCol(_row, _col);
        if (engine::distance(c, f.xy()) <= arrivalDistance) {
            Vec3 v = f;
            // The step may have gone well inside the arrival circle, so the last stretch is walked
            // again from oldPos in hundredths, about 40 of them for a whole step, to stop at the
            // circle's edge. oldPos is left at that stop, and disposeBubble works out the impact
            // point from it.
            for (int i = 0; i < maxRefineSteps; ++i) {
                oldPos = oldPos + targetDirection * 0.01f;
                v = sp->MoveToPos(oldPos);
                if (engine::distance(c, v.xy()) <= arrivalDistance) break;
            }
            isMoveEnd = true;
            node().setPosition(sp->BoardToWorld(v.xy(), 0));
        } else {
            node().setPosition(sp->BoardToWorld(f.xy(), BubbleSpawner::frontZ));
        }
    }
    // Runs on the arriving step too, with the step's own point and not the refined stop.
    flightContacts(f.xy());
    // Asking isMoveEnd first keeps a flight that arrives exactly on the last allowed step from
    // being logged as an error.
    if (!isMoveEnd && flightSteps_ >= maxFlightSteps) {
        engine::Log::error("ReadyBubble: the shot has not arrived after ", flightSteps_,
                           " steps; it is put down at its landing cell");
        isMoveEnd = true;
    }
}

void ReadyBubble::flightContacts(Vec2 f) {
    BubbleSpawner* sp = spawner();
    engine::Node* grid = sp ? sp->BallParent.get() : nullptr;
    BubbleObj* self = bubble();
    if (!grid || !self) return;
    const bool sword = self->attributes() == BubbleAttr::Sword || self->state().skilljiang;
    const Vec2 fw = sp->BoardToWorld(f, 0).xy();
    // By child index: a bubble taken away leaves the grid container at once, so
    // the child after it moves into its place and waits for the next step.
    for (std::size_t i = 0; i < grid->childCount(); ++i) {
        engine::Node* child = grid->child(i);
        if (engine::distance(child->position().xy(), fw) > arrivalDistance) continue;
        BubbleObj* other = child->getComponent<BubbleObj>();
        if (!other || other == self || !other->onGrid()) continue;
        if (sword) {
            if (other->key() == BubbleKeys::Boss) {
                const bool hurts = bjljian;
                // Cleared at the first touch, so the later steps of the same pass still reach the
                // boss but with hurts false.
                bjljian = false;
                other->RemoveBubble(false, 0, hurts, true);
                continue;
            }
            const int combo = sp->board().Combo;
            // A combo of 7 gives 1.5 and 375 points, a combo of 12 gives 2 and 500.
            const float k = combo >= 10 ? 2.0f : (combo >= 5 ? 1.5f : 1.0f);
            BubbleObjData& d = other->state();
            d.isAddScore = true;
            other->AddScore(static_cast<int>(250.0f * k));
            d.isAddScore = false;
            d.isRemoveByJian = true;
            other->RemoveBubble(false, 0, false, true);
        } else if (other->attributes() == BubbleAttr::PassThrough) {
            other->RemoveBubble(false, 0, false, true);
        }
    }
}

// Looks for a plain colour in three places, each tried only if the one before gave none: the hit
// cell, the neighbours of the landing cell, then the lowest rows of the grid. Without a hit cell
// it first takes the cell of a near bubble and stores it in _row and _col. The result is empty
// when no plain colour is found.
std::string ReadyBubble::elfTargetKey() {
    BubbleSpawner* sp = spawner();
    BubbleObj* self = bubble();
    engine::Node* grid = sp ? sp->BallParent.get() : nullptr;
    if (!grid || !self) return {};
    const BubbleBoard& board = sp->board();
    const Vec2 here = node().position().xy();
    if (_row == -1 || _col == -1) {
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < grid->childCount(); ++i) {
            BubbleObj* other = grid->child(i)->getComponent<BubbleObj>();
            if (!other || other == self) continue;
            const float d = engine::distance(other->node().position().xy(), here);
            if (d < best) {
                best = d;
                if (other->mBubbleData().row != -1) {
                    _row = other->mBubbleData().row;
                    _col = other->mBubbleData().col;
                }
            }
        }
    }
    std::string key;
    int type = 0;
    if (board.has(_row, _col)) {
        key = board.at({_row, _col}).mBubbleData.key;
        type = board.kindAt({_row, _col}).type;
    }
    if (!key.empty() && type <= BubbleType::LastColour) return key;
    key.clear();
    // There is no early exit, so the last plain neighbour in GetAround's order decides.
    for (const Cell& n : BoardGrid::GetAround(row, col)) {
        if (board.has(n) && board.kindAt(n).type <= BubbleType::LastColour) key = board.at(n).mBubbleData.key;
    }
    if (!key.empty()) return key;
    for (std::size_t i = 0; i < grid->childCount(); ++i) {
        BubbleObj* other = grid->child(i)->getComponent<BubbleObj>();
        if (!other || other == self || !other->onGrid()) continue;
        const BubbleKind* k = other->kind();
        // With mrow at 20 this accepts rows from 10 down, the eleven lowest. As above, the last
        // match wins.
        if (other->mBubbleData().row > mrow - 11 && k && k->type <= BubbleType::LastColour) key = other->key();
    }
    return key;
}

bool ReadyBubble::disposeBubble() {
    engine::Log::info("Function : disposeBubble");
    BubbleSpawner* sp = spawner();
    BubbleObj* self = bubble();
    if (!sp || !self) return true;
    // From here the shot is itself a child of the grid, which is why the searches in elfTargetKey
    // have to skip self.
    if (engine::Node* grid = sp->BallParent.get()) node().setParent(grid);
    RemoveController* resolver = RemoveController::Instance.get();

    if (self->attributes() == BubbleAttr::Sword || self->state().skilljiang) {
        setEnabled(false);
        if (resolver) resolver->CheckRemove(self, "");
        self->RemoveBubble(false, 0, false, true);
        sp->createReadyBubble();
        return true;
    }

    // Chosen before the landing cell can be replaced further down, so the neighbours looked at are
    // those of the predicted cell.
    const std::string key = self->attributes() == BubbleAttr::Elf ? elfTargetKey() : std::string();
    oldPos = oldPos + direction * (1.0f / 3.0f);
    const Vec3 impact = sp->BoardToWorld(sp->MoveToPos(oldPos).xy(), oldPos.z);
    // move and isMoveEnd both stay true, so switching the component off is what keeps update from
    // handing the same bubble over again.
    setEnabled(false);

    // The landing cell may still hold a "G" bubble or a pass-through one the
    // flight did not pop: it goes, so that the shot never lands on another bubble.
    Cell landing{row, col};
    BubbleBoard& board = sp->board();
    // The condition itself does the removal, so the branch is entered only if the cell is still
    // held afterwards.
    if (BoardGrid::IsValidPos(landing.row, landing.col) && board.has(landing) && !sp->RemoveBubble(landing)) {
        engine::Log::warning("ReadyBubble: the landing cell (", landing.row, ", ", landing.col,
                             ") is held; the shot takes the nearest free cell");
        landing = {};
        float best = std::numeric_limits<float>::max();
        const Vec2 centre = BoardGrid::GetPosByRowAndCol(row, col);
        for (int i = 0; i < BoardGrid::cellCount; ++i) {
            const Cell c = BoardGrid::CellOf(i);
            if (!BoardGrid::IsValidPos(c.row, c.col) || board.has(c)) continue;
            const float dd = engine::distance(centre, BoardGrid::Centre(i));
            // The strict comparison lets the lower cell index win between equally near cells.
            if (dd < best) {
                best = dd;
                landing = c;
            }
        }
        row = landing.row;
        col = landing.col;
    }
    if (!self->SetBubble(landing.row, landing.col)) {
        engine::Log::error("ReadyBubble: the board has no free cell for the shot; it is taken away");
        self->RemoveBubble(false, 0, false, false);
        // The shot is lost, but the next bubble is still asked for so that play can go on.
        sp->createReadyBubble();
        return true;
    }
    BUBBLEDATA record = self->mBubbleData();
    sp->startRoutine(sp->HitAnim(self, record, impact, key));

    const BubbleObjData& d = self->state();
    const int stack = board.skillBingCount;
    // A stacked ice bubble has already been made the next shot by the resolution.
    const bool stacked = d.skillbing && d.elementCount() <= 2 && stack >= 1 && stack <= 3;
    if (!stacked) sp->createReadyBubble();
    return true;
}

engine::Node* ReadyBubble::TouchChecker(Vec2 screen) const { return Util::TouchChecker(screen); }
