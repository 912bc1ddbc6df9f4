/*
 * Lays a beam of line segments along a path of points supplied from outside. Show restarts segment
 * 0 and SetPath stores the points, while update runs on its own clock and has ShootSheXian redraw
 * the stored path. Each wall point on the path starts the next segment, and segments beyond the
 * end are switched off. The flags on JiGuangSegment link these calls: DisablePrepare takes a
 * segment out of the refresh and Shoot puts it back.
 */
#include "board/ZeltJiGuangManager.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Safe to repeat: assigned effect nodes are kept, and both lists are cleared first so that
// repeated Init calls do not pile up duplicates. The hit effects are gathered after HitEffect has
// been resolved, because they are looked up below it.
void bindEffects(JiGuangSegment& s) {
    if (!s.HitEffect) s.HitEffect = s.node().findChild("HitEffect");
    if (!s.StartEffect) s.StartEffect = s.node().findChild("StartEffect");
    s.Laser = s.node().getComponent<engine::LineRenderer>();
    s.Effects.clear();
    for (engine::ParticleEffect* p : s.node().getComponentsInChildren<engine::ParticleEffect>(true))
        s.Effects.push_back(p);
    s.Hit.clear();
    if (engine::Node* hit = s.HitEffect.get())
        for (engine::ParticleEffect* p : hit->getComponentsInChildren<engine::ParticleEffect>(true)) s.Hit.push_back(p);
}

}  // namespace

void JiGuangSegment::start() {
    bindEffects(*this);
    if (engine::Node* hit = HitEffect.get()) hit->setActive(false);
    Direction = {0, 1, 0};  // the segment's own forward axis
}

void JiGuangSegment::Init() { bindEffects(*this); }

void JiGuangSegment::Shoot() {
    // Clearing LaserSaver lets the refresh switch the line on again, and clearing UpdateSaver
    // stops the refresh from skipping the segment. Point 0 is taken from the node, so callers
    // position it first; point 1 is set by ShootSheXian.
    LaserSaver = false;
    UpdateSaver = false;
    if (engine::LineRenderer* line = Laser.get()) line->setPosition(0, node().position());
}

void JiGuangSegment::DisablePrepare() {
    if (engine::LineRenderer* line = Laser.get()) line->setEnabled(false);
    // Holds until the next Shoot, so a refresh in between cannot turn the line back on.
    UpdateSaver = true;
    for (auto& e : Effects)
        if (engine::ParticleEffect* p = e.get(); p && p->isPlaying()) p->stop();
    if (engine::Node* s = StartEffect.get()) s->setActive(false);
}

engine::Color ZeltJiGuangManager::LineColorOf(int colorindex) {
    switch (colorindex) {
        case 1: return {0.4509f, 0.058f, 0, 1};
        case 2: return {0.4339f, 0.3858f, 0, 1};
        case 3: return {0, 0.1154f, 0.4528f, 1};
        case 4: return {0.0559f, 0.3207f, 0.076f, 1};
        case 5: return {0.3962f, 0.0093f, 0.3409f, 1};
        // Type 0, which the aim line passes for a bubble without a kind, also lands here.
        default: return {0.4056f, 0.3463f, 0.3972f, 1};
    }
}

void ZeltJiGuangManager::awake() {
    THIS = this;
    // Children are gathered only when no list was assigned. Their order matters: entry i draws the
    // stretch from path point i to point i + 1.
    if (allJiGuangList.empty())
        for (std::size_t i = 0; i < node().childCount(); ++i)
            if (auto* seg = node().child(i)->getComponent<JiGuangSegment>()) allJiGuangList.push_back(seg);
}

// Null for an index out of range as well as for a segment that is gone, so callers need a single
// check.
JiGuangSegment* ZeltJiGuangManager::segment(int i) const {
    return i >= 0 && i < static_cast<int>(allJiGuangList.size()) ? allJiGuangList[static_cast<std::size_t>(i)].get()
                                                                  : nullptr;
}

void ZeltJiGuangManager::Init() {
    for (auto& s : allJiGuangList)
        if (JiGuangSegment* seg = s.get()) seg->Init();
}

void ZeltJiGuangManager::SetLineColor(int colorindex) {
    const engine::Color c = LineColorOf(colorindex);
    setColor(c.r, c.g, c.b, c.a);
}

void ZeltJiGuangManager::setColor(float r, float g, float b, float a) {
    const engine::Color c{r, g, b, a};
    for (auto& s : allJiGuangList) {
        JiGuangSegment* seg = s.get();
        if (!seg) continue;
        // A segment whose line is not bound yet is passed over, so the colour has to be set after
        // Init.
        if (engine::LineRenderer* line = seg->Laser.get()) line->startColor = line->endColor = c;
        for (auto& e : seg->colorChange)
            if (engine::ParticleEffect* p = e.get()) p->setColor(c);
    }
}

void ZeltJiGuangManager::Show(Vec3 direction) {
    JiGuangSegment* seg = segment(0);
    if (!seg) return;
    if (!readyBubbleParent) readyBubbleParent = engine().find("ready1");
    seg->node().setActive(true);
    seg->node().setParent(&node());
    // Position before Shoot, since Shoot reads it for the start of the line. Later segments are
    // started by ShootSheXian at the wall points.
    if (engine::Node* from = readyBubbleParent.get()) seg->node().setPosition(from->position());
    seg->Shoot();
    seg->Direction = direction;
}

void ZeltJiGuangManager::HideAllJiGuang() {
    for (auto& s : allJiGuangList)
        if (JiGuangSegment* seg = s.get()) {
            // The stored path is left as it is; UpdateSaver alone keeps the refresh from drawing
            // it again before the next Show.
            seg->DisablePrepare();
            seg->node().setActive(false);
        }
}

// Copies the points and drops those beyond the array's size. A count of zero or less leaves an
// empty path.
void ZeltJiGuangManager::SetPath(const Vec2* points, int count, bool hit, Vec2 hitCentre) {
    pathCount_ = 0;
    for (int i = 0; i < count && i < static_cast<int>(path_.size()); ++i) path_[static_cast<std::size_t>(pathCount_++)] = points[i];
    pathHit_ = hit;
    hitCentre_ = hitCentre;
}

void ZeltJiGuangManager::update(float /*dt*/) {
    const float now = static_cast<float>(engine().time());
    if (now - time <= refreshSeconds) return;
    time = now;
    ShootSheXian();
}

void ZeltJiGuangManager::ShootSheXian() {
    const Vec3 origin = node().position();
    bool going = true;
    int i = 0;
    // Each drawn segment clears going and a wall sets it again. With three points (start, wall,
    // stop), segment 0 ends at the wall and starts segment 1, which ends at the stop point and
    // finishes the loop with i = 2. A skipped segment leaves going set, so the search moves on to
    // the next.
    for (; going && i < maxSegments; ++i) {
        JiGuangSegment* seg = segment(i);
        if (!seg || !seg->Laser || seg->UpdateSaver) continue;
        going = false;
        engine::LineRenderer* line = seg->Laser.get();
        // These scales were computed by the previous refresh; Length is updated further down.
        line->setTextureScale("_MainTex", {seg->Length[0], seg->Length[1]});
        line->setTextureScale("_Noise", {seg->Length[2], seg->Length[3]});
        // Segment i runs from path point i to point i + 1; a point before the
        // last is a side wall, the last the stop point.
        const bool traced = i + 1 < pathCount_;
        if (traced) {
            const Vec2 h = path_[static_cast<std::size_t>(i + 1)];
            const bool wall = i + 2 < pathCount_;
            // Direction in which the hit effect faces away from what was struck: down by default,
            // inwards at a side wall, and from the bubble's centre towards the stop point at a
            // bubble. An offset of (0.3, -0.4) has length 0.5 and gives (0.6, -0.8); the distance
            // check avoids dividing by zero.
            Vec2 n{0, -1};
            if (wall) n = {h.x > 0 ? -1.0f : 1.0f, 0};
            else if (pathHit_ && distance(h, hitCentre_) > 1e-6f) n = (h - hitCentre_) * (1.0f / distance(h, hitCentre_));
            line->setPosition(1, {h.x, h.y, 0});
            seg->hitEndPos = {h.x, h.y, 0};
            if (engine::Node* fx = seg->HitEffect.get()) {
                fx->setPosition({h.x + n.x * seg->HitOffset, h.y + n.y * seg->HitOffset, 0});
                // Unless the manager's rotation is used, the angle follows the normal: (-1, 0) at
                // a right wall gives 180 degrees, and (0, -1) gives -90.
                fx->setLocalRotation(seg->useLaserRotation
                                         ? node().rotation()
                                         : std::atan2(n.y, n.x) * 180.0f / std::numbers::pi_v<float>);
            }
            // Effects already playing are left alone; restarting them on each refresh would hold
            // them at their beginning.
            for (auto& e : seg->Effects)
                if (engine::ParticleEffect* p = e.get(); p && !p->isPlaying()) p->play();
            const float d = distance(origin.xy(), h);
            seg->Length[0] = seg->MainTextureLength * d;
            seg->Length[2] = seg->NoiseTextureLength * d;
            if (wall) {
                if (JiGuangSegment* next = segment(i + 1)) {
                    next->node().setActive(true);
                    next->node().setParent(&node());
                    // Moves the start towards the middle: a wall hit at x = 3 starts the next
                    // segment at 2.99, one at -3 starts it at -2.99.
                    const float x = seg->hitEndPos.x > 0 ? seg->hitEndPos.x - wallInset : seg->hitEndPos.x + wallInset;
                    next->node().setPosition({x, seg->hitEndPos.y, seg->hitEndPos.z});
                    next->Shoot();
                    next->Direction = {-seg->Direction.x, seg->Direction.y, 0};
                }
                going = true;
            }
        } else {
            // Nothing traced: the segment runs its full length along the manager's forward axis.
            const Vec3 e{origin.x, origin.y + seg->MaxLength, 0};
            line->setPosition(1, e);
            if (engine::Node* fx = seg->HitEffect.get()) fx->setPosition(e);
            // Nothing is struck on an untraced run, so the hit effects are stopped.
            for (auto& h : seg->Hit)
                if (engine::ParticleEffect* p = h.get(); p && p->isPlaying()) p->stop();
            const float d = distance(origin.xy(), e.xy());
            seg->Length[0] = seg->MainTextureLength * d;
            seg->Length[2] = seg->NoiseTextureLength * d;
        }
        // Done last, so the line appears with its end point already set. LaserSaver limits this to
        // one switch-on per Shoot.
        if (!line->enabled() && !seg->LaserSaver) {
            seg->LaserSaver = true;
            line->setEnabled(true);
        }
    }
    // Clears segments left over from a longer path: going from four points to two leaves segment 0
    // and turns off 1 and 2.
    for (; i < static_cast<int>(allJiGuangList.size()); ++i)
        if (JiGuangSegment* seg = segment(i)) {
            seg->DisablePrepare();
            seg->node().setActive(false);
        }
}
