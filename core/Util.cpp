/*
 * Answers questions about the time, the day and a few pieces of game state. Seconds come from the
 * device clock, and day texts are written and read in the local zone as yyyyMMdd. A malformed text
 * gives no value, except that a stored date-time falls back to now. The network day held by
 * InitGame can take the place of the device's day, and CheckOnline compares the two. Nothing is
 * cached here, so each call asks the clock, the store or the managers afresh.
 */
#include "core/Util.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/OpenWindows.h"
#include "core/TestScript.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace {

engine::Clock& deviceClock() { return engine::Engine::get().clock(); }

// A running count of days, so yesterday and tomorrow are one less and one more even across the end
// of a month or year.
std::int64_t localDayNumber(const engine::CivilTime& t) { return engine::daysFromCivil(t.year, t.month, t.day); }

// Whole digits only, as fixed-width date fields are written.
bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    // The length is checked before any character is read, and out is written only on success.
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

bool isDate(int year, int month, int day) {
    // The month is tested before daysInMonth is called, so that function receives only 1 to 12.
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= engine::daysInMonth(year, month);
}

// Map tiles (chapter, row, column) that have a picture of their own.
constexpr std::array<std::string_view, 34> kMapImages = {
    "map_01_01_01", "map_01_01_02", "map_01_02_01", "map_01_02_02", "map_01_03_03", "map_01_04_03", "map_01_04_04",
    "map_02_01_01", "map_02_01_02", "map_02_02_01", "map_02_02_02", "map_02_03_03", "map_02_03_04", "map_02_04_03",
    "map_02_04_04", "map_03_01_01", "map_03_02_02", "map_03_03_03", "map_03_04_04", "map_04_01_01", "map_04_01_02",
    "map_04_02_02", "map_04_02_04", "map_04_03_01", "map_04_03_03", "map_04_04_04", "map_05_01_01", "map_05_01_02",
    "map_05_03_03", "map_05_03_04", "map_05_04_03", "map_05_04_04", "map_06_02_02", "map_07_01_01",
};

// Years 1 to 9999, the range a stored date-time can name.
constexpr std::int64_t kFirstSecond = -62135596800;
constexpr std::int64_t kLastSecond = 253402300799;

}  // namespace

// ------------------------------------------------------------------ clock

std::int64_t Util::GetNowTime() {
    // llrint rounds in the current mode, which is to nearest with ties to even.
    return static_cast<std::int64_t>(std::llrint(deviceClock().utcNow()));
}

std::string Util::GetTimeStamp() { return std::to_string(GetNowTime()); }

std::string Util::GetNowTime_Day() {
    const InitGame* game = InitGame::Action.get();
    // The network day counts only while bInitUnityConfig1 is unset and InitGame holds one;
    // otherwise the device's local day is given.
    if (!DataManager::Instance().bInitUnityConfig1 && game && !game->sNetTime.empty()) return game->sNetTime;
    return DeviceDay();
}

std::string Util::getInterNetTime() {
    const InitGame* game = InitGame::Action.get();
    return game ? game->netTime : "0";
}

bool Util::CheckOnline() {
    const DataManager& data = DataManager::Instance();
    // Test packs, a set bInitUnityConfig1 and platforms other than Android and iPhone count as
    // online without a check. On a phone the network day must have arrived and match the device's
    // day, so a clock set to another day reads as offline.
    if (data.bisTestPack || data.bInitUnityConfig1) return true;
    const engine::PlatformKind kind = engine::Engine::get().platform().kind;
    if (kind != engine::PlatformKind::Android && kind != engine::PlatformKind::IPhone) return true;
    const InitGame* game = InitGame::Action.get();
    if (!game || game->resultTime == 0) return false;
    return game->sNetTime == DeviceDay();
}

// ------------------------------------------------------------------ dates

std::string Util::DeviceDay() { return deviceClock().formatLocal(deviceClock().utcNow(), "yyyyMMdd"); }

std::optional<engine::CivilTime> Util::StampToDateTime(std::string_view seconds) {
    std::string_view digits = seconds;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    // Twelve digits cover the whole range checked below and cannot overflow the 64-bit value.
    if (digits.empty() || digits.size() > 12) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < kFirstSecond || value > kLastSecond) return std::nullopt;
    // The zone's offset at that moment, so a summer date gets its summer time.
    return deviceClock().toLocal(static_cast<double>(value));
}

std::optional<std::int64_t> Util::StringToIntTime(std::string_view day) {
    int year = 0, month = 0, date = 0;
    // The shape is checked before the calendar: "20240230" has eight digits but fails in isDate,
    // since February has no 30th.
    if (day.size() != 8 || !readDigits(day, 0, 4, year) || !readDigits(day, 4, 2, month) ||
        !readDigits(day, 6, 2, date) || !isDate(year, month, date)) {
        engine::Log::error("StringToIntTime: \"", day, "\" is no day of the form yyyyMMdd");
        return std::nullopt;
    }
    engine::CivilTime midnight;
    midnight.year = year;
    midnight.month = month;
    midnight.day = date;
    return deviceClock().fromLocal(midnight);
}

std::int64_t Util::getAdd1Time() {
    // Gives the seconds until the next local midnight: at 23:50:00 that is 600. Going by calendar
    // day instead of adding 86,400 s allows for days on which summer time starts or ends.
    const std::int64_t today = localDayNumber(deviceClock().localNow());
    const engine::CivilTime tomorrow = engine::civilFromDays(today + 1);
    return deviceClock().fromLocal(tomorrow) - GetNowTime();
}

std::string Util::GetLast_Day() {
    const std::int64_t today = localDayNumber(deviceClock().localNow());
    // On 1 March 2024 this gives "20240229".
    return engine::Clock::format(engine::civilFromDays(today - 1), "yyyyMMdd");
}

int Util::GetNowTime_FF() {
    const engine::CivilTime now = deviceClock().localNow();
    // Minute, second and millisecond stand side by side as decimal digits: 12:34:56.789 gives
    // 3456789. The hour is left out, so values repeat every hour and cannot put moments in order.
    return now.minute * 100000 + now.second * 1000 + now.millisecond;
}

void Util::SaveDateTimeInPlayerPrefs(std::string_view key, const engine::CivilTime& time) {
    // GetDateTimeInPlayerPrefs expects exactly this 19-character layout under the same unprefixed
    // key, so the two must change together. Milliseconds are not kept.
    TestScript::Instance().SetString(Keys::Unprefixed(key), engine::Clock::format(time, "yyyy-MM-dd HH:mm:ss"));
}

engine::CivilTime Util::GetDateTimeInPlayerPrefs(std::string_view key) {
    TestScript& store = TestScript::Instance();
    const std::string bare = Keys::Unprefixed(key);
    // A key that was never stored gives now without an error; only text of the wrong form is
    // logged.
    if (!store.s_HasKey(bare)) return deviceClock().localNow();
    const std::string text = store.GetString(bare);
    engine::CivilTime t;
    // The length is tested first, so the fixed positions read after it exist.
    const bool shaped = text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
                        text[16] == ':' && readDigits(text, 0, 4, t.year) && readDigits(text, 5, 2, t.month) &&
                        readDigits(text, 8, 2, t.day) && readDigits(text, 11, 2, t.hour) &&
                        readDigits(text, 14, 2, t.minute) && readDigits(text, 17, 2, t.second);
    if (!shaped || !isDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59) {
        engine::Log::error("GetDateTimeInPlayerPrefs: \"", key, "\" holds no date and time; using now");
        return deviceClock().localNow();
    }
    // The text carries no weekday, so it is worked out from the date.
    t.weekday = engine::civilFromDays(engine::daysFromCivil(t.year, t.month, t.day)).weekday;
    return t;
}

// ------------------------------------------------------------------ small services

bool Util::GetbForced_guidance() { return DataManager::Instance().bForced_guidance > 0; }

bool Util::GetNowOpenUI() {
    return OpenWindows::AnyOpen();
}

engine::Node* Util::TouchChecker(engine::Vec2 screen) {
    engine::Engine* running = engine::Engine::tryGet();
    engine::Camera* camera = engine::Camera::main();
    // Without an engine or a main camera, or with x above 5000, the touch counts as hitting
    // nothing.
    if (!running || !camera || screen.x > 5000.0f) return nullptr;
    const engine::Vec2 size = engine::ui::UiSystem::of(*running).screenSize();
    const engine::Vec3 world = camera->screenToWorldPoint(screen, size);
    engine::Collider* hit = engine::PhysicsWorld::of(*running).overlapPoint(world.xy());
    return hit ? &hit->node() : nullptr;
}

ResourceSprite Util::GetResourcesSprite(std::string_view path, float width, float height) {
    ResourceSprite sprite;
    sprite.path = std::string(path);
    // A negative size becomes 0. The sprite is only described here; no picture is loaded.
    sprite.width = std::max(0.0f, width);
    sprite.height = std::max(0.0f, height);
    return sprite;
}

bool Util::CheckMapImage(std::string_view name) {
    // The whole name has to match: "map_01_01_02" is found, "map_01_01_03" is not.
    return std::find(kMapImages.begin(), kMapImages.end(), name) != kMapImages.end();
}
