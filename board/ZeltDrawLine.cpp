/*
 * Draws two kinds of aim guide while a finger is held and takes them away on release. ZeltDrawLine
 * restarts one beam segment at the ready bubble on a throttled update and logs the collider found
 * under the finger. DottedAimLine passes throttled updates to tick, which fills gameobj with
 * candidate bubbles, works out the direction and lets placeDots walk that direction until a bubble
 * or the side limit stops it. The candidate list outlives a tick: it is rebuilt after a release or
 * a change of the front bubble's colour. Both need BubbleSpawner to be ready and the map not to be
 * moving.
 */
#include "board/ZeltDrawLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/rules/BoardGeometry.h"
#include "board/BoardTouch.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/FindPath.h"
#include "board/MapMoveSpawner.h"
#include "board/ZeltJiGuangManager.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "level/PassLevel.h"
#include "presentation/panels/UI.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Rows above the lowest occupied one that the candidate scan reaches.
constexpr int scanRowsAbove = 13;
constexpr int bubbleLayer = 8;
constexpr int wallLayer = 21;

bool panelsAllow() {
    const UI& panels = UI::Instance();
    return panels.GetPanelCount() == 0 || panels.GetTopPanelType() == UIPanelType::GuideMinPanel;
}

}  // namespace

// ---- ZeltDrawLine

void ZeltDrawLine::HidePoints() {
    if (JiGuangSegment* s = line.get()) s->node().setActive(false);
    if (engine::Node* tip = tipPoint.get()) tip->setActive(false);
}

void ZeltDrawLine::RotateToMouseDirection(engine::Node* /*obj*/, Vec3 /*destination*/) {
    // Both parameters are ignored; the angle comes from the direction field, which must be set
    // first. An aim of (1, 0) gives 0 degrees and (0, 1) gives 90.
    rotation = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
}

void ZeltDrawLine::update(float /*dt*/) {
    if (Util::GetNowOpenUI() || FindPath::bpath2 || FindPath::bpath || !LevelManager::Instance().CheckBubble() ||
        !panelsAllow())
        return;
    const engine::InputSystem& input = engine::InputSystem::of(engine());
    // Release is handled before the held check because that check would otherwise return first and
    // leave the beam showing.
    if (input.pointerReleasedThisFrame()) {
        if (JiGuangSegment* s = line.get()) s->DisablePrepare();
        HidePoints();
    }
    if (!input.pointerHeld()) return;
    const float now = static_cast<float>(engine().time());
    // Throttle by elapsed time: with frames 4 ms apart, 4 and 8 ms are rejected and 12 ms passes.
    // The time is stored before the readiness checks, so a tick they reject still uses up its
    // slot.
    if (now - time <= tickSeconds) return;
    time = now;
    BubbleSpawner* sp = BubbleSpawner::Instance.get();
    MapMoveSpawner* cam = MapMoveSpawner::Instance.get();
    if ((cam && !cam->isMoveEnd) || !sp || !sp->initReady) return;
    if (BubbleObj* front = sp->ready_1.get()) {
        const Vec2 touch = input.pointerPosition();
        mousePos = {touch.x, touch.y, 0};
        const Vec3 from = readyBubbleParent ? readyBubbleParent->position() : front->node().position();
        if (engine::Camera* main = engine::Camera::main()) {
            const Vec2 s = main->worldToScreenPoint(from, BoardTouch::ScreenSize(engine()));
            b = {s.x, s.y, 0};
        }
        direction = AimDots::Direction(engine(), nullptr, touch, from);
        if (JiGuangSegment* s = line.get()) {
            // The node has to be in place before Shoot, which copies the node's position into the
            // line's first point.
            s->node().setActive(true);
            s->node().setParent(&node());
            s->node().setPosition(from);
            s->Shoot();
        }
        const BubbleKind* k = front->kind();
        colorindex = k ? k->type : 0;
    }
    if (engine::Camera* c = Cam.get()) {
        // The camera looks along z, so its ray through the finger meets the
        // board at the finger's own world point.
        const Vec3 o = c->screenToWorldPoint({mousePos.x, mousePos.y}, BoardTouch::ScreenSize(engine()));
        RayMouseOrigin = o;
        RayMouseDirection = {0, 0, 1};
        engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine());
        const std::uint32_t mask = engine::PhysicsWorld::maskOf({bubbleLayer, wallLayer});
        engine::Node* hit = nullptr;
        const Vec2 along = RayMouseDirection.xy();
        // A ray along z has no extent in the board plane: (0, 0, 1) flattens to (0, 0), which
        // gives a cast no direction. Such a ray is answered by a point test at its origin instead.
        if (along.length() > 1e-6f) {
            if (engine::RayHit h = physics.raycast(o.xy(), along, rayLength, mask)) hit = h.node;
        } else if (engine::Collider* under = physics.overlapPoint(o.xy(), mask)) {
            hit = &under->node();
        }
        // The hit is reported in the log and nothing more; it does not bend or shorten the beam.
        if (hit) engine::Log::info("hit collider name:", hit->name());
        RotateToMouseDirection(&node(), mousePos);
    }
}

// ---- DrawLine1, DrawLine2

void DottedAimLine::start() {
    if (!readyBubbleParent) readyBubbleParent = engine().find("ready1");
    gameobj.clear();
    // The dots must be generated before they are hidden, since both calls work on the same
    // pointers array.
    GeneratePoints();
    HidePoints();
    index = 0;
}

void DottedAimLine::GeneratePoints() { AimDots::Generate(engine(), node(), pointer, pointers); }

void DottedAimLine::HidePoints() { AimDots::Hide(pointers); }

engine::Node* DottedAimLine::TouchChecker(Vec2 screen) const { return Util::TouchChecker(screen); }

void DottedAimLine::update(float /*dt*/) {
    if (Util::GetNowOpenUI() || !LevelManager::Instance().CheckBubble() || DataManager::Instance().bUiIsOpen) return;
    const engine::InputSystem& input = engine::InputSystem::of(engine());
    if (input.pointerHeld()) {
        const float now = static_cast<float>(engine().time());
        if (now - time > tickSeconds) {
            time = now;
            tick(input.pointerPosition());
        }
    }
    // Checked after the tick, so a frame that reports both held and released still ends with the
    // dots hidden. Emptying gameobj makes the next press scan the board afresh.
    if (input.pointerReleasedThisFrame()) {
        HidePoints();
        gameobj.clear();
        cancel();
    }
}

void DottedAimLine::cancel() { AimDots::Cancel(isReadyAnim, isDownAnim); }

// Scans from the highest row index towards 0 and gives up once a row lies more than scanRowsAbove
// below lowrow. With lowrow 20, row 7 is still read and row 6 returns false; with lowrow 13 or
// less the scan reaches row 0 and returns true. Bubbles gathered before giving up stay in gameobj,
// so the next tick finds it filled and goes on to draw.
bool DottedAimLine::collect(BubbleSpawner& sp) {
    MapMoveSpawner* cam = MapMoveSpawner::Instance.get();
    const int lowrow = cam ? cam->lowrow : 0;
    // Odd rows hold one cell fewer than even ones, hence the row % 2 in the column bound.
    for (int row = BubbleSpawner::rows - 1; row >= 0; --row)
        for (int col = 0; col < BubbleSpawner::cols - row % 2; ++col) {
            if (row < lowrow - scanRowsAbove) return false;
            BubbleObj* bubble = sp.BubbleArray(row, col);
            if (bubble && !bubble->state().isFall) gameobj.push_back(bubble);
        }
    return true;
}

void DottedAimLine::tick(Vec2 touch) {
    BubbleSpawner* sp = BubbleSpawner::Instance.get();
    MapMoveSpawner* cam = MapMoveSpawner::Instance.get();
    if (!sp || (sp->RemoveParent && sp->RemoveParent->childCount() > 0)) return;
    if ((cam && !cam->isMoveEnd) || !sp->initReady) return;
    BubbleObj* front = sp->ready_1.get();
    if (front) {
        const BubbleKind* k = front->kind();
        const int t = k ? k->type : 0;
        // A new front colour also empties the candidates, which forces the rescan just below.
        if (t != colorindex) {
            colorindex = t;
            AimDots::Colour(pointers, t);
            gameobj.clear();
        }
        if (gameobj.empty() && !collect(*sp)) return;
    }
    const Vec3 from = readyBubbleParent ? readyBubbleParent->position() : node().position();
    // The offset is added in screen pixels before both the direction and the validity test, so the
    // two judge the same point.
    const Vec2 aimed{touch.x + touchOffsetX_, touch.y};
    direction = AimDots::Direction(engine(), nullptr, aimed, from);
    if (!AimDots::Valid(engine(), direction, aimed)) {
        HidePoints();
        cancel();
        return;
    }
    AimDots::Ready(isReadyAnim, isDownAnim);
    placeDots(*sp);
    // placeDots shifts the dots by index / 100 of the direction, so the shift runs from 0 to 0.49
    // and wraps just short of the 0.5 spacing. Each dot then stands where its neighbour was about
    // to arrive, and the creep looks continuous.
    index = (index + 1) % creepPhases;
}

void DottedAimLine::placeDots(BubbleSpawner& sp) {
    const float fold = BoardGeometry::wallX - sp.board().offsetStep;
    Vec2 p = sp.WorldToBoard(readyBubbleParent ? readyBubbleParent->position() : node().position());
    const Vec2 step = direction.xy() * pointSpacing;
    for (int i = 0; i < pointCount; ++i) {
        p = p + step;
        // p runs on in a straight line past the walls; q is the same point after MoveToPos, and it
        // is q that is compared with the bubbles.
        const Vec2 q = sp.MoveToPos({p.x, p.y, 0}).xy();
        bool hit = false;
        for (const auto& w : gameobj) {
            BubbleObj* c = w.get();
            // The list may be many ticks old, so a handle can be dead or its bubble off the grid
            // by now; both are skipped, as are bubbles the aim passes through.
            if (!c || !c->onGrid() || c->attributes() == BubbleAttr::PassThrough) continue;
            const Vec2 centre = BoardGrid::GetPosByRowAndCol(c->cell().row, c->cell().col);
            if (engine::distance(centre, q) < hitRadius) {
                hit = true;
                break;
            }
        }
        // The overrun is measured on the straight point p: with a fold at 3, the dots would end
        // once p.x exceeds 3.6 or drops below -3.6.
        if (!sp.useyanchangxian && ((p.x > fold && p.x > fold + foldMargin) || (p.x < -fold && p.x < -fold - foldMargin)))
            hit = true;
        if (hit) {
            // Starts one dot early, because the dot before the hit creeps almost a full spacing
            // towards it. A hit at i = 7 switches off dots 6 and up; the max keeps a hit at i = 0
            // from indexing -1.
            for (int j = std::max(i - 1, 0); j < pointCount; ++j)
                if (engine::Node* dot = pointers[static_cast<std::size_t>(j)].get())
                    if (auto* r = dot->getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
            return;
        }
        engine::Node* dot = pointers[static_cast<std::size_t>(i)].get();
        if (!dot) continue;
        // The creep moves the drawn dot but not the tested point, so the place where the line
        // stops does not flicker with index.
        const Vec2 crept = p + direction.xy() * (static_cast<float>(index) / 100.0f);
        dot->setPosition(sp.BoardToWorld(sp.MoveToPos({crept.x, crept.y, 0}).xy(), BubbleSpawner::frontZ));
        if (auto* r = dot->getComponent<engine::SpriteRenderer>()) r->setEnabled(true);
    }
}
