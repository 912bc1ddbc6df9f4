#pragma once
// The board's state as flat arrays: which bubble stands in each of the 150 x 11
// cells, with the counters and colour lists the rules share. No engine objects:
// the scene draws what this holds and calls the rules on it.
//
// A bubble's kind, key and colour type change only through ChangeTo and
// SetKind, and a removal takes the bubble off the grid at once, so every grid
// bubble is one whose removal has not started.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/BoardGrid.h"
#include "board/rules/BubbleKindTable.h"
#include "board/rules/BubbleObjData.h"

// One entry of the level's palette after the play's colour rotation.
struct PaletteEntry {
    std::string key;
    int value = 0;  // its odds weight P
    int kind = BubbleKindTable::npos;
};

// A palette colour present on the board, with its weight.
struct BubbleShow {
    std::string key;
    bool show = true;
    int P = 0;
};

// A bubble that left the grid through a removal request: a copy as it was
// then (its ring is iRemoveIndex), and the score its removal adds at the
// board's combo of the request. The removal itself scores when it runs, with
// the combo then (ScoreOf): a removal asked for before the shot has counted
// pays by the combo the shot made.
struct RemovalRecord {
    Cell cell;
    BubbleObjData bubble;
    int score = 0;
};

class BubbleBoard {
public:
    static constexpr int rows = BoardGrid::rows;
    static constexpr int cols = BoardGrid::cols;

    // The table must outlive the board.
    explicit BubbleBoard(const BubbleKindTable& kinds);

    const BubbleKindTable& kinds() const { return *kinds_; }

    // Empties the grid and puts every counter back as the set-up leaves it.
    void Reset();

    // --- Cells ---------------------------------------------------------------
    bool has(int row, int col) const {
        return BoardGrid::IsValidPos(row, col) && kindGrid_[idx(row, col)] >= 0;
    }
    bool has(Cell c) const { return has(c.row, c.col); }
    // The bubble of an occupied cell (check has() first).
    BubbleObjData& at(Cell c) { return cells_[idx(c.row, c.col)]; }
    const BubbleObjData& at(Cell c) const { return cells_[idx(c.row, c.col)]; }
    const BubbleKind& kindAt(Cell c) const { return kinds_->kind(kindGrid_[idx(c.row, c.col)]); }
    // Kind index by flat cell index, -1 for an empty slot.
    int kindIndexAt(int index) const { return kindGrid_[static_cast<std::size_t>(index)]; }
    const BubbleObjData& atIndex(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    // Colour type by flat cell index, for the floods; meaningless for an empty slot.
    int typeAtIndex(int index) const { return typeGrid_[static_cast<std::size_t>(index)]; }
    // Occupied cells of a row as bits, column 0 in bit 0.
    std::uint16_t rowMask(int row) const { return rowMask_[static_cast<std::size_t>(row)]; }

    // The largest row index holding a bubble, -1 on an empty board.
    int lowestRow() const;
    int bubbleCount() const { return bubbleCount_; }
    // Bubbles in the grid and not falling, of one colour type.
    int typeCount(int type) const {
        return type < 0 || type > BubbleType::Max ? 0 : typeCount_[static_cast<std::size_t>(type)];
    }

    // --- Changes: all writes go through these, so the flat arrays stay true ---
    // Sets a bubble up in an empty valid cell from a level cell or a landed shot;
    // nullptr when the cell is invalid or taken, or the kind unknown.
    BubbleObjData* Place(const BUBBLEDATA& data, int kindIndex);
    // Takes a bubble off the grid (removed or fallen).
    void Take(Cell c);
    // Changes a bubble's kind, keeping its cell. Works on any bubble, in the
    // grid or not. False (and nothing changes) for its own key or an unknown one.
    bool ChangeTo(BubbleObjData& bubble, std::string_view key, bool bBossChange);
    // The kind, key and colour type only (a random-colour bubble's new colour).
    void SetKind(BubbleObjData& bubble, int kindIndex);
    void SetFall(Cell c, bool falling);
    // isCheck = false on every grid bubble.
    void SetBubbleCheck();

    // The data part of a removal request: a second request, a boss cell before
    // the level is won and a chain taking a plain hit leave the bubble in place;
    // otherwise it leaves the grid (a seven-cell bubble with all its cells) and
    // each bubble that left is appended to `out` with the score it adds.
    enum class Removal { Ignored, Stayed, Removed };
    Removal RemoveBubble(Cell c, std::vector<RemovalRecord>& out, bool isFallBubble = false);
    // What the removal of this bubble adds to the level score at the combo now.
    int ScoreOf(const BubbleObjData& bubble) const;

    // Palette of this play, in the level's order, after the colour rotation.
    const std::vector<PaletteEntry>& gemSpawnChance() const { return gemSpawnChance_; }
    void SetPalette(std::vector<PaletteEntry> palette);
    // For each kind, the first palette entry K whose key is the kind's, K + "J"
    // or K + "1"; -1 when none. The queue's colour window counts bubbles by it.
    int paletteMatchOfKind(int kind) const { return paletteMatch_[static_cast<std::size_t>(kind)]; }

    // --- The spawner's shared fields ----------------------------------------
    int Combo = 0;        // consecutive shots that cleared a group
    int NoKill = 0;       // consecutive shots that cleared nothing
    int randomindex = 1;  // colour rotation of this play, 0 to 4
    int iReadyNum = 2;
    int skillBingCount = 0;
    float offsetStep = BoardGrid::defaultOffsetStep;
    std::string readykey;  // the colour last dealt to the queue
    int readyindex = 0;    // how many times in a row it was dealt
    std::vector<BubbleShow> gameBubbleShow;
    std::vector<std::string> gameBubbleShow1;
    // The flying character of a fly level: kept apart, never part of the grid.
    bool hasFlyObj = false;
    BubbleObjData BubbleFlyObj;
    // Set by the level flow: boss cells may go once the level is won, and a
    // boss level's removals score nothing.
    bool bWin = false;
    bool bBossHuang = false;

private:
    static std::size_t idx(int row, int col) { return static_cast<std::size_t>(row * cols + col); }
    bool inGrid(const BubbleObjData& b) const { return &b >= cells_.data() && &b < cells_.data() + cells_.size(); }
    void countType(const BubbleObjData& b, int delta);

    const BubbleKindTable* kinds_;
    std::array<BubbleObjData, BoardGrid::cellCount> cells_{};
    std::array<std::int16_t, BoardGrid::cellCount> kindGrid_{};
    std::array<std::uint8_t, BoardGrid::cellCount> typeGrid_{};
    std::array<std::uint16_t, rows> rowMask_{};
    std::array<int, BubbleType::Max + 1> typeCount_{};
    int bubbleCount_ = 0;
    std::uint32_t nextOrder_ = 0;
    std::vector<PaletteEntry> gemSpawnChance_;
    std::vector<int> paletteMatch_;
};
