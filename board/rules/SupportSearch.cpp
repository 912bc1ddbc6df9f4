#include "board/rules/SupportSearch.h"

namespace {

constexpr std::uint16_t rowCells(int row) { return row % 2 ? 0x3FF : 0x7FF; }

// A row's cells reached from its own cells and from the rows above and below.
// An even-row cell c touches odd-row cells c - 1 and c; an odd-row cell c
// touches even-row cells c and c + 1.
std::uint16_t fromNeighbourRow(std::uint16_t other, int row) {
    if (row % 2 == 0) return static_cast<std::uint16_t>(other | (other << 1));
    return static_cast<std::uint16_t>(other | (other >> 1));
}

}  // namespace

void SupportSearch::flood(const Masks& occupied, Masks& reach) {
    bool changed = true;
    while (changed) {
        changed = false;
        // One pass down and one up carry the reach as far as it goes along each
        // direction; repeat until a pass adds nothing.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < BoardGrid::rows; ++i) {
                const int r = pass == 0 ? i : BoardGrid::rows - 1 - i;
                const std::size_t ri = static_cast<std::size_t>(r);
                const std::uint16_t occ = occupied[ri];
                if (!occ) continue;
                std::uint16_t grown = reach[ri];
                if (r > 0) grown |= fromNeighbourRow(reach[ri - 1], r);
                if (r + 1 < BoardGrid::rows) grown |= fromNeighbourRow(reach[ri + 1], r);
                grown &= occ;
                if (!grown) continue;
                // Spread along the row through runs of occupied cells.
                for (;;) {
                    const std::uint16_t next =
                        static_cast<std::uint16_t>((grown | (grown << 1) | (grown >> 1)) & occ);
                    if (next == grown) break;
                    grown = next;
                }
                if (grown != reach[ri]) {
                    reach[ri] = grown;
                    changed = true;
                }
            }
        }
    }
}

void SupportSearch::occupancy(const BubbleBoard& board) {
    for (int r = 0; r < BoardGrid::rows; ++r) {
        occupied_[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>(board.rowMask(r) & rowCells(r));
    }
}

void SupportSearch::checkFallBubble(const BubbleBoard& board, std::vector<Cell>& out) {
    out.clear();
    occupancy(board);
    reach_.fill(0);
    // With nothing in the top row, nothing hangs: every bubble of the grid is loose.
    reach_[0] = occupied_[0];
    if (reach_[0]) flood(occupied_, reach_);
    for (int r = 0; r < BoardGrid::rows; ++r) {
        const std::uint16_t loose = static_cast<std::uint16_t>(occupied_[static_cast<std::size_t>(r)] &
                                                                ~reach_[static_cast<std::size_t>(r)]);
        for (std::uint16_t bits = loose; bits; bits = static_cast<std::uint16_t>(bits & (bits - 1))) {
            out.push_back({r, __builtin_ctz(bits)});
        }
    }
}

void SupportSearch::checkFallBubbleGuadian(const BubbleBoard& board, const std::vector<Cell>& unsupported,
                                           bool isFallBubbleCheck, std::vector<Cell>& out) {
    if (isFallBubbleCheck) {
        if (&out != &unsupported) out = unsupported;
        return;
    }
    occupancy(board);
    reach_.fill(0);
    bool anyHangPoint = false;
    for (const Cell& c : unsupported) {
        if (board.has(c) && board.kindAt(c).attributes == BubbleAttr::HangPoint) {
            reach_[static_cast<std::size_t>(c.row)] |= static_cast<std::uint16_t>(1u << c.col);
            anyHangPoint = true;
        }
    }
    if (anyHangPoint) flood(occupied_, reach_);
    // Built aside, so that `out` may be the very list it filters.
    loose_.clear();
    for (const Cell& c : unsupported) {
        if (!board.has(c)) continue;
        if (reach_[static_cast<std::size_t>(c.row)] & (1u << c.col)) continue;
        loose_.push_back(c);
    }
    out = loose_;
}

void SupportSearch::unsupported(const BubbleBoard& board, bool isFallBubbleCheck, std::vector<Cell>& out) {
    checkFallBubble(board, first_);
    checkFallBubbleGuadian(board, first_, isFallBubbleCheck, out);
}

void SupportSearch::checkFall(BubbleBoard& board, bool isFallBubbleCheck, FallOutcome& out) {
    unsupported(board, isFallBubbleCheck, second_);
    // Walk a snapshot: the removals change the grid under it.
    const std::vector<Cell> loose = second_;
    for (const Cell& c : loose) {
        if (board.has(c) && board.kindAt(c).removedInsteadOfFalling()) board.RemoveBubble(c, out.removed);
    }
    // Computed again: a removed "down" bubble may have linked others to a hang point.
    unsupported(board, isFallBubbleCheck, second_);
    for (const Cell& c : second_) board.SetFall(c, true);
}

void SupportSearch::FallBubble(BubbleBoard& board, bool isFallBubbleCheck, FallOutcome& out) {
    unsupported(board, isFallBubbleCheck, second_);
    const std::vector<Cell> loose = second_;
    const int n = static_cast<int>(loose.size());
    if (n >= 7) {
        out.requests.push_back(BoardRequest::Sound("combo2"));
        out.requests.push_back(BoardRequest::GameText(n >= 16 ? 10 : 9, {0.0f, -176.0f, 0.0f}, 0));
    }
    out.requests.push_back(BoardRequest::Girl(BoardRequest::Kind::GirlHappy2, n < 16));
    for (const Cell& c : loose) {
        if (!board.has(c)) continue;
        if (board.kindAt(c).removedInsteadOfFalling()) {
            board.RemoveBubble(c, out.removed);
        } else {
            board.SetFall(c, true);
            board.Take(c);
            out.fallen.push_back(c);
        }
    }
    checkFall(board, isFallBubbleCheck, out);
}
