/*
 * Turns the same-colour group around a landed shot into board changes and a list of requests for
 * sounds, texts and reactions. Resolve runs Find and Finish back to back. What links the two
 * halves is the member list in the outcome together with the isReadyRemove flags on the board, so
 * both must be kept between them. Finish queues reactions and the group's payment first, then
 * moves the counters, then recolours mirrors, and removes last because the earlier steps still
 * read the members from their cells.
 */
#include "board/rules/ClusterResolution.h"

#include "board/rules/BubbleScore.h"

namespace {

using Kind = BoardRequest::Kind;

constexpr std::string_view comboSound = "combo1";

}  // namespace

void ClusterResolution::Resolve(BubbleBoard& board, ClusterSearch& search, Cell landed, ShotFlags flags,
                                ClusterOutcome& out) {
    Find(board, search, landed, out);
    // Find has already reset the outcome, so an empty landing cell leaves it blank and the
    // counters untouched.
    if (!board.has(landed)) return;
    // A copy, so the shot's data does not hang on a cell that the removal in Finish empties.
    const BubbleObjData shot = board.at(landed);
    Finish(board, shot, landed, flags, out);
}

void ClusterResolution::Find(BubbleBoard& board, ClusterSearch& search, Cell landed, ClusterOutcome& out) {
    out = ClusterOutcome{};
    if (!board.has(landed)) return;
    Find(board, search, landed, board.at(landed).mType, out);
}

void ClusterResolution::Find(BubbleBoard& board, ClusterSearch& search, Cell landed, int mType,
                             ClusterOutcome& out) {
    out = ClusterOutcome{};
    if (!BoardGrid::IsValidPos(landed.row, landed.col)) return;
    search.findSameBubble(board, landed.row, landed.col, mType, true, out.members);
    // The flood lists the start cell too, so a size of 2 is the shot plus one match. After this
    // the list holds either nothing or at least 3 members.
    if (out.members.size() <= 2) out.members.clear();
    for (const ClusterMember& m : out.members) {
        if (!board.has(m.cell)) continue;  // the start cell of a shot already taken away
        BubbleObjData& b = board.at(m.cell);
        b.isReadyRemove = true;
        b.iRemoveIndex = m.ring;
    }
}

void ClusterResolution::Finish(BubbleBoard& board, const BubbleObjData& shot, Cell landed, ShotFlags flags,
                               ClusterOutcome& out) {
    // Reactions between the search and here may have taken members away: the
    // group keeps its size, and only the members still standing are touched.
    auto standing = [&board](const ClusterMember& m) -> BubbleObjData* {
        // The cell is tested before it is read, and a bubble that has since filled a member's cell
        // without the flag does not count as that member.
        return board.has(m.cell) && board.at(m.cell).isReadyRemove ? &board.at(m.cell) : nullptr;
    };
    // Counts members as found, not as still standing: a group of 7 that lost two to a reaction is
    // still paid and announced as 7.
    const int n = static_cast<int>(out.members.size());
    const int elements = shot.elementCount();
    const bool bomb = shot.skillzhadan;
    // Read before the counter moves below, so the group's total uses the combo as it stood before
    // this shot.
    const int comboBefore = board.Combo;
    auto& req = out.requests;

    // Three or four elements replace the group's own texts. Even a group of 7 is then not paid as
    // one, and its members keep isAddScore as it was.
    if (elements == 3 || elements == 4) {
        req.push_back(BoardRequest::Sound(comboSound));
        req.push_back(BoardRequest::GameText(elements == 3 ? 5 : 6, {}, 0));
        req.push_back(BoardRequest::Girl(Kind::GirlFault, true));
    } else {
        if (n >= 7) {
            const float x = BoardGrid::GetPosByRowAndCol(landed.row, landed.col).x < 0 ? -176.0f : 176.0f;
            req.push_back(BoardRequest::Sound(comboSound));
            bool paidAsGroup = false;
            for (const ClusterMember& m : out.members) {
                BubbleObjData* b = standing(m);
                // Switching off isAddScore has to come before the removal at the end. If no
                // plain-colour member is left standing, groupScore stays 0, though the text still
                // shows the total.
                if (b && b->mType <= BubbleType::LastColour) {
                    b->isAddScore = false;
                    paidAsGroup = true;
                }
            }
            const int total = BubbleScore::Group(n, comboBefore);
            // The members no longer score themselves; the group's total is paid here, once.
            if (paidAsGroup) out.groupScore = total;
            // The text appears on the half of the board where the shot landed. Sizes 7 to 16 give
            // text 7, and 17 or more give text 8.
            req.push_back(BoardRequest::GameText(n >= 17 ? 8 : 7, {x, -80.0f, 0.0f}, total));
            req.push_back(n >= 17 ? BoardRequest::Girl(Kind::GirlLively1, false)
                                  : BoardRequest::Girl(Kind::GirlHappy2, true));
        } else {
            req.push_back(BoardRequest::Girl(Kind::GirlHappy2, true));
        }
        // All four conditions must hold for a miss: a bomb that removed no group, for instance,
        // plays no miss sound.
        if (elements == 0 && n == 0 && !bomb && !flags.handled) {
            req.push_back(BoardRequest::Girl(Kind::GirlFault, false));
            req.push_back(BoardRequest::Sound("b_hit_no_match"));
        } else {
            req.push_back(BoardRequest::Girl(Kind::GirlFault, true));
        }
    }

    int elves = 0;
    for (const ClusterMember& m : out.members) {
        if (!standing(m)) continue;
        const BubbleKind& k = board.kindAt(m.cell);
        if (k.type <= BubbleType::LastColour &&
            (k.attributes == BubbleAttr::SmallElf || k.attributes == BubbleAttr::BigElf)) {
            ++elves;
        }
    }
    // Two elves give nothing, 3 to 5 give text 3, and 6 or more give text 4.
    if (elves >= 3) {
        req.push_back(BoardRequest::Sound(comboSound));
        req.push_back(BoardRequest::GameText(elves >= 6 ? 4 : 3, {}, 0));
    }

    // Combo 4 becomes 5 after a group, or 0 after an unhandled empty one. A group with a hang
    // point, or a handled shot without a group, leaves both counters alone.
    if (n >= 1) {
        if (!flags.hangPoint) {
            board.Combo += 1;
            board.NoKill = 0;
        }
    } else if (!flags.handled) {
        board.Combo = 0;
        board.NoKill += 1;
    }
    req.push_back(BoardRequest::Combo(board.Combo));
    board.SetBubbleCheck();

    // A mirror takes the colour of the first member beside it.
    for (const ClusterMember& m : out.members) {
        if (!standing(m)) continue;
        const int type = board.at(m.cell).mType;
        // The colour table is indexed by type - 1, so this range test has to come first.
        if (type < BubbleType::FirstColour || type > BubbleType::LastColour) continue;
        const std::string_view colour = BubbleKeys::Plain[static_cast<std::size_t>(type - 1)];
        for (const Cell& nb : BoardGrid::GetAround(m.cell.row, m.cell.col)) {
            if (!board.has(nb)) continue;
            BubbleObjData& mirror = board.at(nb);
            if (board.kindAt(nb).attributes != BubbleAttr::Mirror || mirror.isCheck) continue;
            if (board.ChangeTo(mirror, colour, false)) out.mirrored.emplace_back(nb, std::string(colour));
        }
    }

    // Goes in flood order from ring 0 outwards. Standing is asked again before each removal, so a
    // cell emptied by an earlier one is skipped.
    for (const ClusterMember& m : out.members)
        if (standing(m)) board.RemoveBubble(m.cell, out.removed);
}
