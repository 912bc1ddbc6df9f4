// level_bot: plays map levels headless with the game's own scene and reports
// how the bot fared, for the level tuner and the level report.
//
//   level_bot [--plays N] [--seed S] [--jobs J] [--shots N] [--max-shots N] LEVEL|FIRST-LAST ...
//
// Each level is played N times (default 20) with seeds drawn from S (default
// 1), the levels shared out among J worker processes (default 1). --shots
// replaces every level's shot count. Prints one line a level, in the order
// asked:
//   {"level": 7, "plays": [[won, fired, left, score, capped], ...], "undecided": [play, ...]}
// and a summary line on standard error, with a FAULT line for each level
// whose plays ended neither won nor lost (listed in "undecided").
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelManager.h"
#include "tools/LevelBot.h"

namespace {

struct Options {
    int plays = 20;
    std::uint64_t seed = 1;
    int jobs = 1;
    BotOptions bot;
    std::vector<int> levels;
};

int usage() {
    std::fprintf(stderr,
                 "usage: level_bot [--plays N] [--seed S] [--jobs J] [--shots N] [--max-shots N] LEVEL|FIRST-LAST ...\n"
                 "  --plays N      seeded plays a level (default 20)\n"
                 "  --seed S       first seed (default 1)\n"
                 "  --jobs J       worker processes (default 1)\n"
                 "  --shots N      every level's shot count replaced by N\n"
                 "  --max-shots N  shots after which a play is given up (default 150)\n");
    return 2;
}

template <class T>
std::optional<T> number(std::string_view v, T min, T max) {
    T n{};
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || error != std::errc() || end != v.data() + v.size() || n < min || n > max) return std::nullopt;
    return n;
}

bool addLevels(std::string_view arg, std::vector<int>& out) {
    const std::size_t dash = arg.find('-');
    const int last = LevelManager::iMaxLevelID;
    if (dash == std::string_view::npos) {
        const auto id = number<int>(arg, 1, last);
        if (!id) return false;
        out.push_back(*id);
        return true;
    }
    const auto a = number<int>(arg.substr(0, dash), 1, last);
    const auto b = number<int>(arg.substr(dash + 1), 1, last);
    if (!a || !b || *a > *b) return false;
    for (int id = *a; id <= *b; ++id) out.push_back(id);
    return true;
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--plays" || arg == "--seed" || arg == "--jobs" || arg == "--shots" || arg == "--max-shots") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (arg == "--seed") {
                const auto s = number<std::uint64_t>(*v, 0, UINT64_MAX / 2);
                if (!s) return std::nullopt;
                o.seed = *s;
                continue;
            }
            const auto n = number<int>(*v, 1, 10000);
            if (!n) return std::nullopt;
            if (arg == "--plays") o.plays = *n;
            else if (arg == "--jobs") o.jobs = std::min(*n, 256);
            else if (arg == "--shots") o.bot.shots = *n;
            else o.bot.maxShots = *n;
            continue;
        }
        if (!addLevels(arg, o.levels)) return std::nullopt;
    }
    if (o.levels.empty()) return std::nullopt;
    return o;
}

std::string playLevel(const Options& o, int level) {
    const LevelBot bot(o.bot);
    std::ostringstream line;
    std::ostringstream undecided;
    line << "{\"level\": " << level << ", \"plays\": [";
    for (int p = 0; p < o.plays; ++p) {
        const BotPlay r = bot.Play(level, o.seed * 1000003u + static_cast<std::uint64_t>(level) * 1009u +
                                              static_cast<std::uint64_t>(p));
        line << (p ? ", " : "") << "[" << r.won << ", " << r.shotsFired << ", " << r.shotsLeft << ", " << r.score
             << ", " << r.capped << "]";
        if (r.undecided) undecided << (undecided.tellp() > 0 ? ", " : "") << p;
    }
    line << "], \"undecided\": [" << undecided.str() << "]}";
    return line.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = parse(argc, argv);
    if (!parsed) return usage();
    const Options& o = *parsed;
    const int jobs = std::min<int>(o.jobs, static_cast<int>(o.levels.size()));

    // Worker k plays every jobs-th level from the k-th and writes its lines to a file of its own.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("level_bot." + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<pid_t> workers;
    for (int k = 0; k < jobs; ++k) {
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("level_bot: fork");
            return 1;
        }
        if (pid == 0) {
            std::ofstream out(dir / std::to_string(k));
            for (std::size_t i = static_cast<std::size_t>(k); i < o.levels.size(); i += static_cast<std::size_t>(jobs))
                out << o.levels[i] << ' ' << playLevel(o, o.levels[i]) << '\n' << std::flush;
            std::_Exit(out ? 0 : 1);
        }
        workers.push_back(pid);
    }
    bool ok = true;
    for (const pid_t pid : workers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::map<int, std::string> lines;
    for (int k = 0; k < jobs; ++k) {
        std::ifstream in(dir / std::to_string(k));
        int level = 0;
        std::string line;
        while (in >> level && std::getline(in >> std::ws, line)) lines[level] = line;
    }
    std::filesystem::remove_all(dir);
    int plays = 0, wins = 0, undecidedPlays = 0;
    for (const int level : o.levels) {
        const auto it = lines.find(level);
        if (it == lines.end()) {
            std::fprintf(stderr, "level_bot: level %d was not played\n", level);
            ok = false;
            continue;
        }
        std::cout << it->second << '\n';
        // Count the wins of the summary from the line itself.
        const std::string& l = it->second;
        // A play that ended neither won nor lost is a fault of the level or the game.
        const std::size_t list = l.find("\"undecided\": [");
        const std::size_t from = list == std::string::npos ? list : list + 14;
        const std::string faults = from == std::string::npos ? std::string() : l.substr(from, l.find(']', from) - from);
        if (!faults.empty()) {
            std::fprintf(stderr, "level_bot: FAULT: level %d, plays %s ended undecided\n", level, faults.c_str());
            undecidedPlays += 1 + static_cast<int>(std::count(faults.begin(), faults.end(), ','));
        }
        for (std::size_t at = l.find("[", l.find("plays")); at != std::string::npos && at < list;
             at = l.find("[", at + 1)) {
            if (at + 1 < l.size() && (l[at + 1] == '0' || l[at + 1] == '1')) {
                ++plays;
                wins += l[at + 1] == '1';
            }
        }
    }
    std::fprintf(stderr, "level_bot: %zu levels, %d plays, %d won, %d undecided\n", o.levels.size(), plays, wins,
                 undecidedPlays);
    return ok ? 0 : 1;
}
