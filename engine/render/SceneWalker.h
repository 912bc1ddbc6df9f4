#pragma once
// One walk of the scene per frame: every canvas widget with its screen
// transform, canvas-group alpha and input gates, and every world renderer with
// its world transform, then the order they draw in. Drawing and hit testing
// both read it, so what is hit is what is seen on top.
#include <cstdint>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/DrawnGraphic.h"

namespace engine {

class Engine;
class Node;
namespace ui {
class Canvas;
}

struct WidgetEntry {
    DrawnGraphic* graphic = nullptr;
    Node* node = nullptr;
    Affine2 toScreen;
    float alpha = 1;
    int clip = -1;  // index into clips, -1: none
    bool blocksRaycasts = true;
    bool interactable = true;
};

// A run of widgets of one canvas, contiguous in the entry list. A canvas whose
// widgets are interrupted by a nested canvas with its own sorting has several.
struct CanvasBatch {
    ui::Canvas* canvas = nullptr;
    bool world = false;
    int sortingOrder = 0;
    float depth = 0;
    std::uint32_t order = 0;
    std::uint32_t begin = 0, end = 0;
};

struct WorldEntry {
    WorldGraphic* graphic = nullptr;
    Affine2 toWorld;
    float depth = 0;
    int sortingOrder = 0;
    std::uint32_t order = 0;
};

// One step of the drawing order: a world renderer or a canvas batch.
struct DrawStep {
    bool isBatch = false;
    std::uint32_t index = 0;
};

class SceneWalker {
public:
    // worldToScreen is the camera's view; without it world renderers and
    // world canvases are left out.
    void collect(Engine& engine, Vec2 screenSize, const Affine2* worldToScreen);

    const std::vector<WidgetEntry>& widgets() const { return widgets_; }
    const std::vector<CanvasBatch>& batches() const { return batches_; }
    const std::vector<Rect>& clips() const { return clips_; }
    const std::vector<WorldEntry>& world() const { return world_; }
    // Back to front.
    const std::vector<DrawStep>& order() const { return order_; }
    std::size_t nodesVisited() const { return visited_; }

private:
    struct State {
        ui::Canvas* canvas = nullptr;
        bool world = false;
        int sortingOrder = 0;
        float depth = 0;
        float alpha = 1;
        bool blocks = true;
        bool interactable = true;
        int clip = -1;
    };
    void visit(Node& node, const Affine2& parent, float parentZ, const State& state);
    void addWidget(DrawnGraphic* g, Node& node, const Affine2& m, const State& s);
    void sortOrder();

    struct Key {
        int screen;
        int sorting;
        float depth;
        std::uint32_t order;
        DrawStep step;
    };

    Vec2 screen_;
    const Affine2* worldToScreen_ = nullptr;
    std::vector<Node*> roots_;
    std::vector<WidgetEntry> widgets_;
    std::vector<CanvasBatch> batches_;
    std::vector<Rect> clips_;
    std::vector<WorldEntry> world_;
    std::vector<DrawStep> order_;
    std::vector<Key> keys_;
    std::uint32_t counter_ = 0;
    std::size_t visited_ = 0;
};

}  // namespace engine
