#include "core/platform/ZavrelFirebaseManager.h"

#include <exception>
#include <vector>

#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "core/platform/GuidManager.h"

namespace {

constexpr const char* kAnalytics = "Analytics";

void selectContent(const std::string& contentType, const std::string& itemId) {
    engine::Engine::get().bridge().call(kAnalytics, "logEvent",
                                        {"select_content", "content_type", contentType, "item_id", itemId});
}

void levelEvent(const char* contentType, const char* logLine, int level) {
    try {
        engine::Log::info(logLine, level);
        selectContent(contentType, engine::Log::join("user_id:", GuidManager::UserGuid(), "##level_id:", level,
                                                     "##time:", ZavrelFirebaseManager::TimeText(), "##start_count:1"));
    } catch (const std::exception& error) {
        engine::Log::error("ZavrelFirebaseManager ", contentType, ": ", error.what());
    }
}

}  // namespace

std::string ZavrelFirebaseManager::TimeText() {
    engine::Engine& e = engine::Engine::get();
    engine::CivilTime t = e.clock().localNow();
    t.hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    return engine::Clock::format(t, "yyyy/MM/dd HH:mm:ss");
}

void ZavrelFirebaseManager::LevelFail(int level) { levelEvent("LevelFail", "关卡失败 打点:", level); }

void ZavrelFirebaseManager::LevelQuit(int level) { levelEvent("LevelQuit", "关卡退出 打点:", level); }

void ZavrelFirebaseManager::SeletSkill(int id) {
    try {
        engine::Log::info("选择道具 打点:", id);
        selectContent(engine::Log::join("SeletSkill:", id),
                      engine::Log::join("user_id:", GuidManager::UserGuid(), "##skill_id:", id, "##time:", TimeText(),
                                        "##start_count:1##level_id:", LevelManager::Instance().iNowSelectLevelIndex));
    } catch (const std::exception& error) {
        engine::Log::error("ZavrelFirebaseManager SeletSkill: ", error.what());
    }
}

void ZavrelFirebaseManager::arrive_15() {
    try {
        engine::Log::info("用户到达了15关");
        engine::Engine::get().bridge().call(kAnalytics, "logEvent", {"arrive_15", "count", "1"});
    } catch (const std::exception& error) {
        engine::Log::error("ZavrelFirebaseManager arrive_15: ", error.what());
    }
}

void ZavrelUnityAnalyticsManager::LevelStart(int level) {
    try {
        engine::NativeBridge& bridge = engine::Engine::get().bridge();
        bridge.call(kAnalytics, "logEvent",
                    {"LevelStart", "user_id", GuidManager::UserGuid(), "level_id", std::to_string(level), "time",
                     ZavrelFirebaseManager::TimeText()});
        bridge.call(kAnalytics, "flush");
    } catch (...) {
        // The second service's errors never reach the player.
    }
}

void ZavrelFirebaseManager::BuyProductSuccess(const std::string& productId) {
    engine::Log::info("ZavrelFirebaseManager BuyProductSuccess ", productId);
}
