/*
 * Shows where the ready bubble would land while the finger is held. update refreshes the direction
 * and, at throttled intervals, calls Tick, which checks readiness, recolours on a change of type
 * and hands over to march. march runs the landing prediction, passes the path to the beam manager,
 * moves the landing marker and lets highlight mark the matching group. Release or an invalid aim
 * goes through hideAll and cancel. The direction must be computed before Tick, which reads it from
 * the field.
 */
#include "board/ZeltDrawline2.h"

#include <algorithm>

#include "board/BoardTouch.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/FindPath.h"
#include "board/MapMoveSpawner.h"
#include "board/ZeltJiGuangManager.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "level/PassLevel.h"
#include "presentation/panels/UI.h"

using engine::Vec2;
using engine::Vec3;

void ZeltDrawline2::start() {
    // Handles that were already assigned are kept; the lookups by name fill in missing ones.
    if (!readyBubbleParent) readyBubbleParent = engine().find("ready1");
    if (!tipPoint) tipPoint = node().findChild("tipPoint");
    GeneratePoints();
    HidePoints();
}

void ZeltDrawline2::GeneratePoints() { AimDots::Generate(engine(), node(), pointer, pointers); }

void ZeltDrawline2::HidePoints() {
    AimDots::Hide(pointers);
    if (engine::Node* tip = tipPoint.get()) tip->setActive(false);
}

engine::Node* ZeltDrawline2::TouchChecker(Vec2 screen) const { return Util::TouchChecker(screen); }

// Aiming is refused while a UI is open, while either FindPath flag is set or while CheckBubble
// fails. An open panel blocks it too, unless the top one is GuideMinPanel.
bool ZeltDrawline2::gatesAllow() const {
    if (Util::GetNowOpenUI()) return false;
    if (FindPath::bpath2 || FindPath::bpath) return false;
    if (!LevelManager::Instance().CheckBubble()) return false;
    const UI& panels = UI::Instance();
    return panels.GetPanelCount() == 0 || panels.GetTopPanelType() == UIPanelType::GuideMinPanel;
}

Vec3 ZeltDrawline2::origin() const {
    // The front bubble stands on its holder; aiming from the bubble itself
    // keeps the aim and the shot on one line while the queue settles.
    if (BubbleSpawner* sp = BubbleSpawner::Instance.get())
        if (BubbleObj* front = sp->ready_1.get()) return front->node().position();
    // Fallbacks for when there is no front bubble: the holder first, then this node.
    if (engine::Node* holder = readyBubbleParent.get()) return holder->position();
    return node().position();
}

void ZeltDrawline2::computeDirection(Vec2 touch) { direction = AimDots::Direction(engine(), Cam.get(), touch, origin()); }

void ZeltDrawline2::update(float /*dt*/) {
    if (!gatesAllow()) return;
    const engine::InputSystem& input = engine::InputSystem::of(engine());
    const Vec2 touch = input.pointerPosition();
    computeDirection(touch);
    if (input.pointerHeld()) {
        const float now = static_cast<float>(engine().time());
        if (now - time > tickSeconds) {
            time = now;
            Tick(touch);
        }
    }
    // Comes after the tick so that a release in the same frame wins and nothing just drawn is left
    // showing.
    if (input.pointerReleasedThisFrame()) {
        hideAll();
        cancel();
    }
}

void ZeltDrawline2::Tick(Vec2 touch) {
    BubbleSpawner* sp = BubbleSpawner::Instance.get();
    MapMoveSpawner* cam = MapMoveSpawner::Instance.get();
    if ((cam && !cam->isMoveEnd) || !sp || !sp->initReady) return;
    BubbleObj* front = sp->ready_1.get();
    ZeltJiGuangManager* beam = ZeltJiGuangManager::THIS.get();
    if (front) {
        // Init rebinds each segment's line and effects, and it must come before recolour, which
        // reaches the lines through those bindings.
        if (beam) beam->Init();
        const BubbleKind* k = front->kind();
        const int t = k ? k->type : 0;
        if (t != colorindex) recolour(t);
    }
    // Both the beam and the selection are dropped here, not just the marker, because an earlier
    // valid tick may have left them on screen.
    if (!AimDots::Valid(engine(), direction, touch)) {
        hideAll();
        cancel();
        return;
    }
    AimDots::Ready(isReadyAnim, isDownAnim);
    if (front) march(*sp, *front);
}

void ZeltDrawline2::recolour(int type) {
    // highlight later searches with colorindex, so this value decides which bubbles are marked as
    // well as the tint.
    colorindex = type;
    AimDots::Colour(pointers, type);
    if (ZeltJiGuangManager* beam = ZeltJiGuangManager::THIS.get()) beam->SetLineColor(type);
}

void ZeltDrawline2::march(BubbleSpawner& sp, BubbleObj& front) {
    const Vec2 start = sp.WorldToBoard(origin());
    // Either the attribute or the state flag makes the shot a sword. The prediction is told so,
    // and no landing cell or group is shown for it below.
    const bool sword = front.attributes() == BubbleAttr::Sword || front.state().skilljiang;
    LandingPredictor::Predict(sp.board(), start, direction.xy(), sword, prediction_);

    // The dots pace the line but stay hidden.
    const int placed = std::min(pointCount, prediction_.steps / 5);
    // One dot per five prediction steps, rounded down and capped at pointCount: 23 steps place 4
    // dots, at 0.5, 1.0, 1.5 and 2.0 along the direction. Setting a position does not enable the
    // dot.
    for (int i = 0; i < placed; ++i) {
        const Vec2 p = start + direction.xy() * (pointSpacing * static_cast<float>(i + 1));
        if (engine::Node* dot = pointers[static_cast<std::size_t>(i)].get())
            dot->setPosition(sp.BoardToWorld(sp.MoveToPos({p.x, p.y, 0}).xy(), BubbleSpawner::frontZ));
    }

    if (ZeltJiGuangManager* beam = ZeltJiGuangManager::THIS.get()) {
        beam->Show(direction);
        std::array<Vec2, LandingPrediction::maxPathPoints> world{};
        // The prediction works in board coordinates while the beam draws in the world, so each
        // path point is converted first.
        for (int i = 0; i < prediction_.pathCount; ++i)
            world[static_cast<std::size_t>(i)] = sp.BoardToWorld(prediction_.path[static_cast<std::size_t>(i)], 0).xy();
        const bool hit = prediction_.end == LandingPrediction::End::Hit;
        const Vec2 hitCentre = hit ? sp.BoardToWorld(BoardGrid::GetPosByRowAndCol(prediction_.hit.row, prediction_.hit.col), 0).xy()
                                   : Vec2{};
        // SetPath copies the points, so the local array may go out of scope afterwards. The hit
        // centre is meaningful only when hit is true.
        beam->SetPath(world.data(), prediction_.pathCount, hit, hitCentre);
    }

    const Cell landing = prediction_.landing;
    engine::Node* tip = tipPoint.get();
    // The cell test also guards GetSquare below, whose result is dereferenced without a check.
    if (sword || !BoardGrid::IsValidPos(landing.row, landing.col)) {
        if (tip) tip->setActive(false);
        return;
    }
    const Vec3 centre = sp.GetSquare(landing.row, landing.col)->position();
    endpos = centre;
    if (tip) {
        tip->setPosition({centre.x, centre.y, BubbleSpawner::frontZ});
        tip->setActive(true);
    }
    highlight(sp, landing, colorindex);
}

bool ZeltDrawline2::inList(const std::array<std::uint32_t, BoardGrid::cellCount>& stamps, const BubbleObj* b) const {
    // A bubble off the grid has no cell to look up, so it counts as not listed.
    if (!b || !b->onGrid()) return false;
    const Cell c = b->cell();
    return stamps[static_cast<std::size_t>(BoardGrid::Index(c.row, c.col))] == generation_;
}

// Brings the shown markers in line with the group the shot would join. If A and B are marked and
// the new group is B and C, C is appended and marked, A gives its marker back, and B and C remain.
void ZeltDrawline2::highlight(BubbleSpawner& sp, Cell landing, int type) {
    search_.findClearBubble(sp.board(), landing.row, landing.col, type, false, group_);
    const int count = static_cast<int>(group_.size());
    // Logged on a change of count or cell, since this runs on every aim tick. The initial values
    // -1 and (-2, -2) match no real result, so the first call logs.
    if (count != loggedCount_ || !(landing == loggedCell_)) {
        loggedCount_ = count;
        loggedCell_ = landing;
        engine::Log::info("Aim line group size: ", count, " tipBubbleRow : ", landing.row, " tipBubbleCol : ", landing.col);
    }
    // Raising the generation makes all earlier stamps stale at once, which saves clearing both
    // arrays. It has to happen before either list is stamped.
    ++generation_;
    for (const auto& w : mofaTipBubbleList)
        if (const BubbleObj* b = w.get(); b && b->onGrid())
            shownStamp_[static_cast<std::size_t>(BoardGrid::Index(b->cell().row, b->cell().col))] = generation_;
    currentMofaTipBubbleList.clear();
    for (const ClusterMember& m : group_)
        if (BubbleObj* b = sp.BubbleArray(m.cell)) {
            currentMofaTipBubbleList.push_back(b);
            currentStamp_[static_cast<std::size_t>(BoardGrid::Index(m.cell.row, m.cell.col))] = generation_;
        }
    for (const auto& w : currentMofaTipBubbleList) {
        BubbleObj* b = w.get();
        // The group holds grid bubbles only, so the stamp by cell is exact.
        if (!inList(shownStamp_, b)) mofaTipBubbleList.push_back(b);
        // Called for the whole group on each tick, including bubbles already marked.
        b->fx_mofa_elf_selectFunc();
    }
    // From the last entry to the first: one no longer in the group gives its
    // marker back and leaves the list (so do handles of bubbles gone meanwhile).
    for (std::size_t i = mofaTipBubbleList.size(); i-- > 0;) {
        BubbleObj* b = mofaTipBubbleList[i].get();
        if (b && inList(currentStamp_, b)) continue;
        if (b) b->Delete_fx_mofa_elf_selectFunc();
        // Entries are emptied here and removed together below, so the list is compacted once
        // instead of shifted for each removal.
        mofaTipBubbleList[i] = nullptr;
    }
    mofaTipBubbleList.erase(std::remove_if(mofaTipBubbleList.begin(), mofaTipBubbleList.end(),
                                           [](const engine::Weak<BubbleObj>& w) { return !w; }),
                            mofaTipBubbleList.end());
}

void ZeltDrawline2::clearSelection() {
    // Runs backwards so that erasing an entry does not move those still to be visited. Dead
    // handles are dropped without a call.
    for (std::size_t i = mofaTipBubbleList.size(); i-- > 0;) {
        if (BubbleObj* b = mofaTipBubbleList[i].get()) b->Delete_fx_mofa_elf_selectFunc();
        mofaTipBubbleList.erase(mofaTipBubbleList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    currentMofaTipBubbleList.clear();
}

void ZeltDrawline2::hideAll() {
    if (ZeltJiGuangManager* beam = ZeltJiGuangManager::THIS.get()) beam->HideAllJiGuang();
    clearSelection();
    HidePoints();
}

void ZeltDrawline2::cancel() { AimDots::Cancel(isReadyAnim, isDownAnim); }
