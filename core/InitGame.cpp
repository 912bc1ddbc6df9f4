#include "core/InitGame.h"

#include <memory>

#include "core/DataManager.h"
#include "core/Singleton.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
// 2020-01-01 and 2100-01-01, UTC: a time service outside these is broken.
constexpr std::int64_t kEarliestSaneTime = 1577836800;
constexpr std::int64_t kLatestSaneTime = 4102444800;

struct PendingReply {
    bool done = false;
    engine::HttpResponse response;
};

// Keeps the count of running requests right however the routine ends.
struct RunGuard {
    int& count;
    explicit RunGuard(int& c) : count(c) { ++count; }
    ~RunGuard() { --count; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
};
}  // namespace

void InitGame::awake() {
    if (!publishPersistent(this, Action)) return;
    engine().bridge().receive(
        "InitGame", "InitTimeChina", [this](const std::string& text) { InitTimeChina(text); }, this);
}

void InitGame::start() {
    if (Action.get() != this) return;
    StartTow();
}

void InitGame::StartTow() {
    // At the first start no network day is known yet, so this is the device's day.
    DataManager::Instance().iDareCount = DataManager::Instance().GetUserDataI("DB_DareCount" + Util::GetNowTime_Day());
    GetTimeNetTime();
}

void InitGame::update(float dt) {
    sinceDayCheck_ += dt;
    if (sinceDayCheck_ < kDayCheckSeconds) return;
    sinceDayCheck_ = 0;
    checkDayRollover();
}

void InitGame::onApplicationPause(bool paused) {
    if (!paused) checkDayRollover();
}

void InitGame::GetTimeNetTime() { startRoutine(GetTimewww()); }

int InitGame::deviceDayNumber() const {
    const engine::CivilTime now = engine().clock().localNow();
    return static_cast<int>(engine::daysFromCivil(now.year, now.month, now.day));
}

void InitGame::checkDayRollover() {
    if (runsStarted_ == 0 || runsPending_ > 0) return;
    if (deviceDayNumber() != requestedOnDay_) GetTimeNetTime();
}

engine::Routine InitGame::GetTimewww() {
    RunGuard guard(runsPending_);
    const std::uint64_t run = ++runsStarted_;
    requestedOnDay_ = deviceDayNumber();
    co_await engine::wait(0.1);

    engine::Engine& e = engine();
    if (e.platform().kind != engine::PlatformKind::Android) {
        applyDay(run, Util::DeviceDay(), false);
        co_return;
    }

    const engine::Settings& settings = e.settings();
    engine::HttpRequest request;
    request.host = settings.getString("time.host");
    if (request.host.empty()) {
        // No time service configured: the device clock is the answer.
        applyDay(run, Util::DeviceDay(), true);
        co_return;
    }
    const std::string scheme = settings.getString("time.scheme");
    request.scheme = scheme.empty() ? "http" : scheme;
    request.path = std::string(kTimePath);
    request.timeoutSeconds = settings.getDouble("time.timeoutSeconds", 5.0);
    request.maxBytes = kTimeReplyMaxBytes;

    // The reply may come after this routine was cancelled; it must not write into a dead frame.
    auto pending = std::make_shared<PendingReply>();
    e.http().get(request, [pending](engine::HttpResponse response) {
        pending->response = std::move(response);
        pending->done = true;
    });
    co_await engine::waitUntil([&pending] { return pending->done; });

    const engine::HttpResponse& response = pending->response;
    if (!response.ok || response.body.empty()) {
        engine::Log::warning("GetTimewww: no network time (",
                             response.error.empty() ? std::string("empty reply") : response.error,
                             "); the device day stands in");
        applyDay(run, Util::DeviceDay(), false);
        co_return;
    }
    const auto seconds = ParseTimeReply(response.body);
    const auto when = seconds ? Util::StampToDateTime(std::to_string(*seconds)) : std::nullopt;
    if (!when) {
        engine::Log::error("GetTimewww: the time reply holds no sane Unix time (", response.body.size(),
                           " characters); the device day stands in");
        applyDay(run, Util::DeviceDay(), false);
        co_return;
    }
    applyDay(run, engine::Clock::format(*when, "yyyyMMdd"), true);
}

void InitGame::applyDay(std::uint64_t run, const std::string& day, bool fromAnswer) {
    // Overlapping requests: an older request's late answer must not set the day back.
    if (run < newestApplied_) return;
    newestApplied_ = run;
    sNetTime = day;
    netTime = day;
    resultTime = fromAnswer ? 1 : 0;
    if (fromAnswer) DataManager::Instance().iDareCount = DataManager::Instance().GetUserDataI("DB_DareCount" + sNetTime);
}

void InitGame::InitTimeChina(const std::string& text) {
    if (text.size() >= 10) {
        const auto seconds = ParseUnixSeconds(std::string_view(text).substr(0, 10));
        const auto when = seconds ? Util::StampToDateTime(std::to_string(*seconds)) : std::nullopt;
        if (when) {
            resultTime = 1;
            netTime = engine::Clock::format(*when, "yyyyMMdd");
            return;
        }
        engine::Log::error("InitTimeChina: \"", text.substr(0, 10), "\" is no sane Unix time; the device day stands in");
    }
    netTime = Util::DeviceDay();
    resultTime = 0;
}

std::optional<std::int64_t> InitGame::ParseTimeReply(std::string_view reply) {
    if (reply.size() < 12) return std::nullopt;
    return ParseUnixSeconds(reply.substr(2, 10));
}

std::optional<std::int64_t> InitGame::ParseUnixSeconds(std::string_view digits) {
    if (digits.size() != 10) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < kEarliestSaneTime || value >= kLatestSaneTime) return std::nullopt;
    return value;
}
