/*
 * Deals colours out of what the board holds, by weight or by count. Two lists kept on the board
 * carry the state: gameBubbleShow has each present palette colour with its weight, and
 * gameBubbleShow1 has one key per matching bubble near the bottom, so its repeats act as weights.
 * The queue draw rebuilds both lists itself, while the random-colour draw reads gameBubbleShow as
 * it stands and relies on an earlier refresh. ChangeRandom recolours the grid first, then checks
 * the queue against the result.
 */
#include "board/rules/BubbleColourChoice.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Log.h"

namespace {

// The game's weighted pick: n drawn in [0, S), then the first colour whose
// running sum of weights, started at -1, reaches n. Returns the index in
// `show`, or -1 when no colour reaches n. `skip` is left out of the draw.
// Sums run in 64 bits; the draw itself is on an int, as the level reader
// keeps every level's odds within one.
int weightedPick(const std::vector<BubbleShow>& show, std::string_view skip, int emptySumDraw, engine::Random& random) {
    std::int64_t sum = 0;
    for (const BubbleShow& s : show) {
        if (s.key != skip) sum += s.P;
    }
    // A zero sum makes no draw. An emptySumDraw of -1 is met at once by the first colour not
    // skipped; 0 is never reached by zero weights, so the caller gets -1 and uses its fallback.
    const std::int64_t n =
        sum > 0 ? random.range(0, static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())))
                : emptySumDraw;
    // Starting at -1 makes the shares exact: weights 3 and 2 give n from 0 to 4 and running sums 2
    // and 4, so 0 to 2 pick the first colour and 3 to 4 the second.
    std::int64_t running = -1;
    for (std::size_t i = 0; i < show.size(); ++i) {
        if (show[i].key == skip) continue;
        running += show[i].P;
        if (running >= n) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void BubbleColourChoice::GetBubbleShow(BubbleBoard& board) {
    board.gameBubbleShow.clear();
    for (const PaletteEntry& entry : board.gemSpawnChance()) {
        // Presence goes by colour type, not by key, so a bubble of another kind with the same type
        // keeps the colour listed.
        const int type = board.kinds().kind(entry.kind).type;
        if (board.typeCount(type) > 0) board.gameBubbleShow.push_back({entry.key, true, entry.value});
    }
}

void BubbleColourChoice::GetBubbleShow1(BubbleBoard& board, int lowrow) {
    board.gameBubbleShow1.clear();
    const auto& palette = board.gemSpawnChance();
    // With lowrow 20 the walk covers rows 149 down to 9. On an empty board lowrow is -1, every
    // mask is 0 and the list stays empty.
    for (int r = BubbleBoard::rows - 1; r >= 0 && r >= lowrow - 11; --r) {
        std::uint16_t m = board.rowMask(r);
        for (int c = 0; m; ++c, m >>= 1) {
            if (!(m & 1u)) continue;
            const int index = BoardGrid::Index(r, c);
            if (board.atIndex(index).isFall) continue;
            const int p = board.paletteMatchOfKind(board.kindIndexAt(index));
            if (p >= 0) board.gameBubbleShow1.push_back(palette[static_cast<std::size_t>(p)].key);
        }
    }
}

std::string BubbleColourChoice::GetBubbleRandomKey1(BubbleBoard& board, engine::Random& random, int lowrow) {
    GetBubbleShow1(board, lowrow);
    GetBubbleShow(board);
    const auto& palette = board.gemSpawnChance();
    if (board.gameBubbleShow1.empty()) {
        if (palette.empty()) {
            engine::Log::error("BubbleColourChoice: the level has no palette colour to deal");
            return {};
        }
        // Nothing coloured near the bottom: any palette colour, present or not.
        return palette[static_cast<std::size_t>(random.range(0, static_cast<int>(palette.size())))].key;
    }
    const auto& window = board.gameBubbleShow1;
    std::string key = window[static_cast<std::size_t>(random.range(0, static_cast<int>(window.size())))];
    if (key == board.readykey) {
        // A first A sets readyindex to 1; drawing A again makes it 2, so that draw is already
        // replaced if the board shows a second colour. With one colour left, the repeat stands.
        board.readyindex += 1;
        if (board.readyindex >= 2 && board.gameBubbleShow.size() >= 2) {
            int others = 0;
            int only = -1;
            for (std::size_t i = 0; i < board.gameBubbleShow.size(); ++i) {
                if (board.gameBubbleShow[i].key != board.readykey) {
                    ++others;
                    only = static_cast<int>(i);
                }
            }
            // A single other colour is taken without a draw.
            const int pick = others == 1 ? only : weightedPick(board.gameBubbleShow, board.readykey, -1, random);
            if (pick >= 0) key = board.gameBubbleShow[static_cast<std::size_t>(pick)].key;
        }
    } else {
        board.readyindex = 1;
    }
    // The key dealt is stored, replacement included, so the next draw is compared with what the
    // queue really received.
    board.readykey = key;
    return key;
}

std::string BubbleColourChoice::GetBubbleRandomKeyStep2(BubbleBoard& board, engine::Random& random,
                                                         std::string_view _key) {
    const auto& show = board.gameBubbleShow;
    const auto& palette = board.gemSpawnChance();
    const std::string fallback = palette.empty() ? std::string() : palette.front().key;
    int pick = weightedPick(show, {}, 0, random);
    std::string key = pick >= 0 ? show[static_cast<std::size_t>(pick)].key : fallback;
    // The list holds plain palette keys and the bubble a key ending in 1: for "A1", a pick of "A"
    // is drawn again without "A". With a single colour present the bubble may keep its own.
    if (key + "1" == _key && show.size() > 1) {
        pick = weightedPick(show, key, 0, random);
        key = pick >= 0 ? show[static_cast<std::size_t>(pick)].key : fallback;
    }
    return key + "1";
}

void BubbleColourChoice::ChangeToRandom(BubbleBoard& board, Cell cell, engine::Random& random) {
    if (!board.has(cell)) return;
    BubbleObjData& b = board.at(cell);
    // Set before the lookup, so a bubble whose new kind is unknown also counts as handled and
    // ChangeRandom passes over it until the flag is cleared.
    b.isCheck = true;
    const std::string key = GetBubbleRandomKeyStep2(board, random, b.mBubbleData.key);
    const int k = board.kinds().find(key);
    if (k == BubbleKindTable::npos) {
        engine::Log::error("BubbleColourChoice: no random-colour kind \"", key, "\"; the bubble keeps \"",
                           b.mBubbleData.key, "\"");
        return;
    }
    board.SetKind(b, k);
}

void BubbleColourChoice::ReadyBubbleChange(BubbleBoard& board, std::string& key, engine::Random& random, int lowrow) {
    // Attribute codes 10 to 15 and 20 keep their key. A key unknown to the table has no attributes
    // to protect it and is replaced like a colour.
    if (const BubbleKind* kind = board.kinds().byKey(key)) {
        const int a = kind->attributes;
        if ((a >= BubbleAttr::Fire && a <= BubbleAttr::Elf) || a == BubbleAttr::Bomb) return;
    }
    key = GetBubbleRandomKey(board, random, lowrow);
}

void BubbleColourChoice::ChangeRandom(BubbleBoard& board, engine::Random& random, bool opendoor,
                                      std::span<std::string* const> readyKeys, int lowrow) {
    // Taken once for the whole walk: each bubble draws from the colours present before the first
    // recolouring, whatever the earlier ones turned into.
    GetBubbleShow(board);
    // A snapshot of the occupied cells: recolouring never adds or takes a bubble,
    // but the walk must not depend on that.
    for (int r = 0; r < BubbleBoard::rows; ++r) {
        const std::uint16_t mask = board.rowMask(r);
        for (int c = 0; c < BubbleBoard::cols; ++c) {
            if (!(mask & (1u << c))) continue;
            const Cell cell{r, c};
            BubbleObjData& b = board.at(cell);
            if (b.mBubbleData.key.empty()) continue;
            if (board.kindAt(cell).attributes == BubbleAttr::RandomColour && !b.isCheck) {
                ChangeToRandom(board, cell, random);
            }
            if (opendoor && b.door) b.bMenOpen = !b.bMenOpen;
        }
    }
    // Recolouring may have removed the last bubble of a colour or brought one back, so the queue
    // must be checked against a fresh list.
    GetBubbleShow(board);
    for (std::string* key : readyKeys) {
        if (!key) continue;
        bool present = false;
        for (const BubbleShow& s : board.gameBubbleShow) present = present || s.key == *key;
        if (!present) ReadyBubbleChange(board, *key, random, lowrow);
    }
}
