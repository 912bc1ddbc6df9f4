#include "engine/render/SceneWalker.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

void SceneWalker::collect(Engine& engine, Vec2 screenSize, const Affine2* worldToScreen) {
    screen_ = screenSize;
    worldToScreen_ = worldToScreen;
    widgets_.clear();
    batches_.clear();
    clips_.clear();
    world_.clear();
    order_.clear();
    counter_ = 0;
    visited_ = 0;
    engine.collectRoots(roots_);
    for (Node* root : roots_) visit(*root, Affine2{}, 0, State{});
    sortOrder();
}

void SceneWalker::addWidget(DrawnGraphic* g, Node& node, const Affine2& m, const State& s) {
    // A new run when the last one belongs to another canvas.
    if (batches_.empty() || batches_.back().canvas != s.canvas || batches_.back().end != widgets_.size()) {
        CanvasBatch b;
        b.canvas = s.canvas;
        b.world = s.world;
        b.sortingOrder = s.sortingOrder;
        b.depth = s.depth;
        b.order = counter_++;
        b.begin = b.end = static_cast<std::uint32_t>(widgets_.size());
        batches_.push_back(b);
    }
    widgets_.push_back({g, &node, m, s.alpha, s.clip, s.blocks, s.interactable});
    batches_.back().end = static_cast<std::uint32_t>(widgets_.size());
}

void SceneWalker::visit(Node& node, const Affine2& parent, float parentZ, const State& state) {
    if (!node.activeInHierarchy()) return;
    ++visited_;

    constexpr std::size_t kMax = 8;
    std::array<DrawnGraphic*, kMax> graphics{};
    std::array<ui::UiMarker*, kMax> markers{};
    std::size_t graphicCount = 0, markerCount = 0;
    ui::Canvas* canvas = nullptr;
    for (const auto& owned : node.components()) {
        Component* c = owned.get();
        if (!c->enabled()) continue;
        // Behaviours are most of what a walk meets; a failed cast on each of
        // them every frame would cost more than the drawing itself.
        enum : std::uint8_t { kUnknown, kOther, kGraphic, kMarker };
        if (c->walkRole_ == kUnknown) {
            c->walkRole_ = dynamic_cast<DrawnGraphic*>(c) ? kGraphic : (dynamic_cast<ui::UiMarker*>(c) ? kMarker : kOther);
        }
        if (c->walkRole_ == kGraphic) {
            if (graphicCount < kMax) graphics[graphicCount++] = static_cast<DrawnGraphic*>(c);
        } else if (c->walkRole_ == kMarker) {
            auto* m = static_cast<ui::UiMarker*>(c);
            if (m->uiKind() == ui::UiMarker::Kind::Canvas) canvas = static_cast<ui::Canvas*>(m);
            else if (markerCount < kMax) markers[markerCount++] = m;
        }
    }

    const Vec3 lp = node.localPosition();
    const float z = parentZ + lp.z;
    Affine2 m;
    State s = state;
    if (canvas && (!state.canvas || canvas->overrideSorting)) {
        float depth = z;
        if (!state.canvas) {
            if (canvas->mode != ui::Canvas::Mode::World) {
                // A screen or camera-space canvas covers the screen whatever
                // its node's transform says (one in camera space lies on its
                // camera's plane, so it is seen just there). Among the
                // canvases, one in camera space is as far as its plane.
                if (node.size() != screen_) node.setSize(screen_);
                m = Affine2::translation(screen_.x * 0.5f, screen_.y * 0.5f);
                s.world = false;
                depth = canvas->drawsInCameraSpace() ? canvas->planeDistance : 0.0f;
            } else {
                if (!worldToScreen_) return;
                m = *worldToScreen_ * (parent * Affine2::fromTransform(lp, node.localRotation(), node.localScale()));
                s.world = true;
            }
        } else {
            m = parent * Affine2::fromTransform(lp, node.localRotation(), node.localScale());
            // A nested canvas off the world is as far as the canvas it is in.
            if (!state.world) depth = state.depth;
        }
        s.canvas = canvas;
        s.sortingOrder = canvas->sortingOrder;
        s.depth = depth;
    } else {
        m = parent * Affine2::fromTransform(lp, node.localRotation(), node.localScale());
    }

    const ui::Mask* mask = nullptr;
    for (std::size_t i = 0; i < markerCount; ++i) {
        ui::UiMarker* mk = markers[i];
        if (mk->uiKind() == ui::UiMarker::Kind::CanvasGroup) {
            const auto* g = static_cast<ui::CanvasGroup*>(mk);
            if (g->ignoreParentGroups) {
                s.alpha = g->alpha;
                s.blocks = g->blocksRaycasts;
                s.interactable = g->interactable;
            } else {
                s.alpha *= g->alpha;
                s.blocks = s.blocks && g->blocksRaycasts;
                s.interactable = s.interactable && g->interactable;
            }
        } else if (mk->uiKind() == ui::UiMarker::Kind::Mask) {
            mask = static_cast<const ui::Mask*>(mk);
        }
    }

    for (std::size_t i = 0; i < graphicCount; ++i) {
        DrawnGraphic* g = graphics[i];
        if (s.canvas) {
            if (mask && !mask->showMaskGraphic && g->isWidget()) continue;
            addWidget(g, node, m, s);
        } else if (!g->isWidget()) {
            world_.push_back({static_cast<WorldGraphic*>(g), m, z, static_cast<WorldGraphic*>(g)->sortingOrder, counter_++});
        }
    }

    if (mask && s.canvas) {
        // The screen box around the node's rectangle, within the clip above.
        const Vec2 half = node.size() * 0.5f;
        const Vec2 corners[4] = {m.apply({-half.x, -half.y}), m.apply({half.x, -half.y}), m.apply({half.x, half.y}),
                                 m.apply({-half.x, half.y})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& p : corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        Rect box{x0, y0, x1 - x0, y1 - y0};
        if (s.clip >= 0) box = box.intersect(clips_[static_cast<std::size_t>(s.clip)]);
        clips_.push_back(box);
        s.clip = static_cast<int>(clips_.size() - 1);
    }

    for (std::size_t i = 0; i < node.childCount(); ++i) visit(*node.child(i), m, z, s);
}

void SceneWalker::sortOrder() {
    // World renderers and world canvases by sorting order, then farther first;
    // screen and camera-space canvases above them all by sorting order, then
    // farther first (a screen canvas counts as on the camera). Ties keep the
    // walk order.
    auto& keys = keys_;
    keys.clear();
    for (std::uint32_t i = 0; i < world_.size(); ++i)
        keys.push_back({0, world_[i].sortingOrder, world_[i].depth, world_[i].order, {false, i}});
    for (std::uint32_t i = 0; i < batches_.size(); ++i) {
        const CanvasBatch& b = batches_[i];
        keys.push_back({b.world ? 0 : 1, b.sortingOrder, b.depth, b.order, {true, i}});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.screen != b.screen) return a.screen < b.screen;
        if (a.sorting != b.sorting) return a.sorting < b.sorting;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    for (const Key& k : keys) order_.push_back(k.step);
}

}  // namespace engine
