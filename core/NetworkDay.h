#pragma once
// The network day of the start-up object: the request to the time service,
// the answers it takes (a newer request's answer always wins), the native
// side's own time, and the check that asks again once the device's date has
// moved on. The day itself stays in InitGame's `netTime`, `sNetTime` and
// `resultTime`, where every per-day key reads it; InitGame keeps the
// operations and hands them here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"

class InitGame;

class NetworkDay {
public:
    explicit NetworkDay(InitGame& owner) : owner_(owner) {}

    // The request; waits 0.1 s first.
    engine::Routine request();
    // Starts the request on the start-up object.
    void start();
    // Asks again when the device's date is no longer the one of the last request.
    void checkRollover();
    // The native side's own network time, Unix seconds in the first ten characters.
    void fromNative(const std::string& text);

    static std::optional<std::int64_t> parseReply(std::string_view reply);
    static std::optional<std::int64_t> parseUnixSeconds(std::string_view digits);

private:
    void apply(std::uint64_t run, const std::string& day, bool fromAnswer);
    int deviceDayNumber() const;

    InitGame& owner_;
    std::uint64_t runsStarted_ = 0;
    std::uint64_t newestApplied_ = 0;
    int runsPending_ = 0;
    int requestedOnDay_ = 0;  // device day number when the last request started
};
