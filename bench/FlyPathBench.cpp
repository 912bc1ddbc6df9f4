// The fly level's search step on a full-height board: the character in row
// 149, a corridor winding from it up to row 0, and empty cells shut away from
// it, as a played board leaves them. One step takes the
// board's walls (one cell has changed since the last step), climbs to the
// highest reachable cell and finds the path there.
//
// Beside it the step as the rule is written: every node rebuilt and compared,
// and every cell the climb tries probed with a full search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "board/rules/GridNodes.h"

namespace {

constexpr int kRows = GridNodes::w;
constexpr int kCols = GridNodes::h;
constexpr Cell kCharacter{149, 1};

struct Board {
    GridNodes::Occupancy cells[2]{};  // the same board with one cell changed
};

void open(GridNodes::Occupancy& cells, int r, int c) {
    cells[static_cast<std::size_t>(r)] &= static_cast<std::uint16_t>(~(1u << c));
}

// Up column 1 for ten rows, across to column 8, up ten rows, back across, and
// so on to row 0. Most even rows also keep an empty cell walled in on all sides.
Board windingCorridor() {
    Board b;
    GridNodes::Occupancy& cells = b.cells[0];
    for (int r = 0; r < kRows; ++r) cells[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>((1u << (kCols - r % 2)) - 1u);
    // The character's row: its cell and the one beside it.
    open(cells, kCharacter.row, kCharacter.col + 1);
    int col = kCharacter.col;
    for (int r = kRows - 1; r >= 0; --r) {
        open(cells, r, col);
        if (r % 10 == 0 && r > 0) {
            const int to = col == 1 ? 8 : 1;
            for (int c = std::min(col, to); c <= std::max(col, to); ++c) open(cells, r, c);
            col = to;
        }
    }
    for (int r = 0; r < kRows; ++r) {
        if (r % 10 == 0 || r % 10 == 9 || r % 10 == 1) continue;  // keep clear of the crossings
        const int far = ((r / 10) % 2 == 0) ? 5 : 4;  // away from the corridor's column
        if (r % 2 == 0) open(cells, r, far);
    }
    b.cells[1] = cells;
    // A shut-in cell of row 62 filled: a board change the step must see.
    b.cells[1][62] |= static_cast<std::uint16_t>(1u << 5);
    return b;
}

// The step's last part: the path to the climb's target, which must be in row 0.
bool pathTo(benchmark::State& state, GridNodes& nodes, std::optional<Cell> target, std::vector<Cell>& path) {
    if (!target || target->row != 0) {
        state.SkipWithError("the corridor does not lead to row 0");
        return false;
    }
    nodes.FindingPath(kCharacter, *target, &path);
    benchmark::DoNotOptimize(path.data());
    return true;
}

void BM_FlySearchStep(benchmark::State& state) {
    const Board board = windingCorridor();
    GridNodes nodes;
    std::vector<Cell> path;
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        const bool unchanged = nodes.IEUpdate(board.cells[flip]);
        benchmark::DoNotOptimize(unchanged);
        if (!pathTo(state, nodes, nodes.FindOverPos(kCharacter), path)) break;
    }
    state.counters["path"] = static_cast<double>(path.size());
}
BENCHMARK(BM_FlySearchStep)->Unit(benchmark::kMicrosecond);

void BM_FlySearchStepAsWritten(benchmark::State& state) {
    const Board board = windingCorridor();
    GridNodes nodes;
    std::vector<GridNodes::NodeItem> old(static_cast<std::size_t>(kRows * kCols));
    std::vector<GridNodes::NodeItem> fresh(old.size());
    std::vector<Cell> path;
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        // Every node made anew from the board and compared with the old one.
        bool unchanged = true;
        for (int r = 0; r < kRows; ++r) {
            const std::uint16_t walls = GridNodes::WallsOf(r, board.cells[flip][static_cast<std::size_t>(r)]);
            for (int c = 0; c < kCols; ++c) {
                GridNodes::NodeItem& n = fresh[static_cast<std::size_t>(r * kCols + c)];
                n = GridNodes::NodeItem{};
                n.isWall = (walls >> c) & 1u;
                n.x = r;
                n.y = c;
                if (old[static_cast<std::size_t>(r * kCols + c)].isWall != n.isWall) unchanged = false;
            }
        }
        old.swap(fresh);
        benchmark::DoNotOptimize(unchanged);
        nodes.IEUpdate(board.cells[flip]);
        if (!pathTo(state, nodes, nodes.FindOverPosByProbes(kCharacter), path)) break;
    }
    state.counters["path"] = static_cast<double>(path.size());
}
BENCHMARK(BM_FlySearchStepAsWritten)->Unit(benchmark::kMicrosecond);

}  // namespace
