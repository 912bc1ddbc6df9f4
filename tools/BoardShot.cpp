// board_shot: plays shots on a real level with the game's own board rules,
// without the game. For level design and for checking a rule by hand.
//
//   board_shot LEVEL [--seed N] [--rotation R] [--from X,Y] ANGLE[:KEY] ...
//
// LEVEL is a level id (read from the game's resources by the game's naming
// rule) or the path of a level file. Each ANGLE is in degrees, 0 to the right
// and 90 straight up, from the shooter; KEY is the kind shot (default: a colour
// drawn as the ready queue draws it). The shooter stands at x = 0, nine rows
// below the lowest bubble, unless --from says otherwise (board units).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/BoardFill.h"
#include "board/rules/BoardGrid.h"
#include "board/rules/BoardText.h"
#include "board/rules/BubbleBoard.h"
#include "board/rules/BubbleColourChoice.h"
#include "board/rules/BubbleKindTable.h"
#include "board/rules/ShotSimulator.h"
#include "core/DataManager.h"
#include "core/LevelFile.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace {

struct Shot {
    float angle = 90;
    std::string key;
};

struct Options {
    std::string level;
    std::uint64_t seed = 1;
    int rotation = 0;
    std::optional<engine::Vec2> from;
    std::vector<Shot> shots;
};

int usage() {
    std::fprintf(stderr,
                 "usage: board_shot LEVEL [--seed N] [--rotation R] [--from X,Y] ANGLE[:KEY] ...\n"
                 "  LEVEL       a level id (e.g. 7, 250, 10001) or the path of a level file\n"
                 "  --seed N    seed of the colour draws (default 1)\n"
                 "  --rotation  the play's colour rotation 0..4 (default 0; -1 draws one)\n"
                 "  --from X,Y  the shooter's position in board units\n"
                 "  ANGLE:KEY   degrees from the right, 90 straight up; the kind shot (default drawn)\n");
    return 2;
}

// The whole argument as a whole number from min to max, or nothing.
template <class T>
std::optional<T> wholeNumber(std::string_view v, T min, T max) {
    T n{};
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || error != std::errc() || end != v.data() + v.size() || n < min || n > max) return std::nullopt;
    return n;
}

// The whole argument as a finite number, or nothing.
std::optional<float> realNumber(std::string_view v) {
    float f = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), f);
    if (v.empty() || error != std::errc() || end != v.data() + v.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

bool fail(const std::string& why) {
    std::fprintf(stderr, "board_shot: %s\n", why.c_str());
    return false;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--seed" || a == "--rotation" || a == "--from") && i + 1 >= argc) return fail(a + " needs a value");
        if (a == "--seed") {
            const auto n = wholeNumber<std::uint64_t>(argv[++i], 0, std::numeric_limits<std::uint64_t>::max());
            if (!n) return fail("--seed takes a whole number from 0");
            o.seed = *n;
        } else if (a == "--rotation") {
            const auto n = wholeNumber<int>(argv[++i], -1, 4);
            if (!n) return fail("--rotation takes 0 to 4, or -1 to draw one");
            o.rotation = *n;
        } else if (a == "--from") {
            const std::string_view v = argv[++i];
            const auto comma = v.find(',');
            const auto x = comma == std::string_view::npos ? std::nullopt : realNumber(v.substr(0, comma));
            const auto y = x ? realNumber(v.substr(comma + 1)) : std::nullopt;
            if (!y) return fail("--from takes X,Y");
            // The shot starts on the board: between its walls, from its top row to its last.
            const float left = BoardGrid::GetPosByRowAndCol(0, 0).x, right = BoardGrid::GetPosByRowAndCol(1, BoardGrid::cols - 1).x;
            const float top = BoardGrid::RowCentreY(0), bottom = BoardGrid::RowCentreY(BoardGrid::rows - 1);
            if (*x < left || *x > right || *y > top || *y < bottom)
                return fail("--from " + std::string(v) + " is off the board (x from " + std::to_string(left) + " to " +
                            std::to_string(right) + ", y from " + std::to_string(bottom) + " to " +
                            std::to_string(top) + ")");
            o.from = engine::Vec2(*x, *y);
        } else if (a.rfind("--", 0) == 0) {
            return fail("unknown option " + a);
        } else if (o.level.empty()) {
            o.level = a;
        } else {
            Shot s;
            const auto colon = a.find(':');
            const auto angle = realNumber(std::string_view(a).substr(0, colon));
            // A shot that never rises never reaches the board.
            if (!angle || *angle <= 0 || *angle >= 180)
                return fail("the angle " + a.substr(0, colon) + " is not between 0 and 180 degrees");
            s.angle = *angle;
            if (colon != std::string::npos) s.key = a.substr(colon + 1);
            o.shots.push_back(s);
        }
    }
    if (o.level.empty()) return fail("no level given");
    const bool isId = o.level.find_first_not_of("0123456789") == std::string::npos;
    if (isId && !wholeNumber<int>(o.level, 0, std::numeric_limits<int>::max()))
        return fail("the level id " + o.level + " is past the last possible id");
    if (!isId) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(o.level, ec))
            return fail("the level " + o.level +
                        (std::filesystem::exists(o.level, ec) ? " is not a regular file" : " does not exist"));
    }
    return true;
}

// The level's text, through the game's own reader (which drops a byte-order mark).
std::optional<std::string> levelText(engine::Engine& e, const std::string& level) {
    const bool isId = level.find_first_not_of("0123456789") == std::string::npos;
    if (isId) return e.resources().loadText("Data/level/" + LevelManager::LevelResourceName(std::stoi(level)));
    const std::filesystem::path file = std::filesystem::absolute(level);
    return engine::Resources(file.parent_path()).loadText(file.filename().string());
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return usage();
    engine::Log::setEchoLevel(engine::LogKind::Warning);
    // Every error the run prints (an unknown bubble key, a shot from off the
    // board) makes it end with a failure, so a script sees it.
    int errors = 0;
    const std::size_t counting = engine::Log::subscribe([&errors](engine::LogKind kind, const std::string&) {
        if (kind == engine::LogKind::Error || kind == engine::LogKind::Exception) ++errors;
    });

    engine::EngineConfig config;
    config.randomSeed = o.seed;
    engine::Engine e(config);

    const auto text = levelText(e, o.level);
    if (!text) {
        std::fprintf(stderr, "board_shot: cannot read level %s\n", o.level.c_str());
        return 1;
    }
    std::string error;
    const auto file = LevelFile::Read(*text, error);
    if (!file) {
        std::fprintf(stderr, "board_shot: level %s: %s\n", o.level.c_str(), error.c_str());
        return 1;
    }
    LevelLayers layers;
    for (const auto& entry : file->ObjChance) layers.gemSpawnChance.emplace_back(entry.key, entry.value);
    layers.LTbubble = file->bubble;
    layers.LTsub = file->sub;
    layers.Lqvsub = file->qvsub;
    layers.LTDown = file->down;

    const BubbleKindTable kinds = BubbleKindTable::FromTable(DataManager::Instance().LoadData("Bubble"));
    BubbleBoard board(kinds);
    if (!BoardFill::createBubble(board, layers, e.random(), o.rotation)) {
        std::fprintf(stderr, "board_shot: level %s does not fill a board\n", o.level.c_str());
        return 1;
    }
    std::cout << "level " << o.level << ", " << file->BallNumber << " shots\n" << BoardText::Dump(board) << "\n";

    ShotSimulator simulator(board, e.random());
    int total = 0;
    for (std::size_t n = 0; n < o.shots.size(); ++n) {
        const Shot& shot = o.shots[n];
        const int low = board.lowestRow();
        const engine::Vec2 from = o.from.value_or(engine::Vec2(0, BoardGrid::RowCentreY(std::max(0, low) + 9)));
        const std::string key =
            shot.key.empty() ? BubbleColourChoice::GetBubbleRandomKey1(board, e.random(), std::max(0, low)) : shot.key;
        const ShotReport& report = simulator.Shoot(from, ShotSimulator::DirectionFromAngle(shot.angle), key);
        total += report.score;
        std::cout << "shot " << n + 1 << ": " << key << " at " << shot.angle << " degrees from (" << from.x << ", "
                  << from.y << ")\n"
                  << ShotSimulator::Describe(report) << "\n";
    }
    std::cout << "score " << total << "\n" << BoardText::Dump(board);
    engine::Log::unsubscribe(counting);
    if (errors > 0) {
        std::fprintf(stderr, "board_shot: %d error%s above\n", errors, errors == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
