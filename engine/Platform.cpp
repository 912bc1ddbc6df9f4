/*
 * Answers questions about the machine the game runs on: where its data goes, which language a
 * locale means, which id the device has and what a platform is called. The functions keep no state
 * between calls; the device id persists through a file in the data folder passed in.
 */
#include "engine/Platform.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/Log.h"
#include "engine/RegularFile.h"

namespace engine {

std::filesystem::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "bubble-shooter";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "bubble-shooter";
    return std::filesystem::current_path() / ".bubble-shooter";
}

std::string languageFromLocale(const std::string& locale) {
    // Drops the encoding, so "zh_TW.UTF-8" is matched as "zh_TW"; without a dot the whole string
    // is kept.
    const std::string l = locale.substr(0, locale.find('.'));
    auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
    // These must be tested before the plain "zh" prefix, which would match them too.
    if (starts("zh_TW") || starts("zh_HK") || starts("zh_MO")) return "ChineseTraditional";
    if (starts("zh")) return "ChineseSimplified";
    if (starts("ja")) return "Japanese";
    if (starts("ko")) return "Korean";
    if (starts("fr")) return "French";
    if (starts("de")) return "German";
    if (starts("es")) return "Spanish";
    if (starts("pt")) return "Portuguese";
    if (starts("ru")) return "Russian";
    if (starts("th")) return "Thai";
    return "English";
}

std::string loadOrCreateDeviceId(const std::filesystem::path& dataDir) {
    const auto file = dataDir / "device-id";
    std::error_code ec;
    // A device id is 32 characters and a newline: anything longer, or a FIFO or
    // device in its place, is not ours and is replaced.
    const FileRead read = readRegularFile(file, 256);
    if (read.text) {
        const std::string id = read.text->substr(0, read.text->find('\n'));
        // Only the length is checked; an id of another length falls through and is replaced.
        if (id.size() == 32) return id;
    } else if (!read.missing) {
        Log::error("Platform: cannot read the device id \"", file.string(), "\" (", read.error, "); a new one is made");
    }
    std::random_device rd;
    std::mt19937_64 gen(rd());
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[gen() % 16];
    // The error code overload does not throw; a folder that could not be made shows up when the
    // file is opened.
    std::filesystem::create_directories(dataDir, ec);
    std::string why;
    std::FILE* out = openRegularFileForWriting(file, false, &why);
    const bool kept = out && std::fprintf(out, "%s\n", id.c_str()) > 0;
    // Output is buffered, so a failed write may surface only at the close.
    if (out && std::fclose(out) != 0) why = "the write failed";
    if (!kept || !why.empty())
        Log::warning("Platform: cannot keep the device id in the data folder (", why.empty() ? "the write failed" : why,
                     ")");
    // Returned even when it could not be stored; the next run then makes a different one.
    return id;
}

const char* platformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "Android";
        case PlatformKind::IPhone: return "IPhonePlayer";
        case PlatformKind::Desktop: return "Desktop";
    }
    return "Android";
}

}  // namespace engine
