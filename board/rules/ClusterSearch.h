#pragma once
// Same-colour groups: a breadth-first flood from one cell through neighbours of
// one colour type, ring by ring.
#include <array>
#include <cstdint>
#include <vector>

#include "board/rules/BubbleBoard.h"

struct ClusterMember {
    Cell cell;
    int ring = 0;  // 0 the start cell, 1 its direct neighbours, and so on
};

class ClusterSearch {
public:
    ClusterSearch();

    // The group of type `mType` connected to (row, col), in flood order: the start
    // cell first (left out when !containMyself), then each ring in the order its
    // cells were reached. The start cell itself is not tested: it is the landed
    // bubble, or the empty landing cell of an aim preview. Chained, infected and
    // closed-door bubbles neither join nor carry the flood. Reads the board only;
    // the resolution writes the rings into the bubbles.
    void findSameBubble(const BubbleBoard& board, int row, int col, int mType, bool containMyself,
                        std::vector<ClusterMember>& out);
    // A landed bubble's group, emptied when it has fewer than 3 members.
    void findClearBubble(const BubbleBoard& board, Cell landed, std::vector<ClusterMember>& out);
    // An aim preview from an empty landing cell: emptied when fewer than 2
    // bubbles would join the shot.
    void findClearBubble(const BubbleBoard& board, int row, int col, int mType, bool containMyself,
                         std::vector<ClusterMember>& out);

private:
    bool seen(int index) const { return stamp_[static_cast<std::size_t>(index)] == generation_; }
    void mark(int index) { stamp_[static_cast<std::size_t>(index)] = generation_; }

    std::array<std::uint32_t, BoardGrid::cellCount> stamp_{};
    std::uint32_t generation_ = 0;
};
