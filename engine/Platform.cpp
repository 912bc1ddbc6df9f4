#include "engine/Platform.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/Log.h"

namespace engine {

std::filesystem::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "bubble-shooter";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "bubble-shooter";
    return std::filesystem::current_path() / ".bubble-shooter";
}

std::string languageFromLocale(const std::string& locale) {
    const std::string l = locale.substr(0, locale.find('.'));
    auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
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
    if (std::ifstream in(file); in) {
        std::string id;
        std::getline(in, id);
        if (id.size() == 32) return id;
    }
    std::random_device rd;
    std::mt19937_64 gen(rd());
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[gen() % 16];
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream out(file);
    if (!(out << id << '\n')) Log::warning("Platform: cannot keep the device id in the data folder");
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
