/*
 * Holds the bubbles in a flat cell array and keeps quick summaries beside it: kind and type per
 * cell, a bit mask per row, a bubble count and a count per type. Place, Take, SetKind and SetFall
 * update these together, so changes to a bubble's kind, type or falling state should go through
 * them and not be written straight into the cell. A falling bubble still occupies its cell but has
 * left the type count. RemoveBubble sits on top: it settles boss and chain, records the bubble,
 * then empties the cell.
 */
#include "board/rules/BubbleBoard.h"

#include <utility>

#include "board/rules/BubbleScore.h"
#include "engine/Log.h"

// Only a pointer to the kind table is kept, so the table must outlive the board.
BubbleBoard::BubbleBoard(const BubbleKindTable& kinds) : kinds_(&kinds) {
    paletteMatch_.assign(static_cast<std::size_t>(kinds.size()), -1);
    Reset();
}

// Empties the grid and restarts the play counters. The palette and its match table are not
// touched; SetPalette replaces them.
void BubbleBoard::Reset() {
    cells_.fill(BubbleObjData{});
    kindGrid_.fill(-1);
    typeGrid_.fill(0);
    rowMask_.fill(0);
    typeCount_.fill(0);
    bubbleCount_ = 0;
    nextOrder_ = 0;
    Combo = NoKill = 0;
    iReadyNum = 2;
    skillBingCount = 0;
    gameBubbleShow.clear();
    hasFlyObj = false;
    BubbleFlyObj = BubbleObjData{};
}

// Rows are numbered from the top down, so the search starts at the highest number. An empty board
// gives -1.
int BubbleBoard::lowestRow() const {
    for (int r = rows - 1; r >= 0; --r) {
        if (rowMask_[static_cast<std::size_t>(r)]) return r;
    }
    return -1;
}

// Types outside 0 to Max are left uncounted, which also keeps the index from going negative or
// past Max.
void BubbleBoard::countType(const BubbleObjData& b, int delta) {
    if (b.mType >= 0 && b.mType <= BubbleType::Max) typeCount_[static_cast<std::size_t>(b.mType)] += delta;
}

// Returns null and changes nothing for an invalid or taken cell or an unknown kind. The pointer
// leads to the cell's slot, not to the bubble as such: after Take the same slot is blank, and a
// later Place may fill it with another bubble.
BubbleObjData* BubbleBoard::Place(const BUBBLEDATA& data, int kindIndex) {
    if (!BoardGrid::IsValidPos(data.row, data.col) || has(data.row, data.col)) return nullptr;
    if (kindIndex < 0 || kindIndex >= kinds_->size()) return nullptr;
    const BubbleKind& kind = kinds_->kind(kindIndex);
    const std::size_t i = idx(data.row, data.col);
    BubbleObjData& b = cells_[i];
    b = BubbleObjData{};
    b.mBubbleData = data;
    b.mBubbleData.key = kind.key;
    b.kind = kindIndex;
    b.mType = kind.type;
    // Numbers rise with each placement and are not reused before the next Reset, even when a cell
    // is emptied and refilled.
    b.order = nextOrder_++;
    // The part cells of a seven-cell bubble show nothing and carry no behaviour.
    if (data.i == 0) {
        b.skilljiang = kind.attributes == BubbleAttr::Sword;
        b.skilljingling = kind.attributes == BubbleAttr::Elf;
        b.skillzhadan = kind.attributes == BubbleAttr::Bomb;
        b.isTianChong = kind.attributes == BubbleAttr::BucketFiller;
    }
    kindGrid_[i] = static_cast<std::int16_t>(kindIndex);
    typeGrid_[i] = static_cast<std::uint8_t>(kind.type);
    // Bit n stands for column n: a bubble in column 3 sets the value 8. lowestRow and
    // SetBubbleCheck rely on these bits.
    rowMask_[static_cast<std::size_t>(data.row)] |= static_cast<std::uint16_t>(1u << data.col);
    ++bubbleCount_;
    countType(b, +1);
    return &b;
}

void BubbleBoard::Take(Cell c) {
    if (!has(c)) return;
    const std::size_t i = idx(c.row, c.col);
    // SetFall has already taken a falling bubble out of the type count, so counting it down again
    // would make the total too low. This must run before the slot is cleared, because it reads the
    // bubble's type.
    if (!cells_[i].isFall) countType(cells_[i], -1);
    cells_[i] = BubbleObjData{};
    kindGrid_[i] = -1;
    typeGrid_[i] = 0;
    rowMask_[static_cast<std::size_t>(c.row)] &= static_cast<std::uint16_t>(~(1u << c.col));
    --bubbleCount_;
}

// Also works on a bubble object outside the grid, which then changes without touching the grid
// tables or counts. The skill flags stay as they are; ChangeTo handles those.
void BubbleBoard::SetKind(BubbleObjData& b, int kindIndex) {
    if (kindIndex < 0 || kindIndex >= kinds_->size()) return;
    // Decided once, before the kind changes, so that the count taken from the old type is given
    // back to the new one.
    const bool counted = inGrid(b) && b.kind >= 0 && !b.isFall;
    if (counted) countType(b, -1);
    const BubbleKind& kind = kinds_->kind(kindIndex);
    b.kind = kindIndex;
    b.mType = kind.type;
    b.mBubbleData.key = kind.key;
    if (inGrid(b)) {
        const std::size_t i = static_cast<std::size_t>(&b - cells_.data());
        kindGrid_[i] = static_cast<std::int16_t>(kindIndex);
        typeGrid_[i] = static_cast<std::uint8_t>(kind.type);
    }
    if (counted) countType(b, +1);
}

// Returns false with the bubble unchanged if it already has this key or the key is unknown.
bool BubbleBoard::ChangeTo(BubbleObjData& b, std::string_view key, bool bBossChange) {
    if (key == b.mBubbleData.key) return false;
    const int k = kinds_->find(key);
    if (k == BubbleKindTable::npos) {
        engine::Log::error("BubbleBoard: no bubble kind \"", key, "\" to change into; the bubble keeps \"",
                           b.mBubbleData.key, "\"");
        return false;
    }
    // Clears the four element flags before the switch below can set the new one. Without
    // bBossChange they stay, so a bubble can carry several at once.
    if (bBossChange) b.skillhuo = b.skillmu = b.skilldian = b.skillbing = false;
    b.isCheck = true;
    SetKind(b, k);
    switch (kinds_->kind(k).attributes) {
        case BubbleAttr::Fire: b.skillhuo = true; break;
        case BubbleAttr::Lightning: b.skilldian = true; break;
        case BubbleAttr::Ice:
            skillBingCount = 1;  // a new ice stack starts
            b.skillbing = true;
            break;
        case BubbleAttr::Wood: b.skillmu = true; break;
        case BubbleAttr::Laser: b.skillbbb = true; break;
        case BubbleAttr::Sword: b.skilljiang = true; break;
        case BubbleAttr::Elf: b.skilljingling = true; break;
        case BubbleAttr::Bomb: b.skillzhadan = true; break;
        default: break;
    }
    return true;
}

void BubbleBoard::SetFall(Cell c, bool falling) {
    if (!has(c)) return;
    BubbleObjData& b = at(c);
    // A repeated call must not move the type count a second time.
    if (b.isFall == falling) return;
    countType(b, falling ? -1 : +1);
    b.isFall = falling;
}

void BubbleBoard::SetBubbleCheck() {
    for (int r = 0; r < rows; ++r) {
        std::uint16_t m = rowMask_[static_cast<std::size_t>(r)];
        // Shifting the mask visits the columns in order and stops after the last occupied one, so
        // empty cells cost little.
        for (int c = 0; m; ++c, m >>= 1) {
            if (m & 1u) cells_[idx(r, c)].isCheck = false;
        }
    }
}

// Ignored means there was nothing to remove, Stayed that the bubble survived the hit, Removed that
// it was recorded and taken off. One call can append several records, as a seven-cell bubble goes
// as a whole.
BubbleBoard::Removal BubbleBoard::RemoveBubble(Cell c, std::vector<RemovalRecord>& out, bool isFallBubble) {
    if (!has(c)) return Removal::Ignored;
    BubbleObjData& b = at(c);
    if (b.isRemove) return Removal::Ignored;
    // The boss only ever loses hit points (the scene's part) until the level is won.
    if (b.kind == kinds_->bossKind() && !bWin) return Removal::Stayed;
    const bool falling = b.isFall || isFallBubble;
    if (b.chain) {
        // The chain breaks on any hit. A plain hit ends there and the next one removes the bubble;
        // a strong hit or a fall goes straight on to removal.
        b.chain = false;
        const bool strongHit = b.isRemoveByJian || b.isRemoveByTiechi || b.skillbing || b.skillhuo || b.skillbbb ||
                               b.skillmu || b.skilldian || b.isRemoveBy2he || b.isRemoveBy3he || b.isRemoveBy4he ||
                               b.isRemoveByShangdian || b.isRemoveByMuQiu || b.isRemoveByJingling ||
                               b.isRemoveByBing || b.isRemoveByHuo || b.isRemoveByzhadan;
        // The chain takes a plain hit and the bubble stays.
        if (!falling && !strongHit) return Removal::Stayed;
    }
    b.lock = false;
    // Set before the record is made, so the recorded bubble is already marked as removed.
    b.isRemove = true;
    const BubbleKind& kind = kinds_->kind(b.kind);
    // A bubble that has fallen scores in its bucket, not here.
    const int score = falling ? 0 : ScoreOf(b);
    out.push_back({c, b, score});
    // Take blanks the slot that b refers to, so score, record and this copy must all come first.
    // The kind reference stays good because it points into the kind table.
    const BUBBLEDATA data = b.mBubbleData;
    Take(c);
    if (kind.isSevenCell()) {
        // A part cell takes its main cell along, the main cell its parts. Only
        // cells of the same kind: an incomplete shape never takes a stranger.
        for (const Cell& n : BoardGrid::GetAround(c.row, c.col)) {
            if (!has(n) || at(n).isRemove) continue;
            const BUBBLEDATA& other = at(n).mBubbleData;
            if (other.key != data.key) continue;
            const bool fromPart = data.i != 0;
            const bool toMain = other.i == 0;
            // Goes only from part to main or from main to part. Hitting one part of a full shape
            // removes that part, then the main cell, then the other five parts: seven records. The
            // recursion ends because each cell is emptied before its neighbours are visited.
            if (fromPart == toMain) RemoveBubble(n, out, isFallBubble);
        }
    }
    return Removal::Removed;
}

// Uses Combo as it stands at the call, so the combo must be up to date before bubbles are removed.
// A kind outside the table scores 0.
int BubbleBoard::ScoreOf(const BubbleObjData& bubble) const {
    if (bubble.kind < 0 || bubble.kind >= kinds_->size()) return 0;
    return BubbleScore::Of(bubble, kinds_->kind(bubble.kind), Combo, bBossHuang);
}

// Links each kind to the first palette entry whose key it equals, alone or with "J" or "1" added.
// With a palette of A and B, the kinds B, BJ and B1 would match entry 1, and C would stay at -1.
// Only the first of two equal entries is matched.
void BubbleBoard::SetPalette(std::vector<PaletteEntry> palette) {
    gemSpawnChance_ = std::move(palette);
    paletteMatch_.assign(static_cast<std::size_t>(kinds_->size()), -1);
    for (int k = 0; k < kinds_->size(); ++k) {
        const std::string& key = kinds_->kind(k).key;
        for (std::size_t p = 0; p < gemSpawnChance_.size(); ++p) {
            const std::string& K = gemSpawnChance_[p].key;
            if (key == K || key == K + "J" || key == K + "1") {
                paletteMatch_[static_cast<std::size_t>(k)] = static_cast<int>(p);
                break;
            }
        }
    }
}
