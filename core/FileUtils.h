#pragma once
// Writes a developer's text file. Only inside the game's data folder and only
// under the fixed names below: a caller cannot reach any other file, and a
// name that is a link elsewhere is refused. Nothing in the game calls it.
#include <array>
#include <string_view>

struct FileUtils {
    static constexpr std::array<std::string_view, 2> kNames = {"DebugLog.txt", "FileUtils.txt"};

    // Creates or overwrites the file `name` of the data folder with `info` and a
    // line end. False, with a logged error, for any other name, without a data
    // folder, or when the write fails.
    static bool CreateFile(std::string_view name, std::string_view info);
};
