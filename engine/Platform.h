#pragma once
// Facts about the device the game runs on. On the desktop they come from the
// settings and the environment; tests set them directly.
#include <filesystem>
#include <string>

namespace engine {

enum class PlatformKind { Android, IPhone, Desktop };

struct PlatformFacts {
    // The game behaves as its phone build unless the settings say otherwise.
    PlatformKind kind = PlatformKind::Android;
    // A language name as phones report it: "English", "ChineseSimplified", "Japanese", ...
    std::string systemLanguage = "English";
    std::string deviceId;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 0.0f;  // may be unknown
    int targetFrameRate = 60;
};

// The game's data folder: $XDG_DATA_HOME/<game>, else ~/.local/share/<game>.
std::filesystem::path defaultDataDir();

// "English", "ChineseSimplified", ... from a POSIX locale such as "zh_CN.UTF-8".
std::string languageFromLocale(const std::string& locale);

// A stable per-installation id, kept in the data folder (never logged).
std::string loadOrCreateDeviceId(const std::filesystem::path& dataDir);

const char* platformKindName(PlatformKind kind);

}  // namespace engine
