#pragma once
// The fly level's node grid and its search. One node per cell of the board: a
// wall where a bubble stands, and always at column 10 of an odd row (a cell odd
// rows do not have). The search is best-first with A*-style costs; the climb
// finds the highest cell the character can reach, one row at a time, starting
// one row below it.
//
// The search picks its next node the game's own way: the first open node,
// replaced by each later one with an f-cost not above and an h-cost below the
// current pick. That is not the textbook lowest-f choice, and the paths the
// character flies depend on it, so it is kept.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/rules/BoardGrid.h"

class BubbleBoard;

class GridNodes {
public:
    static constexpr int w = BoardGrid::rows;  // rows
    static constexpr int h = BoardGrid::cols;  // columns

    struct NodeItem {
        bool isWall = false;
        int x = 0, y = 0;  // row and column
        int gCost = 0;     // from the start
        int hCost = 0;     // estimate to the target
        int parent = -1;   // flat index of the predecessor, -1 when none
        int fCost() const { return gCost + hCost; }
    };

    // Which cells hold a bubble: bit c of word r for (r, c).
    using Occupancy = std::array<std::uint16_t, w>;
    static Occupancy OccupancyOf(const BubbleBoard& board);
    // The walls of a row: its bubbles, and column 10 on an odd row.
    static std::uint16_t WallsOf(int row, std::uint16_t cells) {
        return static_cast<std::uint16_t>(cells | (row % 2 ? 1u << (h - 1) : 0u));
    }

    GridNodes();

    // Takes the board's cells as the walls. True when no wall changed; also on
    // the first call, when there was nothing to compare with.
    bool IEUpdate(const Occupancy& cells);
    bool built() const { return built_; }

    bool occupied(int x, int y) const { return (cells_[static_cast<std::size_t>(x)] >> y) & 1u; }
    bool isWall(int x, int y) const { return nodes_[index(x, y)].isWall; }
    const NodeItem& getItemS(int x, int y) const { return nodes_[index(x, y)]; }

    // The neighbours of (x, y) in the search's order, walls included, those
    // off the grid left out. Even row: up-left, up, left, right, down-left,
    // down; odd row: up, up-right, left, right, down, down-right.
    static Neighbours getNeibourhood(int x, int y);
    // 14 per diagonal step, 10 per straight one.
    static int getDistanceNodes(Cell a, Cell b);

    // Searches from `start` to `target`. True when the target was reached;
    // `path` (when given) then holds the nodes after the start up to the
    // target, empty when they are the same node.
    bool FindingPath(Cell start, Cell target, std::vector<Cell>* path = nullptr);
    // The probe of the climb: a path of at least one step from `from` to `to`.
    bool HasPath(Cell from, Cell to);

    // The columns the climb tries in each row, in order (10 on even rows only).
    static constexpr std::array<int, 11> climbColumns{5, 4, 6, 3, 7, 2, 8, 1, 9, 10, 0};
    // The climb: the highest cell reachable row by row from the character's
    // cell, or none when the character cannot move. Answered from one flood
    // fill of what the character can reach.
    std::optional<Cell> FindOverPos(Cell character);
    // The same climb with every probe a full search, as the rule reads.
    std::optional<Cell> FindOverPosByProbes(Cell character);

private:
    static std::size_t index(int x, int y) { return static_cast<std::size_t>(x * h + y); }
    static Cell cellOf(int i) { return {i / h, i % h}; }
    // Marks every node the search could reach from `start`: the start itself
    // and, through nodes that are not walls, everything connected to it.
    void flood(Cell start);
    template <class Reaches>
    std::optional<Cell> climb(Cell character, Reaches reaches);

    bool built_ = false;
    Occupancy cells_{};
    std::array<std::uint16_t, w> walls_{};
    std::vector<NodeItem> nodes_;
    // Per-search marks: a node is open or closed in the search of the same number.
    std::uint32_t search_ = 0;
    std::vector<std::uint32_t> open_, closed_;
    std::vector<int> openList_;
    std::uint32_t floodMark_ = 0;
    std::vector<std::uint32_t> reached_;
    std::vector<int> stack_;
};
