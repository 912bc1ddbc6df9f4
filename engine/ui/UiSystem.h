#pragma once
// The UI toolkit's engine side: layout before drawing and hit testing, hit
// testing of the top-most widget that takes input, and the pointer events
// sent to behaviours.
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/input/Input.h"
#include "engine/render/SceneWalker.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class LayoutComponent;

class UiSystem : public EngineSystem, public PointerListener {
public:
    explicit UiSystem(Engine& engine);

    // The engine's UI system, added (and listening to input) on first use.
    static UiSystem& of(Engine& engine);

    // Runs every grid and fitter, deepest first.
    void updateLayout();
    void addLayout(LayoutComponent* layout);
    void removeLayout(LayoutComponent* layout);

    // The top-most widget under a screen point that takes input: drawn on top,
    // a raycast target, not behind a canvas group that lets input through,
    // inside its masks. Null when the point hits nothing.
    Node* raycast(Vec2 screen);
    // Where a point of a widget's own space shows on the screen, when it sits under a canvas.
    std::optional<Vec2> screenPointOf(const Node& node, Vec2 local = {0, 0});

    Vec2 screenSize() const;
    EventSystem& events() { return events_; }
    void onPointerEvent(const PointerEvent& event) override;

private:
    Engine& engine_;
    SceneWalker walker_;
    EventSystem events_;
    std::vector<Weak<LayoutComponent>> layouts_;
    struct Pending {
        LayoutComponent* layout;
        int depth;
    };
    std::vector<Pending> sorted_;
};

// A node's transform into the world (the chain of its parents' transforms).
Affine2 worldMatrix(const Node& node);

}  // namespace engine::ui
