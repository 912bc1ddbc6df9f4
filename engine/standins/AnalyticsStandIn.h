#pragma once
// The phone's analytics services, on the desktop: every call is kept like the
// other listeners' (see RecordingStandIn), and the two asynchronous starts are
// answered the way a phone's services answer them:
//   "checkDependencies" -> <receiver>.OnDependencyStatus with the status
//                          ("standins.analytics.dependencyStatus", "Available")
//   "start" [options]   -> <second receiver>.OnStartResult with the result
//                          ("standins.analytics.startResult", "ok")
// after "standins.analytics.delay" (0 s); the receivers are
// "standins.analytics.receiver" ("ZavrelFirebaseManager") and
// "standins.analytics.secondReceiver" ("ZavrelUnityAnalyticsManager").
// Nothing leaves the machine.
#include <string>

#include "engine/standins/RecordingStandIn.h"

namespace engine {

class PhoneStandIns;

class AnalyticsStandIn final : public RecordingStandIn {
public:
    explicit AnalyticsStandIn(PhoneStandIns& phone);
    void handle(const NativeCall& call) override;

    // ---- scripting
    void setDependencyStatus(std::string status) { dependencyStatus_ = std::move(status); }
    void setStartResult(std::string result) { startResult_ = std::move(result); }

private:
    PhoneStandIns& phone_;
    std::string dependencyStatus_;
    std::string startResult_;
    std::string receiver_;
    std::string secondReceiver_;
    double delay_ = 0.0;
};

}  // namespace engine
