#pragma once
// The board's hexagonal grid: 150 rows of 11 cells, odd rows holding 10 cells
// shifted right by half a cell. Geometry only; what stands in the cells is
// BubbleBoard's business.
#include <array>
#include <cstdint>

#include "board/rules/BoardGeometry.h"
#include "engine/Math.h"

// A grid cell. Cell lists keep their order: it is the order of removal and of
// every tie-break.
struct Cell {
    int row = -1;
    int col = -1;
    constexpr bool operator==(const Cell&) const = default;
};

// The neighbours of a cell, at most six, in the walk order of every board rule.
struct Neighbours {
    std::array<Cell, 6> cells{};
    int count = 0;
    const Cell* begin() const { return cells.data(); }
    const Cell* end() const { return cells.data() + count; }
    int size() const { return count; }
    const Cell& operator[](int i) const { return cells[static_cast<std::size_t>(i)]; }
};

class BoardGrid {
public:
    static constexpr int rows = 150;
    static constexpr int cols = 11;
    // Slots of the flat arrays: column 10 of an odd row has a slot but is never a valid cell.
    static constexpr int cellCount = rows * cols;
    // Inset of the wall-fold lines from the walls.
    static constexpr float defaultOffsetStep = BoardGeometry::foldInset;
    static constexpr float rowFactor = BoardGeometry::rowFactor;

    static constexpr bool IsValidPos(int nRow, int nCol) {
        return nRow >= 0 && nRow < rows && nCol >= 0 && nCol < cols - (nRow % 2);
    }
    static constexpr int Index(int row, int col) { return row * cols + col; }
    static constexpr Cell CellOf(int index) { return {index / cols, index % cols}; }

    // Centre of a cell in the board's own frame, in the game's single-precision order.
    static constexpr engine::Vec2 GetPosByRowAndCol(int row, int col) {
        using namespace BoardGeometry;
        const float x = static_cast<float>((row % 2) * bubbleRadiusPx + (2 * col * bubbleRadiusPx + bubbleRadiusPx) -
                                           leftEdgePx) /
                        pixelsPerUnit;
        const float y = ((static_cast<float>((-2 * row) * bubbleRadiusPx) * rowFactor + topEdgePx) -
                         static_cast<float>(bubbleRadiusPx)) /
                        pixelsPerUnit;
        return {x, y};
    }
    static constexpr float RowCentreY(int row) { return GetPosByRowAndCol(row, 0).y; }
    // The same centres by flat cell index, from a table.
    static const engine::Vec2& Centre(int index);

    static Neighbours GetAround(int nRow, int nCol);
    // The same neighbours as flat indices in the same order, -1 past the last,
    // from a table: for the floods.
    using NeighbourIndices = std::array<std::int16_t, 6>;
    static const NeighbourIndices& AroundIndex(int index);

    // Folds a point of an unbounded straight flight back between the side walls,
    // as if the line had been reflected at x = +-(wallX - offsetStep). Any number of
    // reflections folds; only x changes.
    static engine::Vec3 MoveToPos(engine::Vec3 nowPos, float offsetStep = defaultOffsetStep);
    static float FoldX(float x, float offsetStep = defaultOffsetStep) {
        // The band between the walls is tested in double precision, as the game does.
        const double a = offsetStep;
        if (static_cast<double>(x) >= a - BoardGeometry::wallXWide && static_cast<double>(x) <= BoardGeometry::wallXWide - a)
            return x;
        return FoldOutside(x, offsetStep);
    }
    // How many walls a point at unfolded x has been reflected at (signed: negative
    // past the left wall first). Changes exactly where the fold bounces.
    static int Reflections(float x, float offsetStep = defaultOffsetStep) {
        const float b = BoardGeometry::wallX - offsetStep;
        return x >= -b && x < b ? 0 : ReflectionsOutside(x, offsetStep);
    }

    // Control point of a curved path: the midpoint pushed sideways by |End - Start| / (2r).
    static engine::Vec3 GetCenterPost(engine::Vec3 Start, engine::Vec3 End, float r, bool _bOrientation);

    static constexpr std::array<NeighbourIndices, cellCount> MakeNeighbourTable() {
        std::array<NeighbourIndices, cellCount> table{};
        for (int i = 0; i < cellCount; ++i) {
            NeighbourIndices& n = table[static_cast<std::size_t>(i)];
            n.fill(-1);
            const int r = i / cols, c = i % cols;
            if (!IsValidPos(r, c)) continue;
            const int d = r % 2 == 1 ? c + 1 : c - 1;
            const int order[6][2] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}, {r - 1, d}, {r + 1, d}};
            std::size_t k = 0;
            for (const auto& cell : order) {
                if (IsValidPos(cell[0], cell[1])) n[k++] = static_cast<std::int16_t>(Index(cell[0], cell[1]));
            }
        }
        return table;
    }
    static constexpr std::array<engine::Vec2, cellCount> MakeCentres() {
        std::array<engine::Vec2, cellCount> table{};
        for (int i = 0; i < cellCount; ++i) table[static_cast<std::size_t>(i)] = GetPosByRowAndCol(i / cols, i % cols);
        return table;
    }

private:
    static float FoldOutside(float x, float offsetStep);
    static int ReflectionsOutside(float x, float offsetStep);
};

inline constexpr std::array<engine::Vec2, BoardGrid::cellCount> CellCentres = BoardGrid::MakeCentres();

inline constexpr std::array<BoardGrid::NeighbourIndices, BoardGrid::cellCount> CellNeighbours =
    BoardGrid::MakeNeighbourTable();

inline const engine::Vec2& BoardGrid::Centre(int index) { return CellCentres[static_cast<std::size_t>(index)]; }
inline const BoardGrid::NeighbourIndices& BoardGrid::AroundIndex(int index) {
    return CellNeighbours[static_cast<std::size_t>(index)];
}
