#pragma once
// A phone service that only listens: analytics ("Analytics") and the crash
// reporter ("CrashReporter"). Every call to its target is kept, for tests and
// for the debug log; nothing is answered and nothing leaves the machine.
//
// Analytics calls: "logEvent" [name, key, value, key, value, ...], "setUserId",
// "setUserProperty" [name, value], "checkDependencies", "start" [option, value, ...],
// "flush" (the analytics one answers its two starts: AnalyticsStandIn).
// Crash reporter calls: "setUserId" [id], "log" [line], "recordException" [text].
#include <string>
#include <string_view>
#include <vector>

#include "engine/NativeBridge.h"

namespace engine {

class RecordingStandIn {
public:
    explicit RecordingStandIn(std::string target) : target_(std::move(target)) {}
    virtual ~RecordingStandIn() = default;
    virtual void handle(const NativeCall& call) { calls_.push_back(call); }

    const std::string& target() const { return target_; }
    const std::vector<NativeCall>& calls() const { return calls_; }
    std::vector<NativeCall> calls(std::string_view method) const;
    // The logged events' names, in order ("logEvent" calls).
    std::vector<std::string> eventNames() const;
    void clear() { calls_.clear(); }

private:
    std::string target_;
    std::vector<NativeCall> calls_;
};

}  // namespace engine
