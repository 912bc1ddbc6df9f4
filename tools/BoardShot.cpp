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
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardFill.h"
#include "board/BoardGrid.h"
#include "board/BoardText.h"
#include "board/BubbleBoard.h"
#include "board/BubbleColourChoice.h"
#include "board/BubbleKindTable.h"
#include "board/ShotSimulator.h"
#include "core/DataManager.h"
#include "core/LevelFile.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"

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

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        try {
            if (a == "--seed" && i + 1 < argc) {
                o.seed = std::stoull(argv[++i]);
            } else if (a == "--rotation" && i + 1 < argc) {
                o.rotation = std::stoi(argv[++i]);
            } else if (a == "--from" && i + 1 < argc) {
                const std::string v = argv[++i];
                const auto comma = v.find(',');
                if (comma == std::string::npos) return false;
                o.from = engine::Vec2(std::stof(v.substr(0, comma)), std::stof(v.substr(comma + 1)));
            } else if (a.rfind("--", 0) == 0) {
                return false;
            } else if (o.level.empty()) {
                o.level = a;
            } else {
                Shot s;
                const auto colon = a.find(':');
                s.angle = std::stof(a.substr(0, colon));
                if (colon != std::string::npos) s.key = a.substr(colon + 1);
                o.shots.push_back(s);
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return !o.level.empty();
}

std::optional<std::string> levelText(engine::Engine& e, const std::string& level) {
    const bool isId = !level.empty() && level.find_first_not_of("0123456789") == std::string::npos;
    if (isId) return e.resources().loadText("Data/level/" + LevelManager::LevelResourceName(std::stoi(level)));
    std::ifstream in(level, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return usage();
    engine::Log::setEchoLevel(engine::LogKind::Warning);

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
    return 0;
}
