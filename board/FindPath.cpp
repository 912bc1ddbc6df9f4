/*
 * Searches the node grid on the same object and passes the result on, with static flags gating the
 * flight. Until start has taken the grid, a search answers false.
 */
#include "board/FindPath.h"

#include "board/Grid.h"
#include "core/LevelManager.h"
#include "level/PassLevel.h"

void FindPath::start() {
    action = this;
    // Statics outlive the component; a leftover pending path would block the resolver's next
    // search.
    bpath = bpath2 = false;
    grid = node().getComponent<Grid>();
}

bool FindPath::FindingPath(int x, int y, int xx, int yy, bool btest) {
    if (!LevelManager::Instance().bflylevel) return false;
    Grid* g = grid.get();
    if (!g) return false;
    const Cell start{x, y};
    const Cell end{xx, yy};
    const bool found = g->grid.FindingPath(start, end, &path_);
    return generatePath(start, end, found, btest);
}

bool FindPath::generatePath(Cell /*start*/, Cell /*end*/, bool found, bool btest) {
    // The grid still receives a failed search, as an empty path.
    if (!found) path_.clear();
    Grid* g = grid.get();
    return g && g->updatePath(path_, btest);
}

int FindPath::getDistanceNodes(Cell a, Cell b) { return GridNodes::getDistanceNodes(a, b); }

void FindPath::MovePeople() {
    if (!bpath || PassLevel::bWin || bpath2) return;
    if (Grid* g = grid.get()) g->UnityMoveFly();
}

void FindPath::FlyGrid() {
    if (Grid* g = grid.get()) g->FlyGrid();
}
