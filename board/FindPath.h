#pragma once
// The fly level's path finder: searches the node grid of the `Grid` on the same
// object and hands what it finds to it. Its two flags are what aiming and
// shooting wait on: a path is pending (`bpath`), the character is flying
// (`bpath2`).
#include <vector>

#include "board/rules/BoardGrid.h"
#include "engine/Node.h"
#include "engine/Object.h"

class Grid;

class FindPath : public engine::Component {
public:
    static inline engine::Weak<FindPath> action;
    static inline bool bpath = false;   // a path has been found and not yet flown
    static inline bool bpath2 = false;  // the character is flying: from the request to the landing

    // The Grid on the same object, taken at start.
    engine::Weak<Grid> grid;

    void start() override;

    // Searches from (x, y) to (xx, yy). With `btest` only answers whether a path
    // of at least one step exists; else the path is stored on the grid for the
    // flight and the answer is false. Always false outside fly levels.
    bool FindingPath(int x, int y, int xx, int yy, bool btest);
    // The nodes after the start up to `end` (none when `found` is false), handed to the grid.
    bool generatePath(Cell start, Cell end, bool found, bool btest);
    static int getDistanceNodes(Cell a, Cell b);
    // Asks the grid for the flight when a path is pending, the level is not won
    // and the character is not already flying.
    void MovePeople();
    // The take-off clip has ended: the flight.
    virtual void FlyGrid();

private:
    std::vector<Cell> path_;
};
