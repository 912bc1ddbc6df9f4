/*
 * Collects the connected bubbles of one type around a cell. Visited cells carry the number of the
 * current search, so a new search only raises a counter instead of clearing the marks. Both
 * findClearBubble forms run that same flood and empty a result that is too small.
 */
#include "board/rules/ClusterSearch.h"

ClusterSearch::ClusterSearch() { stamp_.fill(0); }

void ClusterSearch::findSameBubble(const BubbleBoard& board, int row, int col, int mType, bool containMyself,
                                   std::vector<ClusterMember>& out) {
    out.clear();
    if (++generation_ == 0) {
        // The stamps wrapped: start them again so no old mark reads as seen.
        stamp_.fill(0);
        generation_ = 1;
    }
    out.push_back({{row, col}, 0});
    if (BoardGrid::IsValidPos(row, col)) mark(BoardGrid::Index(row, col));
    // `out` is the queue: each ring is reached from the ring before, in order.
    for (std::size_t head = 0; head < out.size(); ++head) {
        // A copy, because the push_back below may move the vector's storage.
        const ClusterMember from = out[head];
        if (!BoardGrid::IsValidPos(from.cell.row, from.cell.col)) continue;
        for (const std::int16_t index : BoardGrid::AroundIndex(BoardGrid::Index(from.cell.row, from.cell.col))) {
            // A negative index ends the neighbour list.
            if (index < 0) break;
            if (seen(index) || board.kindIndexAt(index) < 0 || board.typeAtIndex(index) != mType) continue;
            if (board.atIndex(index).blocksGroup()) continue;
            mark(index);
            out.push_back({BoardGrid::CellOf(index), from.ring + 1});
        }
    }
    // Left until the end, since the start cell has to seed the queue.
    if (!containMyself) out.erase(out.begin());
}

void ClusterSearch::findClearBubble(const BubbleBoard& board, Cell landed, std::vector<ClusterMember>& out) {
    const int type = board.has(landed) ? board.at(landed).mType : 0;
    findSameBubble(board, landed.row, landed.col, type, true, out);
    if (out.size() <= 2) out.clear();
}

void ClusterSearch::findClearBubble(const BubbleBoard& board, int row, int col, int mType, bool containMyself,
                                    std::vector<ClusterMember>& out) {
    findSameBubble(board, row, col, mType, containMyself, out);
    // The limit applies to the list as returned: without the start cell it asks for two joining
    // bubbles, with it for one.
    if (out.size() <= 1) out.clear();
}
