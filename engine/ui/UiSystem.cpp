/*
 * Applies layouts, finds the widget under a point and maps widget points to the screen. A raycast
 * first runs the layouts, then has the walker collect the scene, then searches that result from
 * the top down, so it answers for the tree as it stands at the call. Layouts are held weakly: a
 * dead or disabled one is passed over when layouts run. Pointer events go on to the event system
 * stamped with the engine's time.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

Affine2 worldMatrix(const Node& node) {
    Affine2 m = Affine2::fromTransform(node.localPosition(), node.localRotation(), node.localScale());
    // Each ancestor multiplies from the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = node.parent(); p; p = p->parent())
        m = Affine2::fromTransform(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(*this) {}

UiSystem& UiSystem::of(Engine& engine) {
    // Returning early here also keeps the system from being registered twice as an input listener.
    if (auto* existing = engine.system<UiSystem>()) return *existing;
    auto& ui = engine.addSystem<UiSystem>(engine);
    InputSystem::of(engine).addListener(&ui);
    return ui;
}

void UiSystem::onPointerEvent(const PointerEvent& event) { events_.handle(event, engine_.time()); }

Vec2 UiSystem::screenSize() const {
    if (auto* rs = RenderSystem::of(engine_)) return rs->screenSize();
    return {static_cast<float>(engine_.platform().screenWidth), static_cast<float>(engine_.platform().screenHeight)};
}

void UiSystem::addLayout(LayoutComponent* layout) {
    // A second entry for the same layout would make it run twice in each pass.
    for (const auto& w : layouts_)
        if (w == layout) return;
    layouts_.push_back(layout);
}

void UiSystem::removeLayout(LayoutComponent* layout) {
    // Entries whose layout has died are swept out along with the one asked for.
    layouts_.erase(std::remove_if(layouts_.begin(), layouts_.end(),
                                  [layout](const Weak<LayoutComponent>& w) { return !w || w == layout; }),
                   layouts_.end());
}

void UiSystem::updateLayout() {
    if (layouts_.empty()) return;
    sorted_.clear();
    for (const auto& w : layouts_) {
        LayoutComponent* l = w.get();
        if (!l || !l->isActiveAndEnabled()) continue;
        int depth = 0;
        for (const Node* n = l->node().parent(); n; n = n->parent()) ++depth;
        sorted_.push_back({l, depth});
    }
    // Nested layouts run before those above them, and the phase orders layouts of equal depth.
    // Depths 3, 1, 3 with phases 1, 0, 0 run as third, first, second; full ties keep the order of
    // registration.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Pending& a, const Pending& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.layout->layoutPhase() < b.layout->layoutPhase();
    });
    for (const Pending& p : sorted_) p.layout->applyLayout();
}

Node* UiSystem::raycast(Vec2 screen) {
    updateLayout();
    const Vec2 size = screenSize();
    Camera* camera = Camera::main();
    Affine2 view;
    if (camera) view = camera->worldToScreen(size);
    walker_.collect(engine_, size, camera ? &view : nullptr);

    const auto& order = walker_.order();
    // Both loops run backwards through the walker's order, so the first hit is the top-most one.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!it->isBatch) continue;
        const CanvasBatch& b = walker_.batches()[it->index];
        // The index is unsigned, so it is compared before it is decremented: begin 4 and end 7
        // visit 6, 5, 4, and an empty batch visits nothing, even at begin 0.
        for (std::uint32_t i = b.end; i-- > b.begin;) {
            const WidgetEntry& w = walker_.widgets()[i];
            if (!w.graphic->isWidget() || !w.graphic->raycastTarget || !w.blocksRaycasts) continue;
            // Clips are tested in screen space, the widget below in its own space. A negative
            // index means no clip.
            if (w.clip >= 0 && !walker_.clips()[static_cast<std::size_t>(w.clip)].contains(screen)) continue;
            // A widget scaled to zero has no inverse, so no point can be mapped into it.
            if (!w.toScreen.invertible()) continue;
            const Vec2 local = w.toScreen.inverse().apply(screen);
            // The cast relies on the isWidget() test above.
            if (static_cast<const UiGraphic*>(w.graphic)->hitLocal(local)) return w.node;
        }
    }
    return nullptr;
}

std::optional<Vec2> UiSystem::screenPointOf(const Node& node, Vec2 local) {
    // The outermost canvas above the node decides the space.
    const Node* root = nullptr;
    const Canvas* rootCanvas = nullptr;
    // There is no break: each enabled canvas found higher up replaces the last, and inner canvases
    // then count as plain nodes of the chain.
    for (const Node* n = &node; n; n = n->parent())
        if (const auto* c = n->getComponent<Canvas>(); c && c->enabled()) {
            root = n;
            rootCanvas = c;
        }
    if (!root) return std::nullopt;

    const Vec2 size = screenSize();
    Affine2 m;
    if (rootCanvas->mode != Canvas::Mode::World) {  // a camera-space canvas is seen where a screen one is
        // The root's own transform is left out here; its origin is the screen's centre, (400, 300)
        // on an 800 by 600 screen.
        m = Affine2::translation(size.x * 0.5f, size.y * 0.5f);
    } else {
        Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        m = camera->worldToScreen(size) * worldMatrix(*root);
    }
    std::vector<const Node*> below;
    // The climb lists the node first and stops short of the root, which m already covers. Reading
    // it backwards applies the transforms from the root downwards.
    for (const Node* n = &node; n != root; n = n->parent()) below.push_back(n);
    for (auto it = below.rbegin(); it != below.rend(); ++it)
        m = m * Affine2::fromTransform((*it)->localPosition(), (*it)->localRotation(), (*it)->localScale());
    return m.apply(local);
}

}  // namespace engine::ui
