/*
 * Writes one whitelisted text file after checking name, folder and link in that order, and reports
 * failure by a logged error and false.
 */
#include "core/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Log.h"

bool FileUtils::CreateFile(std::string_view name, std::string_view info) {
    if (std::find(kNames.begin(), kNames.end(), name) == kNames.end()) {
        // The cut to 64 characters keeps a long rejected name from flooding the log.
        engine::Log::error("FileUtils.CreateFile: \"", name.substr(0, 64), "\" is not one of the game's own files; nothing written");
        return false;
    }
    const std::filesystem::path& folder = engine::Engine::get().dataDir();
    if (folder.empty()) {
        engine::Log::error("FileUtils.CreateFile: no data folder to write \"", name, "\" into");
        return false;
    }
    const std::filesystem::path file = folder / std::string(name);
    std::error_code ec;
    // A file that does not exist yet is no link either, so a first write passes.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) {
        engine::Log::error("FileUtils.CreateFile: \"", name, "\" is a link; nothing written");
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << info << '\n';
    // Closing flushes the buffer, so a late write failure shows in the check below.
    out.close();
    if (!out) {
        engine::Log::error("FileUtils.CreateFile: could not write \"", name, "\"");
        return false;
    }
    return true;
}
