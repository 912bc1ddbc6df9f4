/*
 * Records each analytics call through the base class, then queues a delayed answer for the two
 * calls that expect one. The answer text comes from settings or the scripting setters.
 */
#include "engine/standins/AnalyticsStandIn.h"

#include <algorithm>

#include "engine/standins/PhoneStandIns.h"

namespace engine {

AnalyticsStandIn::AnalyticsStandIn(PhoneStandIns& phone) : RecordingStandIn("Analytics"), phone_(phone) {
    const Settings& s = phone.engine().settings();
    dependencyStatus_ = s.getString("standins.analytics.dependencyStatus", "Available");
    startResult_ = s.getString("standins.analytics.startResult", "ok");
    receiver_ = s.getString("standins.analytics.receiver", "ZavrelFirebaseManager");
    secondReceiver_ = s.getString("standins.analytics.secondReceiver", "ZavrelUnityAnalyticsManager");
    // A negative delay in the settings counts as zero.
    delay_ = std::max(0.0, s.getDouble("standins.analytics.delay", 0.0));
}

void AnalyticsStandIn::handle(const NativeCall& call) {
    // Runs before the method is examined, so calls that get no answer are passed to the base as
    // well.
    RecordingStandIn::handle(call);
    if (call.method == "checkDependencies")
        phone_.answer(delay_, receiver_, "OnDependencyStatus", dependencyStatus_);
    else if (call.method == "start")
        phone_.answer(delay_, secondReceiver_, "OnStartResult", startResult_);
}

}  // namespace engine
