#pragma once
// What a landed shot's same-colour group does: the texts and reactions, the
// combo and miss counters, the mirrors beside it taking its colour, and its
// removal with the score of every member.
#include <string>
#include <utility>
#include <vector>

#include "board/rules/BoardRequest.h"
#include "board/rules/ClusterSearch.h"

struct ClusterOutcome {
    std::vector<ClusterMember> members;
    std::vector<RemovalRecord> removed;  // in removal order, each with its ring and score
    std::vector<std::pair<Cell, std::string>> mirrored;  // a mirror and the colour it took
    std::vector<BoardRequest> requests;
    // A group of 7 or more is paid as one: n x 10 x m, in place of its members' own scores.
    int groupScore = 0;

    int score() const {
        int total = groupScore;
        for (const RemovalRecord& r : removed) total += r.score;
        return total;
    }
};

class ClusterResolution {
public:
    // What the shot's other effects already did: `handled` when it did something
    // besides a plain group (an element, a dye, a hang point beside it ...), so
    // an empty group is no miss; `hangPoint` when it hit a hang point, which
    // leaves the combo as it was.
    struct ShotFlags {
        bool handled = false;
        bool hangPoint = false;
    };

    // The landed bubble must stand at `landed`. Members are flagged isReadyRemove
    // and removed; the board's Combo and NoKill are counted.
    static void Resolve(BubbleBoard& board, ClusterSearch& search, Cell landed, ShotFlags flags,
                        ClusterOutcome& out);

    // The same in two halves, for a resolver whose neighbour reactions come
    // between them. Find: the group (emptied below 3), its members flagged
    // isReadyRemove with their rings. Finish: the texts, counters, mirrors and
    // the removal of the members still standing; `shot` is the landed bubble
    // as it was at the search (it may be gone by now, or never have had a cell).
    static void Find(BubbleBoard& board, ClusterSearch& search, Cell landed, ClusterOutcome& out);
    // From the cell of a shot of type `mType` that may have left it already
    // (its own effect took it): the group around it still counts it.
    static void Find(BubbleBoard& board, ClusterSearch& search, Cell landed, int mType, ClusterOutcome& out);
    static void Finish(BubbleBoard& board, const BubbleObjData& shot, Cell landed, ShotFlags flags,
                       ClusterOutcome& out);
};
