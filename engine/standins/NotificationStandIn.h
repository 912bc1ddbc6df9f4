#pragma once
// Local notifications of the phone, on the desktop: kept and recorded, never shown.
//
// Calls (target "Notifications"): "schedule" [id, seconds from now, title, text],
// "cancel" [id], "cancelAll". A bad id or delay is logged and ignored.
#include <map>
#include <string>
#include <vector>

#include "engine/NativeBridge.h"

namespace engine {

class NotificationStandIn {
public:
    struct Scheduled {
        double due;  // game time at which the phone would show it
        std::string title;
        std::string text;
    };

    explicit NotificationStandIn(std::function<double()> now) : now_(std::move(now)) {}
    void handle(const NativeCall& call);

    const std::map<int, Scheduled>& scheduled() const { return scheduled_; }
    const std::vector<NativeCall>& calls() const { return calls_; }

private:
    std::function<double()> now_;
    std::map<int, Scheduled> scheduled_;
    std::vector<NativeCall> calls_;
};

}  // namespace engine
