// The board rules on a full 150-row board: the landing prediction of one shot,
// and the group plus support searches of one landing, each against a
// straightforward version that scans lists the way the rules read (every
// bubble at every march step, linear membership tests) to show what the fast
// forms (cell lookup around the march point, stamped and bitmap floods) save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "board/rules/BoardFill.h"
#include "board/rules/ClusterSearch.h"
#include "board/rules/LandingPrediction.h"
#include "board/rules/ShotSimulator.h"
#include "board/rules/SupportSearch.h"
#include "engine/Log.h"

namespace {

using engine::Vec2;

// Built on the first call and kept for the rest of the process, so the benchmarks share one table
// that outlives every board made from it.
const BubbleKindTable& kinds() {
    static const BubbleKindTable table = [] {
        std::map<std::string, std::map<std::string, std::string>> rows;
        auto add = [&](const char* key, int type, int attributes) {
            rows[key] = {{"type", std::to_string(type)}, {"img", std::to_string(type)},
                         {"attributes", std::to_string(attributes)}, {"shape", "1"}, {"down", "0"}, {"belf", "0"}};
        };
        // Types 1 to 5 become the keys "A" to "E": t = 3 gives 'A' + 2, so "C". The temporary
        // string lives until add returns, and add copies the key into the map.
        for (int t = 1; t <= 5; ++t) add(std::string(1, char('A' + t - 1)).c_str(), t, 0);
        add("GD", 10, 5);
        add("CT", 31, 3);
        add("G", 12, 0);
        return BubbleKindTable::FromRows(rows);
    }();
    return table;
}

enum class Layout {
    Random,     // every cell, random colours
    Channel,    // every cell but a channel up the middle: a shot rises to the top
    CutBelow,   // row 100 empty: the 49 rows below hang only from a hang point
    BigGroup,   // the lowest 30 rows one colour
};

// The generator starts from the same seed each time, so two benchmarks naming the same layout
// search identical boards and their times can be compared.
struct FullBoard {
    explicit FullBoard(Layout layout) : board(kinds()) {
        engine::Random random(42);
        LevelLayers level;
        level.gemSpawnChance = {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}};
        const char* colours[] = {"A", "B", "C", "D", "E"};
        for (int r = 0; r < BoardGrid::rows; ++r) {
            for (int c = 0; c < BoardGrid::cols - r % 2; ++c) {
                // Odd rows have one cell fewer, so their middle lies between columns 4 and 5 and
                // both must be open; in the 11-cell even rows column 5 alone is the middle.
                if (layout == Layout::Channel && (r % 2 ? (c == 4 || c == 5) : c == 5)) continue;
                if (layout == Layout::CutBelow && r == 100) continue;
                // Drawn after the skips but before the overrides below: an empty cell uses up no
                // draw, while a cell whose key is replaced still does. Random and BigGroup
                // therefore agree in colour wherever neither overrides.
                std::string key = colours[random.range(0, 5)];
                // Row 120 is below the empty row 100, so this bubble is cut off from the top row
                // together with the cells it has to hold.
                if (layout == Layout::CutBelow && r == 120 && c == 3) key = "GD";
                // Rows 120 to 149 make 15 even rows of 11 and 15 odd rows of 10, so the group from
                // the landing cell has at least 315 members.
                if (layout == Layout::BigGroup && r >= 120) key = "A";
                // A small group around the landing cell.
                if (layout == Layout::Random && r == 149 && c >= 4 && c <= 6) key = "A";
                level.LTbubble.push_back({key, r, c, 0, 0});
            }
        }
        BoardFill::createBubble(board, level, random, 0);
        // The shot's own cell at the bottom, for the group searches.
        landed = {149, 5};
    }
    BubbleBoard board;
    // Channel leaves this cell empty, so the group searches need one of the other layouts:
    // listCluster reads its colour type from the bubble here.
    Cell landed;
};

// --- The list-scanning forms --------------------------------------------------

struct ListBubble {
    Cell cell;
    Vec2 pos;
    int attributes;
};

// The grid bubbles in the order they were added, as the board container holds them.
std::vector<ListBubble> bubbleList(const BubbleBoard& board) {
    std::vector<std::pair<std::uint32_t, ListBubble>> ordered;
    for (int i = 0; i < BoardGrid::cellCount; ++i) {
        if (board.kindIndexAt(i) < 0) continue;
        const Cell c = BoardGrid::CellOf(i);
        ordered.push_back({board.atIndex(i).order,
                           {c, BoardGrid::GetPosByRowAndCol(c.row, c.col), board.kindAt(c).attributes}});
    }
    // The order decides the result: when two bubbles are touched at the same march step,
    // listPredictHit returns the one that comes first in this list.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ListBubble> out;
    for (auto& [order, b] : ordered) out.push_back(b);
    return out;
}

// The march walking every bubble at every step; the landing rules as the fast form.
Cell listPredictHit(const BubbleBoard& board, Vec2 start, Vec2 direction) {
    const std::vector<ListBubble> bubbles = bubbleList(board);
    Vec2 p = start;
    // Each march step covers a tenth of the direction vector, and the step limit ends a march that
    // meets nothing.
    const Vec2 step{direction.x / 10.0f, direction.y / 10.0f};
    for (int s = 0; s < LandingPredictor::maxSteps; ++s) {
        p = p + step;
        // Only the tested point is folded back between the side walls. p runs on in a straight
        // line, so the step never has to be mirrored at a bounce.
        const Vec2 q{BoardGrid::FoldX(p.x, board.offsetStep), p.y};
        for (const ListBubble& b : bubbles) {
            // A touched pass-through bubble does not end the scan, so another bubble touched at
            // the same step can still be the hit.
            if (LandingPredictor::Touches(b.cell, b.pos, q) && b.attributes != BubbleAttr::PassThrough) {
                return b.cell;
            }
        }
        // y grows towards row 0. This test follows the bubble scan, so a top-row bubble touched on
        // the last step still counts; otherwise the default Cell stands for no hit, as it does
        // when the steps run out.
        if (q.y > BoardGrid::RowCentreY(0)) return {};
    }
    return {};
}

bool listContains(const std::vector<Cell>& list, Cell c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Grows the group in rounds: each round collects in F the matching neighbours of everything found
// so far, and the search ends when a round adds none. The start cell must hold a bubble.
std::vector<Cell> listCluster(const BubbleBoard& board, Cell start) {
    const int type = board.at(start).mType;
    std::vector<Cell> L{start};
    for (;;) {
        std::vector<Cell> F;
        for (const Cell& from : L) {
            for (const Cell& n : BoardGrid::GetAround(from.row, from.col)) {
                // Checking F as well keeps a cell that borders two members from being added twice
                // in one round. The has test comes before at, so an empty cell's data is never
                // used.
                if (listContains(L, n) || listContains(F, n) || !board.has(n)) continue;
                const BubbleObjData& b = board.at(n);
                if (b.mType != type || b.blocksGroup()) continue;
                F.push_back(n);
            }
        }
        if (F.empty()) break;
        // Appended only after the round, because growing L inside the loop would invalidate the
        // iteration over it.
        L.insert(L.end(), F.begin(), F.end());
    }
    // A group needs three bubbles: two matching cells give an empty list, three are returned.
    if (L.size() <= 2) L.clear();
    return L;
}

// Floods from row 0 into S, gathers the bubbles not reached in U, floods again from the hang
// points among them into H, and returns U without H. U is filled row by row, and the result keeps
// that order.
std::vector<Cell> listUnsupported(const BubbleBoard& board) {
    std::vector<Cell> S;
    for (int c = 0; c < BoardGrid::cols; ++c) {
        if (board.has(0, c)) S.push_back({0, c});
    }
    // S is both the result and the work queue. It grows during the loop, so it is walked by index
    // and its size is read again on each pass.
    for (std::size_t i = 0; i < S.size(); ++i) {
        for (const Cell& n : BoardGrid::GetAround(S[i].row, S[i].col)) {
            if (board.has(n) && !listContains(S, n)) S.push_back(n);
        }
    }
    std::vector<Cell> U;
    for (int r = 0; r < BoardGrid::rows; ++r) {
        for (int c = 0; c < BoardGrid::cols - r % 2; ++c) {
            if (board.has(r, c) && !listContains(S, {r, c})) U.push_back({r, c});
        }
    }
    std::vector<Cell> H;
    // Hang points already joined to the top row are in S and need no flood of their own.
    for (const Cell& c : U) {
        if (board.kindAt(c).attributes == BubbleAttr::HangPoint) H.push_back(c);
    }
    // In CutBelow, U holds the 514 bubbles of rows 101 to 149. The flood from the hang point at
    // row 120 reaches them all, so nothing is returned as loose.
    for (std::size_t i = 0; i < H.size(); ++i) {
        for (const Cell& n : BoardGrid::GetAround(H[i].row, H[i].col)) {
            if (board.has(n) && !listContains(H, n)) H.push_back(n);
        }
    }
    std::vector<Cell> out;
    for (const Cell& c : U) {
        if (!listContains(H, c)) out.push_back(c);
    }
    return out;
}

// --- The shots ------------------------------------------------------------------

struct Shot {
    Layout layout;
    Vec2 start;
    float angle;
};
// A bank shot from the shooter's usual distance below the lowest row, and a
// shot up a channel through the whole board to the top row.
const Shot bankShot{Layout::Random, {0.0f, BoardGrid::RowCentreY(149) - 8.0f}, 62.0f};
// At 90 degrees the shot goes straight up from x = 0, the middle of the board, so the list form
// has to test every bubble at nearly every step.
const Shot channelShot{Layout::Channel, {0.0f, BoardGrid::RowCentreY(149) - 8.0f}, 90.0f};

// Runs before the timed loop. An error set here keeps that loop from running, so no time is
// reported for a shot on which the two forms differ.
void checkSameHit(benchmark::State& state, const FullBoard& f, const Shot& shot) {
    LandingPrediction p;
    const Vec2 dir = ShotSimulator::DirectionFromAngle(shot.angle);
    LandingPredictor::Predict(f.board, shot.start, dir, false, p);
    if (!(listPredictHit(f.board, shot.start, dir) == p.hit)) state.SkipWithError("the two forms disagree");
    state.counters["steps"] = p.steps;
}

void BM_Predict(benchmark::State& state, Shot shot) {
    engine::Log::setEcho(false);
    FullBoard f(shot.layout);
    checkSameHit(state, f, shot);
    const Vec2 dir = ShotSimulator::DirectionFromAngle(shot.angle);
    LandingPrediction p;
    for (auto _ : state) {
        LandingPredictor::Predict(f.board, shot.start, dir, false, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK_CAPTURE(BM_Predict, bank_shot, bankShot)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Predict, channel_to_top, channelShot)->Unit(benchmark::kMicrosecond);

void BM_PredictListScan(benchmark::State& state, Shot shot) {
    engine::Log::setEcho(false);
    FullBoard f(shot.layout);
    checkSameHit(state, f, shot);
    const Vec2 dir = ShotSimulator::DirectionFromAngle(shot.angle);
    // Each call collects and sorts the bubble list again, so the measured time includes that as
    // well as the march.
    for (auto _ : state) benchmark::DoNotOptimize(listPredictHit(f.board, shot.start, dir));
}
BENCHMARK_CAPTURE(BM_PredictListScan, bank_shot, bankShot)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PredictListScan, channel_to_top, channelShot)->Unit(benchmark::kMicrosecond);

// --- Group and support ----------------------------------------------------------

void checkSameSearch(benchmark::State& state, const FullBoard& f) {
    ClusterSearch search;
    SupportSearch support;
    std::vector<ClusterMember> group;
    std::vector<Cell> loose;
    search.findClearBubble(f.board, f.landed, group);
    support.unsupported(f.board, false, loose);
    std::vector<Cell> groupCells;
    for (const ClusterMember& m : group) groupCells.push_back(m.cell);
    // The vectors are compared element by element, so both forms must find the same cells in the
    // same order, not merely the same set.
    if (groupCells != listCluster(f.board, f.landed) || loose != listUnsupported(f.board)) {
        state.SkipWithError("the two forms disagree");
    }
    state.counters["group"] = static_cast<double>(group.size());
    state.counters["loose"] = static_cast<double>(loose.size());
}

void BM_GroupAndSupport(benchmark::State& state, Layout layout) {
    engine::Log::setEcho(false);
    FullBoard f(layout);
    checkSameSearch(state, f);
    ClusterSearch search;
    SupportSearch support;
    std::vector<ClusterMember> group;
    std::vector<Cell> loose;
    // Neither result can hold more cells than the board has, so reserving that many keeps vector
    // growth out of the timed loop.
    group.reserve(BoardGrid::cellCount);
    loose.reserve(BoardGrid::cellCount);
    for (auto _ : state) {
        search.findClearBubble(f.board, f.landed, group);
        support.unsupported(f.board, false, loose);
        benchmark::DoNotOptimize(group.data());
        benchmark::DoNotOptimize(loose.data());
    }
}
BENCHMARK_CAPTURE(BM_GroupAndSupport, random_colours, Layout::Random)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroupAndSupport, cut_with_hang_point, Layout::CutBelow)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroupAndSupport, big_group, Layout::BigGroup)->Unit(benchmark::kMicrosecond);

void BM_GroupAndSupportListScan(benchmark::State& state, Layout layout) {
    engine::Log::setEcho(false);
    FullBoard f(layout);
    checkSameSearch(state, f);
    // The searches only read the board, so every iteration repeats the same work, including the
    // allocation of the lists.
    for (auto _ : state) {
        benchmark::DoNotOptimize(listCluster(f.board, f.landed));
        benchmark::DoNotOptimize(listUnsupported(f.board));
    }
}
BENCHMARK_CAPTURE(BM_GroupAndSupportListScan, random_colours, Layout::Random)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroupAndSupportListScan, cut_with_hang_point, Layout::CutBelow)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroupAndSupportListScan, big_group, Layout::BigGroup)->Unit(benchmark::kMicrosecond);

}  // namespace
