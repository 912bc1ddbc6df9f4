/*
 * Works out the current day as "yyyyMMdd" text and stores it in the start-up object. On Android a
 * request asks the time service; elsewhere, or when no usable answer comes, the device's day
 * stands in. Each request takes a run number before its first wait, and its result goes through
 * apply, which uses that number to drop results that arrive out of order. A time handed over by
 * the native side takes a separate path that neither reads nor changes the run numbers.
 */
#include "core/NetworkDay.h"

#include <memory>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
// 2020-01-01 and 2100-01-01, UTC: a time service outside these is broken.
constexpr std::int64_t kEarliestSaneTime = 1577836800;
constexpr std::int64_t kLatestSaneTime = 4102444800;

// Shared by the waiting routine and the HTTP callback. The callback sets done last, because the
// routine reads the response as soon as it sees the flag.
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

void NetworkDay::start() { owner_.startRoutine(request()); }

int NetworkDay::deviceDayNumber() const {
    const engine::CivilTime now = owner_.engine().clock().localNow();
    return static_cast<int>(engine::daysFromCivil(now.year, now.month, now.day));
}

void NetworkDay::checkRollover() {
    // Before the first request there is no recorded day to compare with, and a request still
    // running will bring its own result.
    if (runsStarted_ == 0 || runsPending_ > 0) return;
    if (deviceDayNumber() != requestedOnDay_) start();
}

engine::Routine NetworkDay::request() {
    // The guard lives in the routine's frame, so the count also falls when the routine is
    // destroyed during a wait.
    RunGuard guard(runsPending_);
    const std::uint64_t run = ++runsStarted_;
    // Recorded at the start and not on success, so checkRollover does not repeat a failed request
    // until the device's date changes.
    requestedOnDay_ = deviceDayNumber();
    co_await engine::wait(0.1);

    engine::Engine& e = owner_.engine();
    if (e.platform().kind != engine::PlatformKind::Android) {
        apply(run, Util::DeviceDay(), false);
        co_return;
    }

    const engine::Settings& settings = e.settings();
    engine::HttpRequest request;
    request.host = settings.getString("time.host");
    // Unlike the fallbacks for errors, this case passes true, so resultTime becomes 1 and the
    // day's dare count is loaded.
    if (request.host.empty()) {
        // No time service configured: the device clock is the answer.
        apply(run, Util::DeviceDay(), true);
        co_return;
    }
    const std::string scheme = settings.getString("time.scheme");
    request.scheme = scheme.empty() ? "http" : scheme;
    request.path = std::string(InitGame::kTimePath);
    request.timeoutSeconds = settings.getDouble("time.timeoutSeconds", 5.0, 0.0, engine::kMaxHttpTimeoutSeconds);
    request.maxBytes = InitGame::kTimeReplyMaxBytes;
    if (const std::string problem = engine::httpRequestProblem(request); !problem.empty()) {
        engine::Log::error("GetTimewww: time.host and time.scheme from the settings are \"", request.host.substr(0, 80),
                           "\" and \"", request.scheme.substr(0, 80), "\" (", problem, "); the device day stands in");
        apply(run, Util::DeviceDay(), false);
        co_return;
    }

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
        apply(run, Util::DeviceDay(), false);
        co_return;
    }
    const auto seconds = parseReply(response.body);
    // Unreadable digits and a stamp that cannot be converted both leave this empty and share the
    // one fallback below.
    const auto when = seconds ? Util::StampToDateTime(std::to_string(*seconds)) : std::nullopt;
    if (!when) {
        engine::Log::error("GetTimewww: the time reply holds no sane Unix time (", response.body.size(),
                           " characters); the device day stands in");
        apply(run, Util::DeviceDay(), false);
        co_return;
    }
    apply(run, engine::Clock::format(*when, "yyyyMMdd"), true);
}

void NetworkDay::apply(std::uint64_t run, const std::string& day, bool fromAnswer) {
    // Overlapping requests: an older request's late answer must not set the day back.
    if (run < newestApplied_) return;
    newestApplied_ = run;
    owner_.sNetTime = day;
    owner_.netTime = day;
    owner_.resultTime = fromAnswer ? 1 : 0;
    if (fromAnswer)
        DataManager::Instance().iDareCount = DataManager::Instance().GetUserDataI("DB_DareCount" + owner_.sNetTime);
}

// Sets only netTime and resultTime; sNetTime and the dare count keep their values. Text under ten
// characters falls to the device day without an error entry.
void NetworkDay::fromNative(const std::string& text) {
    if (text.size() >= 10) {
        const auto seconds = parseUnixSeconds(std::string_view(text).substr(0, 10));
        const auto when = seconds ? Util::StampToDateTime(std::to_string(*seconds)) : std::nullopt;
        if (when) {
            owner_.resultTime = 1;
            owner_.netTime = engine::Clock::format(*when, "yyyyMMdd");
            return;
        }
        engine::Log::error("InitTimeChina: \"", text.substr(0, 10),
                           "\" is no sane Unix time; the device day stands in");
    }
    owner_.netTime = Util::DeviceDay();
    owner_.resultTime = 0;
}

std::optional<std::int64_t> NetworkDay::parseReply(std::string_view reply) {
    // Two leading characters are skipped and ten digits follow, hence at least 12; for example
    // "ab1700000000xy" gives 1700000000.
    if (reply.size() < 12) return std::nullopt;
    return parseUnixSeconds(reply.substr(2, 10));
}

std::optional<std::int64_t> NetworkDay::parseUnixSeconds(std::string_view digits) {
    if (digits.size() != 10) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        // A sign, space or point refuses the whole text. Ten digits cannot overflow the 64-bit
        // value.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The lower limit itself is accepted, the upper one is not.
    if (value < kEarliestSaneTime || value >= kLatestSaneTime) return std::nullopt;
    return value;
}
