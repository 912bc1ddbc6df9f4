/*
 * Keeps a map of walls for the board and works out on it where the character can go. IEUpdate has
 * to run first, as both climbs return nothing until walls have been built. The two climbs share
 * one row-by-row walk and differ only in how they test a step: FindOverPos looks it up in a flood
 * fill, FindOverPosByProbes runs a path search each time. Searches and floods mark nodes with
 * their own running number, which makes older marks stale without clearing them.
 */
#include "board/rules/GridNodes.h"

#include <algorithm>
#include <cstdlib>

#include "board/rules/BubbleBoard.h"

// The mark arrays take their size from nodes_, which works because nodes_ is declared before them
// in the class.
GridNodes::GridNodes()
    : nodes_(static_cast<std::size_t>(w * h)),
      open_(nodes_.size(), 0),
      closed_(nodes_.size(), 0),
      reached_(nodes_.size(), 0) {
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            NodeItem& n = nodes_[index(x, y)];
            n.x = x;
            n.y = y;
        }
    // A node enters the open list or the flood stack at most once per run, so neither outgrows
    // this space.
    openList_.reserve(nodes_.size());
    stack_.reserve(nodes_.size());
}

GridNodes::Occupancy GridNodes::OccupancyOf(const BubbleBoard& board) {
    Occupancy cells{};
    for (int r = 0; r < w; ++r) cells[static_cast<std::size_t>(r)] = board.rowMask(r);
    return cells;
}

bool GridNodes::IEUpdate(const Occupancy& cells) {
    bool same = true;
    for (int x = 0; x < w; ++x) {
        const auto r = static_cast<std::size_t>(x);
        const std::uint16_t walls = WallsOf(x, cells[r]);
        // Only rows whose walls changed are rewritten. The first call must write them all,
        // whatever walls_ holds.
        if (built_ && walls == walls_[r]) continue;
        if (built_) same = false;
        walls_[r] = walls;
        for (int y = 0; y < h; ++y) nodes_[index(x, y)].isWall = (walls >> y) & 1u;
    }
    // Stored separately from the walls: these bits are bubbles only, without the wall added at
    // column 10 of odd rows.
    cells_ = cells;
    built_ = true;
    return same;
}

Neighbours GridNodes::getNeibourhood(int x, int y) {
    static constexpr int even[6][2] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}};
    static constexpr int odd[6][2] = {{-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {1, 1}};
    // Odd rows sit half a cell to the right, so the upper neighbours of (2, 3) are (1, 2) and (1,
    // 3), but those of (3, 3) are (2, 3) and (2, 4).
    const auto& steps = x % 2 ? odd : even;
    Neighbours out;
    for (const auto& s : steps) {
        const int nx = x + s[0];
        const int ny = y + s[1];
        if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
        out.cells[static_cast<std::size_t>(out.count++)] = {nx, ny};
    }
    return out;
}

int GridNodes::getDistanceNodes(Cell a, Cell b) {
    const int dx = std::abs(a.row - b.row);
    const int dy = std::abs(a.col - b.col);
    const int lo = std::min(dx, dy);
    // From (0, 0) to (2, 5) this gives 2 diagonal and 3 straight steps, 28 + 30 = 58. It works on
    // plain indices, so of two neighbours in the row above, the one in the same column costs 10
    // and the other 14.
    return 14 * lo + 10 * (std::max(dx, dy) - lo);
}

bool GridNodes::FindingPath(Cell start, Cell target, std::vector<Cell>* path) {
    if (path) path->clear();
    if (start.row < 0 || start.row >= w || start.col < 0 || start.col >= h || target.row < 0 || target.row >= w ||
        target.col < 0 || target.col >= h)
        return false;
    // The start is not tested for being a wall, but a wall is never entered, so a walled target is
    // found only when it is the start itself.
    ++search_;
    const int s = static_cast<int>(index(start.row, start.col));
    const int t = static_cast<int>(index(target.row, target.col));
    // Only differences of cost steer the search; the start counts from 0.
    nodes_[static_cast<std::size_t>(s)].gCost = 0;
    nodes_[static_cast<std::size_t>(s)].hCost = getDistanceNodes(start, target);
    openList_.clear();
    openList_.push_back(s);
    open_[static_cast<std::size_t>(s)] = search_;
    bool found = false;
    while (!openList_.empty()) {
        std::size_t pick = 0;
        for (std::size_t i = 1; i < openList_.size(); ++i) {
            const NodeItem& n = nodes_[static_cast<std::size_t>(openList_[i])];
            const NodeItem& c = nodes_[static_cast<std::size_t>(openList_[pick])];
            // With a pick of f 40 and h 30, a later node of f 30 and h 30 does not replace it,
            // while one of f 40 and h 20 does.
            if (n.fCost() <= c.fCost() && n.hCost < c.hCost) pick = i;
        }
        const int current = openList_[pick];
        // Erasing keeps the order of the rest. The pick depends on that order, so swapping in the
        // last element could change the path.
        openList_.erase(openList_.begin() + static_cast<std::ptrdiff_t>(pick));
        open_[static_cast<std::size_t>(current)] = 0;
        closed_[static_cast<std::size_t>(current)] = search_;
        if (current == t) {
            found = true;
            break;
        }
        const NodeItem& cur = nodes_[static_cast<std::size_t>(current)];
        const Cell here{cur.x, cur.y};
        for (const Cell& p : getNeibourhood(cur.x, cur.y)) {
            const auto pi = index(p.row, p.col);
            NodeItem& n = nodes_[pi];
            if (n.isWall || closed_[pi] == search_) continue;
            const int g = cur.gCost + getDistanceNodes(here, p);
            const bool inOpen = open_[pi] == search_;
            // A node not yet open may hold costs from an earlier search, so they are overwritten
            // whatever their value. An open node with a cheaper route is updated in place and
            // keeps its position in the list.
            if (g < n.gCost || !inOpen) {
                n.gCost = g;
                n.hCost = getDistanceNodes(p, target);
                n.parent = current;
                if (!inOpen) {
                    openList_.push_back(static_cast<int>(pi));
                    open_[pi] = search_;
                }
            }
        }
    }
    if (!found || !path) return found;
    // Walks the parents back from the target and leaves the start out, so the list has to be
    // reversed afterwards.
    for (int i = t; i != s; i = nodes_[static_cast<std::size_t>(i)].parent) path->push_back(cellOf(i));
    std::reverse(path->begin(), path->end());
    return true;
}

// FindingPath succeeds at once when both cells are equal, so that case is ruled out first.
bool GridNodes::HasPath(Cell from, Cell to) { return from != to && FindingPath(from, to); }

void GridNodes::flood(Cell start) {
    ++floodMark_;
    stack_.clear();
    const int s = static_cast<int>(index(start.row, start.col));
    reached_[static_cast<std::size_t>(s)] = floodMark_;
    stack_.push_back(s);
    while (!stack_.empty()) {
        const Cell c = cellOf(stack_.back());
        stack_.pop_back();
        for (const Cell& p : getNeibourhood(c.row, c.col)) {
            const auto pi = index(p.row, p.col);
            if (nodes_[pi].isWall || reached_[pi] == floodMark_) continue;
            // Marked when pushed, not when popped, so a node beside several reached ones is
            // stacked once.
            reached_[pi] = floodMark_;
            stack_.push_back(static_cast<int>(pi));
        }
    }
}

template <class Reaches>
std::optional<Cell> GridNodes::climb(Cell character, Reaches reaches) {
    if (!built_ || character.row < 0 || character.row >= w || character.col < 0 || character.col >= h)
        return std::nullopt;
    Cell cur = character;
    // One row below the character, but never below the last row.
    for (int i = std::min(character.row + 1, w - 1); i >= 0; --i) {
        bool moved = false;
        for (int y : climbColumns) {
            // Asked separately because occupied() knows bubbles only and would report this missing
            // cell as free.
            if (y == h - 1 && i % 2) continue;
            if (occupied(i, y)) continue;
            const Cell c{i, y};
            if (reaches(cur, c)) {
                cur = c;
                moved = true;
                break;
            }
        }
        if (!moved) break;
    }
    // Also covers a climb that stepped down, came back to its own cell and got no further.
    if (cur == character) return std::nullopt;
    return cur;
}

std::optional<Cell> GridNodes::FindOverPos(Cell character) {
    if (!built_ || character.row < 0 || character.row >= w || character.col < 0 || character.col >= h)
        return std::nullopt;
    // One flood serves every step: from an open start, all cells the climb can move to lie in the
    // same connected area.
    flood(character);
    // A search never enters a wall, so from a start that is a wall (a shot put
    // down on the character's cell) what the later probes reach is fixed by
    // the first cell the character climbs to.
    bool wallStart = isWall(character.row, character.col);
    return climb(character, [this, character, &wallStart](Cell from, Cell to) {
        if (wallStart && from != character) {
            flood(from);
            wallStart = false;
        }
        // The flood marks its start even when that is a wall, so the wall test keeps the climb
        // from stepping back onto it.
        return from != to && !isWall(to.row, to.col) && reached_[index(to.row, to.col)] == floodMark_;
    });
}

std::optional<Cell> GridNodes::FindOverPosByProbes(Cell character) {
    return climb(character, [this](Cell from, Cell to) { return HasPath(from, to); });
}
