// The fly level's driver on the board's resolver: every half second, when the
// board has changed, the character looks for the highest cell it can climb to
// and, with a path there, flies.
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/FindPath.h"
#include "board/Grid.h"
#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "engine/Routine.h"
#include "level/PassLevel.h"

namespace {

constexpr double firstWait = 0.1;
constexpr double searchEvery = 0.5;

}  // namespace

void RemoveController::MoveNextBubble() { startRoutine(IEMoveNextBubble()); }

engine::Routine RemoveController::IEMoveNextBubble() {
    co_await engine::wait(firstWait);
    for (;;) {
        MoveNextBubbleSSS();
        if (FindPath::bpath)
            if (FindPath* finder = FindPath::action.get()) finder->MovePeople();
        co_await engine::wait(searchEvery);
    }
}

void RemoveController::MoveNextBubbleSSS() {
    if (PassLevel::bWin || !bwhileturestart || !LevelManager::Instance().bflylevel || FindPath::bpath) return;
    Grid* grid = Grid::action.get();
    FindPath* finder = FindPath::action.get();
    if (!grid || !finder) return;
    // The walls are taken every time; an unchanged board asks for no new search,
    // except on the first run, which has nothing to compare with.
    const bool unchanged = grid->IEUpdate();
    if (bFlySearched && unchanged) return;
    bFlySearched = true;
    Cell target;
    if (!FindOverPos(target)) return;
    const BUBBLEDATA& at = BubbleSpawner::Instance->BubbleFlyObj->mBubbleData();
    finder->FindingPath(at.row, at.col, target.row, target.col, false);
}

bool RemoveController::FindOverPos(Cell& target) {
    Grid* grid = Grid::action.get();
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    BubbleObj* character = board ? board->BubbleFlyObj.get() : nullptr;
    if (!grid || !character) return false;
    const BUBBLEDATA& at = character->mBubbleData();
    const std::optional<Cell> found = grid->grid.FindOverPos({at.row, at.col});
    if (!found) return false;
    target = *found;
    return true;
}
