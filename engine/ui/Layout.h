#pragma once
// Layout in its simple forms: a grid that places its active children in
// cells, and a fitter that sizes its node to what the node's text, image or
// grid would like. Layout runs before each drawing and each hit test, deepest
// nodes first, so a parent sees its children's fitted sizes.
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutSource.h"

namespace engine::ui {

class LayoutComponent : public Component {
public:
    void onEnable() override;
    void onDisable() override;
    virtual void applyLayout() = 0;
    // On one node, fitters run before grids.
    virtual int layoutPhase() const = 0;
};

class ContentSizeFitter : public LayoutComponent {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void applyLayout() override;
    int layoutPhase() const override { return 0; }
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public LayoutComponent, public LayoutSource {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Padding padding;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void applyLayout() override;
    int layoutPhase() const override { return 1; }
    Vec2 preferredSize(float width, bool fitWidth) override;

    // Columns and rows for this many children in a node of the given size.
    void gridShape(int children, Vec2 size, int& columns, int& rows) const;
};

}  // namespace engine::ui
