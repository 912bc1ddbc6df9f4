#pragma once
// Which bubbles still hang: everything linked to the top row, or to a hang-point
// bubble, stays; the rest falls, and the kinds marked "down" are removed in
// place instead. Bit-parallel floods over the rows' occupancy masks.
#include <array>
#include <cstdint>
#include <vector>

#include "board/rules/BoardRequest.h"
#include "board/rules/BubbleBoard.h"

// What a fall did, for the scene to play.
struct FallOutcome {
    std::vector<RemovalRecord> removed;  // "down" kinds removed in place
    std::vector<Cell> fallen;            // off the grid, on their way to the buckets
    std::vector<BoardRequest> requests;
};

class SupportSearch {
public:
    // The unsupported bubbles, in grid order. With row 0 empty, every bubble.
    void checkFallBubble(const BubbleBoard& board, std::vector<Cell>& out);
    // `unsupported` without the bubbles that hang points hold. While a fall check
    // is pending (isFallBubbleCheck) hang points hold nothing.
    void checkFallBubbleGuadian(const BubbleBoard& board, const std::vector<Cell>& unsupported,
                                bool isFallBubbleCheck, std::vector<Cell>& out);
    // Both in one.
    void unsupported(const BubbleBoard& board, bool isFallBubbleCheck, std::vector<Cell>& out);

    // The check: unsupported "down" kinds are removed, the rest marked isFall.
    void checkFall(BubbleBoard& board, bool isFallBubbleCheck, FallOutcome& out);
    // The fall: the fall text, then every unsupported bubble leaves the grid,
    // "down" kinds through a removal; then the check again. The end-of-shot
    // colour refresh and the camera scroll that follow are the caller's.
    void FallBubble(BubbleBoard& board, bool isFallBubbleCheck, FallOutcome& out);

private:
    using Masks = std::array<std::uint16_t, BoardGrid::rows>;
    // Grows `reach` through the occupied cells of `occupied` until it is closed.
    static void flood(const Masks& occupied, Masks& reach);
    void occupancy(const BubbleBoard& board);

    Masks occupied_{};
    Masks reach_{};
    std::vector<Cell> first_;
    std::vector<Cell> second_;
    std::vector<Cell> loose_;
};
