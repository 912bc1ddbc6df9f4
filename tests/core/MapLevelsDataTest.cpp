// The 600 map levels and the map tables that follow them, as shipped: every
// level loads and holds only what the board knows, its goal can be met, the
// tutorial levels carry what their steps wait for, and the map tables cover
// every level without a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/rules/BoardGrid.h"
#include "board/rules/BubbleKindTable.h"
#include "tests/core/CoreTestSupport.h"

namespace coretest {
namespace {

// Runs the shipped data through the game's own loader and tables and checks it against the board's
// rules. Each level is loaded into the shared level manager, which holds one level at a time, so
// its values must be checked before the next load. The bubble kinds come from the Bubble table,
// and the cells are collected in a map by row and column for the checks on support, overlays and
// goals. The map tables are then compared with the same level and chapter counts.
constexpr int kLevels = 600;
// Four chapters listed by hand, then filled up to 26 with 25 each: 50 + 22 * 25 = 600, which must
// stay equal to kLevels.
const std::vector<int> kChapterSizes = [] {
    std::vector<int> sizes = {10, 10, 15, 15};
    sizes.resize(26, 25);
    return sizes;
}();
// The overlays and the layer beneath that the bubble object sets up.
const std::set<std::string> kOverlays = {"S", "L", "Suo", "YunDian", "Men", "Men1"};
const std::set<std::string> kDownKeys = {"MF1", "MF2", "MF3", "MF4"};

class MapLevelsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        kinds_ = BubbleKindTable::FromTable(data().LoadData("Bubble"));
        // With an empty table every kind lookup would fail, so the test stops here with one clear
        // failure.
        ASSERT_GT(kinds_.size(), 0);
    }
    // Loads a map level through the game's loader; false (with a failure) when it does not load.
    bool load(int id) {
        // The loader takes the level number from this index, so it has to be set first.
        level().iNowSelectLevelIndex = id;
        const bool ok = level().LoadLevelData();
        EXPECT_TRUE(ok) << "level " << id;
        return ok;
    }
    // Gives null for a key the table lacks, so callers must check before using the result.
    const BubbleKind* kindOf(const std::string& key) const {
        const int k = kinds_.find(key);
        return k == BubbleKindTable::npos ? nullptr : &kinds_.kind(k);
    }
    BubbleKindTable kinds_;
};

TEST_F(MapLevelsTest, EveryMapLevelLoadsWithKnownKindsValidCellsAndAGoalItCanMeet) {
    for (int id = 1; id <= kLevels; ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        if (!load(id)) continue;
        const LevelManager& lv = level();
        EXPECT_GE(lv.iBubbleCount, 3);
        EXPECT_GT(lv.star1, 0);
        EXPECT_LT(lv.star1, lv.star2);
        EXPECT_LT(lv.star2, lv.star3);
        // A failed ASSERT ends the whole test, leaving later levels unchecked, while a level that
        // does not load is only skipped.
        ASSERT_FALSE(lv.gemSpawnChance.empty());
        for (const auto& o : lv.gemSpawnChance) {
            const BubbleKind* k = kindOf(o.key);
            ASSERT_NE(k, nullptr) << o.key;
            EXPECT_TRUE(k->isColour()) << o.key;
            EXPECT_GT(o.value, 0) << o.key;
        }

        std::map<std::pair<int, int>, BUBBLEDATA> grid;
        for (const BUBBLEDATA& b : lv.LTbubble) {
            EXPECT_TRUE(BoardGrid::IsValidPos(b.row, b.col)) << b.row << "," << b.col;
            // emplace refuses a cell that is already taken, which is how two bubbles in one place
            // are found; the first one stays in the grid.
            EXPECT_TRUE(grid.emplace(std::pair{b.row, b.col}, b).second) << "two bubbles in " << b.row << "," << b.col;
            EXPECT_NE(kindOf(b.key), nullptr) << b.key;
        }
        ASSERT_FALSE(grid.empty());
        // Everything hangs from the top row at the start.
        std::set<std::pair<int, int>> hung;
        // Walks from the filled cells of row 0 through filled neighbours.
        std::vector<std::pair<int, int>> todo;
        for (const auto& [cell, b] : grid)
            if (cell.first == 0) todo.push_back(cell);
        while (!todo.empty()) {
            const auto cell = todo.back();
            todo.pop_back();
            // A cell can be queued by several neighbours before its turn; only the first visit
            // goes on.
            if (!hung.insert(cell).second) continue;
            for (const Cell& n : BoardGrid::GetAround(cell.first, cell.second))
                if (grid.count({n.row, n.col}) && !hung.count({n.row, n.col})) todo.push_back({n.row, n.col});
        }
        // Only cells of the grid are ever queued, so equal sizes mean that every bubble was
        // reached.
        EXPECT_EQ(hung.size(), grid.size()) << "bubbles that hang from nothing";
        for (const BUBBLEDATA& s : lv.LTsub) {
            EXPECT_TRUE(kOverlays.count(s.key)) << s.key;
            EXPECT_TRUE(grid.count({s.row, s.col})) << "an overlay on an empty cell " << s.row << "," << s.col;
        }
        for (const BUBBLEDATA& d : lv.LTDown) {
            EXPECT_TRUE(kDownKeys.count(d.key)) << d.key;
            EXPECT_TRUE(grid.count({d.row, d.col})) << d.row << "," << d.col;
        }

        // Seven-cell bubbles: a main cell and its six neighbours, all of its kind.
        int elves = 0;
        // A balance: each part cell adds 1 and each main cell takes off 6, so two whole bubbles
        // give 12 - 12 = 0. It may be negative on the way, since a main cell can come before its
        // parts.
        int parts = 0;
        for (const auto& [cell, b] : grid) {
            const BubbleKind* k = kindOf(b.key);
            if (!k) continue;
            if (k->isSevenCell()) {
                if (b.i != 0) {
                    ++parts;
                    continue;
                }
                const Neighbours around = BoardGrid::GetAround(b.row, b.col);
                // Cells at the edge have fewer neighbours, so a main cell there could not have all
                // its parts.
                EXPECT_EQ(around.size(), 6) << b.key << " at " << b.row << "," << b.col;
                for (const Cell& n : around) {
                    const auto it = grid.find({n.row, n.col});
                    ASSERT_NE(it, grid.end()) << "a part cell of " << b.row << "," << b.col << " is missing";
                    EXPECT_EQ(it->second.key, b.key);
                    EXPECT_NE(it->second.i, 0);
                }
                parts -= 6;
            }
            // Only cells whose i is 0 count, so an elf spread over several cells is one elf
            // towards the goal.
            if ((k->attributes == BubbleAttr::SmallElf || k->attributes == BubbleAttr::BigElf) && b.i == 0) ++elves;
        }
        EXPECT_EQ(parts, 0) << "part cells without their main cell";

        if (lv.bflylevel) {
            // Must hold before front() is read, which is undefined on an empty list.
            ASSERT_EQ(lv.Lqvsub.size(), 1u);
            const BUBBLEDATA& fly = lv.Lqvsub.front();
            EXPECT_EQ(fly.key, "QV");
            EXPECT_TRUE(BoardGrid::IsValidPos(fly.row, fly.col));
            EXPECT_FALSE(grid.count({fly.row, fly.col})) << "the character's cell holds a bubble";
        } else {
            EXPECT_GE(lv.iLevelCount, 1);
            EXPECT_GE(elves, lv.iLevelCount) << "fewer elves than the goal asks for";
        }
    }
}

TEST_F(MapLevelsTest, TutorialLevelsCarryWhatTheirStepsWaitFor) {
    struct Case {
        int level;
        std::vector<int> buckets;  // the Gang skills its steps use (1, 2, 4, 5)
        bool anyBucket;            // one bucket that can charge is enough
    };
    const Case cases[] = {
        {5, {2}, false},     {11, {4}, false}, {14, {2, 4}, false},       {24, {1}, false},
        {27, {1, 2, 4}, false}, {41, {}, true}, {44, {1, 2, 4, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        if (!load(c.level)) continue;
        // G3 is listed although no case uses it, so that bucket b is found at b - 1: bucket 5 is
        // granted[4].
        const int granted[] = {level().G1, level().G2, level().G3, level().G4, level().G5};
        for (const int b : c.buckets) {
            EXPECT_EQ(granted[b - 1], 1) << "bucket " << b;
        }
        // Level 41 names no bucket, so the loop above checks nothing for it and this sum does the
        // work.
        if (c.anyBucket) {
            EXPECT_GE(level().G1 + level().G2 + level().G4 + level().G5, 1);
        }
        EXPECT_FALSE(level().bflylevel);
    }
    // Level 3 swaps two different ready colours; no tutorial level is a fly level.
    if (load(3)) {
        EXPECT_GE(level().gemSpawnChance.size(), 2u);
        EXPECT_NE(level().R1, 0);
        EXPECT_NE(level().R2, 0);
        EXPECT_NE(level().R1, level().R2);
    }
    // The levels of the table above are left out here, as the loop has already checked them for
    // this.
    for (const int id : {1, 2, 3, 4, 6, 12, 16, 18, 21, 25, 28, 46, 51, 56, 76, 81, 101, 126, 151, 301, 401, 501}) {
        if (load(id)) {
            EXPECT_FALSE(level().bflylevel) << "level " << id;
        }
    }
}

TEST_F(MapLevelsTest, TheMapTablesCoverEveryLevel) {
    // Button positions: each chapter page has exactly its levels, each cell x#y.
    const ConfigTable buttons = data().LoadData("MapBtnConfig");
    for (std::size_t page = 0; page < kChapterSizes.size(); ++page) {
        const std::string column = "map" + std::to_string(page + 1);
        int count = 0;
        // Has no upper bound: a missing row reads as the default "0" and ends the count. A gap in
        // the middle ends it early too, and shows up as a count that is too small.
        for (int order = 1;; ++order) {
            const std::string cell = buttons.get(std::to_string(order), column, "0");
            if (cell == "0" || cell.empty()) break;
            const auto hash = cell.find('#');
            // Without this, substr(hash + 1) would wrap round to 0 and test the whole cell as a
            // number.
            ASSERT_NE(hash, std::string::npos) << column << " " << order;
            EXPECT_TRUE(ConfigTable::ToInt(cell.substr(0, hash))) << cell;
            EXPECT_TRUE(ConfigTable::ToInt(cell.substr(hash + 1))) << cell;
            ++count;
        }
        EXPECT_EQ(count, kChapterSizes[page]) << column;
    }
    // One row a level in the path dots and the remarks.
    for (const char* name : {"MapBtnConfig_min", "levelTypeAndRemark"}) {
        const ConfigTable table = data().LoadData(name);
        // The exact size together with every id from 1 to 600 being present rules out extra rows.
        EXPECT_EQ(table.size(), static_cast<std::size_t>(kLevels)) << name;
        for (int id = 1; id <= kLevels; ++id) EXPECT_TRUE(table.contains(std::to_string(id))) << name << " " << id;
    }
    const ConfigTable remarks = data().LoadData("levelTypeAndRemark");
    for (int id = 1; id <= kLevels; ++id) EXPECT_NE(remarks.get(std::to_string(id), "sRemark"), "") << id;
    // Chests: every chest level has its reward row and the reverse.
    const ConfigTable icons = data().LoadData("Mapicon");
    const ConfigTable rewards = data().LoadData("LevelReward");
    EXPECT_FALSE(icons.empty());
    // Equal sizes, with each icon key found among the rewards below, make the two key sets the
    // same, so the reverse needs no loop of its own.
    EXPECT_EQ(icons.size(), rewards.size());
    for (const auto& [key, row] : icons) {
        const auto id = ConfigTable::ToInt(key);
        ASSERT_TRUE(id) << key;
        EXPECT_TRUE(*id >= 1 && *id <= kLevels) << key;
        EXPECT_TRUE(rewards.contains(key)) << key;
        EXPECT_NE(icons.get(key, "icon"), "");
        EXPECT_NE(icons.get(key, "unicon"), "");
    }
    // Chapter rewards: three a chapter, rising, each below the chapter's star total.
    const ConfigTable chapters = data().LoadData("MapReward");
    ASSERT_EQ(chapters.size(), 3 * kChapterSizes.size());
    for (std::size_t c = 0; c < kChapterSizes.size(); ++c) {
        int previous = 0;
        for (int slot = 1; slot <= 3; ++slot) {
            // Rows are numbered through all chapters: the second chapter (c = 1), slot 2, is row 3
            // + 2 = 5, and the last row is 78.
            const std::string key = std::to_string(3 * c + static_cast<std::size_t>(slot));
            EXPECT_EQ(chapters.getInt(key, "Mapid"), static_cast<int>(c + 1)) << key;
            EXPECT_EQ(chapters.getInt(key, "inumber"), slot) << key;
            const int stars = chapters.getInt(key, "iStar");
            EXPECT_GT(stars, previous) << key;
            // Strictly below the total: a chapter of 10 levels has 30 stars, so its last reward
            // may ask for 29 at most.
            EXPECT_LT(stars, 3 * kChapterSizes[c]) << key;
            previous = stars;
        }
    }
}

}  // namespace
}  // namespace coretest
