/*
 * Enabled layout components register with the UI system, which can then call applyLayout on them.
 * The fitter writes its node's size from the first enabled layout source beside it; the grid reads
 * its node's size and writes the size and position of its active children. The fitter has to go
 * first on a shared node, or the grid would place cells against a size about to change. The grid's
 * measuring and placing share gridShape, except that a flexible grid measures itself as a single
 * line.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void LayoutComponent::onEnable() { UiSystem::of(engine()).addLayout(this); }

// Looks the system up rather than creating it, so disabling does nothing when there is none.
void LayoutComponent::onDisable() {
    if (auto* ui = engine().system<UiSystem>()) ui->removeLayout(this);
}

// ------------------------------------------------------------------ fitter

void ContentSizeFitter::applyLayout() {
    // With neither axis fitted the node keeps its size, and no source is measured.
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    LayoutSource* source = nullptr;
    for (const auto& c : node().components())
        if (c.get() != this && c->enabled())
            if ((source = dynamic_cast<LayoutSource*>(c.get()))) break;

    Vec2 size = node().size();
    const bool fitWidth = horizontalFit != FitMode::Unconstrained;
    // The source is given the width from before this fit. Without a source the preferred size is
    // zero, so an axis set to PreferredSize collapses to nothing.
    const Vec2 preferred = source ? source->preferredSize(size.x, fitWidth) : Vec2{0, 0};
    // The simple sources have no minimum of their own beyond nothing at all.
    if (horizontalFit == FitMode::PreferredSize) size.x = preferred.x;
    else if (horizontalFit == FitMode::MinSize) size.x = 0;
    if (verticalFit == FitMode::PreferredSize) size.y = preferred.y;
    else if (verticalFit == FitMode::MinSize) size.y = 0;
    node().setSize(size);
}

// ------------------------------------------------------------------ grid

void GridLayoutGroup::gridShape(int children, Vec2 size, int& columns, int& rows) const {
    columns = rows = 0;
    if (children <= 0) return;
    const int count = std::max(1, constraintCount);
    // The last cell has no gap after it, so one gap is added to the inner length before dividing:
    // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding
    // error from losing a cell that fits exactly. The result is at least 1, even when no cell
    // fits, because callers divide by it.
    auto fitting = [children](float inner, float cell, float gap) {
        const float step = cell + gap;
        const int n = step > 0 ? static_cast<int>(std::floor((inner + gap + 0.001f) / step)) : children;
        return std::clamp(n, 1, children);
    };
    // The fixed count is capped by the children, and the other count is rounded up: 7 children in
    // 3 columns take (7 + 2) / 3 = 3 rows, while 2 children use just 2 columns and 1 row.
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::min(count, children);
        rows = (children + count - 1) / count;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::min(count, children);
        columns = (children + count - 1) / count;
    } else if (startAxis == Axis::Horizontal) {
        columns = fitting(size.x - padding.left - padding.right, cellSize.x, spacing.x);
        rows = (children + columns - 1) / columns;
    } else {
        rows = fitting(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
        columns = (children + rows - 1) / rows;
    }
}

Vec2 GridLayoutGroup::preferredSize(float width, bool) {
    int active = 0;
    for (std::size_t i = 0; i < node().childCount(); ++i)
        if (node().child(i)->activeSelf()) ++active;
    int columns = 0, rows = 0;
    if (constraint == Constraint::Flexible) {
        // Preferred: every child in one row (or one column when filling down).
        if (startAxis == Axis::Horizontal) columns = active, rows = active > 0 ? 1 : 0;
        else rows = active, columns = active > 0 ? 1 : 0;
    } else {
        gridShape(active, {width, node().size().y}, columns, rows);
    }
    // There is one gap fewer than cells, so 3 cells of 100 with gaps of 10 span 320; no cells span
    // 0, not a negative gap.
    auto extent = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
    return {padding.left + padding.right + extent(columns, cellSize.x, spacing.x),
            padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::applyLayout() {
    Node& self = node();
    int active = 0;
    for (std::size_t i = 0; i < self.childCount(); ++i)
        if (self.child(i)->activeSelf()) ++active;
    if (active == 0) return;

    const Vec2 size = self.size();
    int columns = 0, rows = 0;
    gridShape(active, size, columns, rows);
    const float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    // The alignment becomes the share of the spare space left before the block. A block larger
    // than the inner area makes that space negative, so it overhangs instead of shrinking.
    const float alignX = anchorColumn(childAlignment) * 0.5f;
    const float alignY = anchorRow(childAlignment) * 0.5f;
    // The block's upper-left corner, in the node's space (origin at its centre, y up).
    const float left = -size.x * 0.5f + padding.left + (innerW - blockW) * alignX;
    const float top = size.y * 0.5f - padding.top - (innerH - blockH) * alignY;

    const bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    // Counts active children only, so an inactive one leaves no empty cell.
    int index = 0;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        Node* child = self.child(i);
        if (!child->activeSelf()) continue;
        // Filling across 3 columns, index 4 lands in column 1, row 1; filling down 2 rows, index 3
        // lands in column 1, row 1. The flips then mirror the cell within the block, so column 0
        // of 3 becomes column 2.
        int col = startAxis == Axis::Horizontal ? index % columns : index / rows;
        int row = startAxis == Axis::Horizontal ? index / columns : index % rows;
        if (flipX) col = columns - 1 - col;
        if (flipY) row = rows - 1 - row;
        const float x = left + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f;
        const float y = top - row * (cellSize.y + spacing.y) - cellSize.y * 0.5f;
        child->setSize(cellSize);
        child->setLocalPosition({x, y, child->localPosition().z});
        ++index;
    }
}

}  // namespace engine::ui
