/*
 * Sends game events to two analytics services over the native bridge. In the main manager, awake
 * asks for a dependency check, the answer sends the game-open event, and update then hands over
 * the player id. Its static event calls go through sendEvent, which logs and catches failures, and
 * end in logEvent, where the unavailable flag stops them. The second manager calls the bridge
 * itself and swallows its failures; it borrows only the time text from the first.
 */
#include "core/platform/ZavrelFirebaseManager.h"

#include <exception>
#include <vector>

#include "core/LevelManager.h"
#include "core/platform/GuidManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr const char* kAnalytics = "Analytics";
constexpr const char* kCrashReporter = "CrashReporter";
constexpr const char* kWatchFirstRewardAd = "watch_first_rewardAd";

// After a failed dependency check the service takes nothing for the rest of the run.
bool serviceRefuses() {
    // With no manager published, or while the check is still unanswered, this is false and events
    // are passed to the bridge; only a failed check holds them back.
    const ZavrelFirebaseManager* manager = ZavrelFirebaseManager::THIS.get();
    return manager && manager->unavailable;
}

void logEvent(std::vector<std::string> nameAndParameters) {
    if (serviceRefuses()) return;
    engine::Engine::get().bridge().call(kAnalytics, "logEvent", std::move(nameAndParameters));
}

// The list starts with the event name, followed by parameter names and values in turn; logEvent
// expects that order.
void selectContent(const std::string& contentType, const std::string& itemId) {
    logEvent({"select_content", "content_type", contentType, "item_id", itemId});
}

// Logs the line, builds the event and sends it; a failure is logged and play goes on.
template <class Build>
void sendEvent(const char* name, const std::string& line, Build build) {
    // The build step runs inside the try and before this function returns, so callers can capture
    // their arguments by reference.
    try {
        engine::Log::info(line);
        build();
    } catch (const std::exception& error) {
        engine::Log::error("ZavrelFirebaseManager ", name, ": ", error.what());
    }
}

std::string levelItem(int level) {
    return engine::Log::join("user_id:", GuidManager::UserGuid(), "##level_id:", level,
                             "##time:", ZavrelFirebaseManager::TimeText(), "##start_count:1");
}

// The content type doubles as the name in the error log, so a failed "LevelFail" event is reported
// under that name.
void levelEvent(const char* contentType, const char* line, int level) {
    sendEvent(contentType, engine::Log::join(line, level), [&] { selectContent(contentType, levelItem(level)); });
}

}  // namespace

// ---- the main manager

void ZavrelFirebaseManager::awake() {
    // An instance that is not the published one stops here, so it registers no handler and starts
    // no second check.
    if (!publishPersistent(this, THIS)) return;
    engine::NativeBridge& bridge = engine().bridge();
    // The handler is in place before the check is requested, so an early answer still finds it.
    bridge.receive(kNativeObject, "OnDependencyStatus", [this](const std::string& s) { OnDependencyStatus(s); },
                   this);
    // If the call throws, both inited and unavailable stay false: InitOver keeps returning false,
    // but events are still passed on.
    try {
        bridge.call(kAnalytics, "checkDependencies");
    } catch (const std::exception& error) {
        engine::Log::error("ZavrelFirebaseManager: the analytics dependency check did not start: ", error.what());
    }
}

void ZavrelFirebaseManager::OnDependencyStatus(const std::string& status) {
    if (inited || unavailable) return;  // the check answers once a run
    // Only the exact text "Available" counts as ready; whatever else arrives is taken as the
    // reason and cut to 60 characters for the log.
    if (status != "Available") {
        unavailable = true;
        engine::Log::error("ZavrelFirebaseManager: the analytics service is not available (",
                           status.substr(0, 60), "); no analytics this run");
        return;
    }
    app.emplace();
    // GameOpen can run before inited is set because logEvent looks only at unavailable, which is
    // still false here.
    if (!opening) GameOpen();
    opening = true;
    inited = true;
}

void ZavrelFirebaseManager::update(float /*dt*/) {
    // Until a GuidManager is published, opening stays true and the next frame tries again.
    if (!opening || !GuidManager::THIS) return;
    // Cleared before the call, so the id is handed over at most once even if the bridge throws.
    opening = false;
    engine().bridge().call(kCrashReporter, "setUserId", {GuidManager::UserGuid()});
}

std::string ZavrelFirebaseManager::TimeText() {
    engine::CivilTime t = engine::Engine::get().clock().localNow();
    // Converts to 12-hour form, where 0 and 12 both give 12: hour 0 becomes 12, hour 15 becomes 3.
    t.hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    return engine::Clock::format(t, "yyyy/MM/dd HH:mm:ss");
}

std::string ZavrelFirebaseManager::DefaultTimeText() {
    return engine::Clock::format(engine::Engine::get().clock().localNow(), "MM/dd/yyyy HH:mm:ss");
}

const char* ZavrelFirebaseManager::AdsLevelName(AdsLevel tier) {
    switch (tier) {
        case AdsLevel::low: return "low";
        case AdsLevel::mid: return "mid";
        case AdsLevel::high: return "high";
    }
    // Reached only by a value cast from outside the enumerators, which is then reported as the
    // lowest tier.
    return "low";
}

void ZavrelFirebaseManager::GameOpen() {
    sendEvent("game_open", "游戏打开 打点", [] {
        selectContent("game_open",
                      engine::Log::join("user_id:", GuidManager::UserGuid(), "##event_time:", DefaultTimeText()));
    });
}

void ZavrelFirebaseManager::LevelStart(int level) { levelEvent("LevelStart", "关卡开始 打点:", level); }
void ZavrelFirebaseManager::LevelFail(int level) { levelEvent("LevelFail", "关卡失败 打点:", level); }
void ZavrelFirebaseManager::LevelQuit(int level) { levelEvent("LevelQuit", "关卡退出 打点:", level); }

// The booster id is part of the content type as well as the details, so id 4 is sent as
// "SeletSkill:4". The level is the one selected when the event is built.
void ZavrelFirebaseManager::SeletSkill(int id) {
    sendEvent("SeletSkill", engine::Log::join("选择道具 打点:", id), [id] {
        selectContent(engine::Log::join("SeletSkill:", id),
                      engine::Log::join("user_id:", GuidManager::UserGuid(), "##skill_id:", id, "##time:", TimeText(),
                                        "##start_count:1##level_id:", LevelManager::Instance().iNowSelectLevelIndex));
    });
}

void ZavrelFirebaseManager::BuyProduct(const std::string& productId) {
    sendEvent("BuyProduct", "购买商品 打点:" + productId, [&productId] {
        selectContent("BuyProduct:" + productId,
                      engine::Log::join("user_id:", GuidManager::UserGuid(), "##product_id:", productId,
                                        "##time:", TimeText(), "##start_count:1##level_id:",
                                        LevelManager::Instance().iNowSelectLevelIndex));
    });
}

void ZavrelFirebaseManager::InnerShowLog(AdsLevel tier) {
    sendEvent("inner_show", engine::Log::join("插屏展示 打点:", AdsLevelName(tier)), [tier] {
        selectContent("inner_show",
                      engine::Log::join("user_id:", GuidManager::UserGuid(), "##inner_level:", AdsLevelName(tier)));
    });
}

void ZavrelFirebaseManager::RewardShowLog(AdsLevel tier) {
    sendEvent("reward_show", engine::Log::join("激励视频展示 打点:", AdsLevelName(tier)), [tier] {
        selectContent("reward_show",
                      engine::Log::join("user_id:", GuidManager::UserGuid(), "##reward_level:", AdsLevelName(tier)));
    });
}

// Sent under an event name of its own through logEvent, not as select_content; the count is passed
// as text.
void ZavrelFirebaseManager::arrive_15() {
    sendEvent("arrive_15", "用户到达了15关", [] { logEvent({"arrive_15", "count", "1"}); });
}

void ZavrelFirebaseManager::watchOnceRewardAd() {
    engine::PrefsStore& prefs = engine::Engine::get().prefs();
    if (prefs.getInt(kWatchFirstRewardAd) == 1) return;
    // The marker is stored before sending, so a send that fails or is held back still uses up the
    // single event.
    prefs.setInt(kWatchFirstRewardAd, 1);
    sendEvent("watch_first_rewardAd", "观看第一次激励视频",
              [] { logEvent({"watch_first_rewardAd", "watch_first_rewardAd_count", "1"}); });
}

// ---- the second manager

void ZavrelUnityAnalyticsManager::awake() {
    if (!publishPersistent(this, THIS)) return;
    engine::NativeBridge& bridge = engine().bridge();
    // As in the main manager, the handler is registered before the start call that it answers.
    bridge.receive(kNativeObject, "OnStartResult", [this](const std::string& s) { OnStartResult(s); }, this);
    try {
        // Fetching the player id is inside the try too, so a failure there is swallowed like one
        // from the bridge.
        bridge.call(kAnalytics, "start", {"analyticsUserId", GuidManager::UserGuid()});
    } catch (...) {
        // The second service's failures never reach the player.
    }
}

// Other results leave started false and are not logged.
void ZavrelUnityAnalyticsManager::OnStartResult(const std::string& result) {
    // A consent check the service could not make leaves it running as it is.
    if (result == "ok" || result == "ConsentCheckFailed") started = true;
}

// Unlike the main manager's level events, the details go out as separate parameters in name and
// value pairs.
void ZavrelUnityAnalyticsManager::LevelStart(int level) {
    try {
        engine::NativeBridge& bridge = engine::Engine::get().bridge();
        bridge.call(kAnalytics, "logEvent",
                    {"LevelStart", "user_id", GuidManager::UserGuid(), "level_id", std::to_string(level), "time",
                     ZavrelFirebaseManager::TimeText()});
        // Asks the service to send what it has queued now; if logEvent throws, this step is
        // skipped.
        bridge.call(kAnalytics, "flush");
    } catch (...) {
        // The second service's errors never reach the player.
    }
}

// Unlike BuyProduct, this carries no level id, and its text ends with the "##" separator.
void ZavrelFirebaseManager::BuyProductSuccess(const std::string& productId) {
    sendEvent("BuyProductSuccess", "购买商品成功 打点:" + productId, [&productId] {
        selectContent("BuyProductSuccess:" + productId,
                      engine::Log::join("user_id:", GuidManager::UserGuid(), "##product_id:", productId,
                                        "##time:", TimeText(), "##start_count:1##"));
    });
}
