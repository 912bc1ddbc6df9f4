#include "engine/standins/PhoneStandIns.h"

#include <algorithm>

#include "engine/standins/AdvertStandIn.h"
#include "engine/standins/AnalyticsStandIn.h"
#include "engine/standins/CloudStandIn.h"
#include "engine/standins/NotificationStandIn.h"
#include "engine/standins/PartnerStandIn.h"
#include "engine/standins/RecordingStandIn.h"
#include "engine/standins/SocialStandIn.h"
#include "engine/standins/StoreStandIn.h"

namespace engine {

PhoneStandIns::PhoneStandIns(Engine& engine)
    : engine_(engine),
      store_(std::make_unique<StoreStandIn>(*this)),
      adverts_(std::make_unique<AdvertStandIn>(*this)),
      analytics_(std::make_unique<AnalyticsStandIn>(*this)),
      crashReporter_(std::make_unique<RecordingStandIn>("CrashReporter")),
      social_(std::make_unique<SocialStandIn>(*this)),
      cloud_(std::make_unique<CloudStandIn>(*this)),
      notifications_(std::make_unique<NotificationStandIn>([&engine] { return engine.time(); })),
      partner_(std::make_unique<PartnerStandIn>(*this)) {
    NativeBridge& bridge = engine.bridge();
    auto install = [&](const std::string& target, NativeBridge::Handler handler) {
        // The names are kept so that the destructor can replace each handler.
        targets_.push_back(target);
        bridge.setHandler(target, std::move(handler));
    };
    install("Store", [this](const NativeCall& c) { store_->handle(c); });
    install("Ads", [this](const NativeCall& c) { adverts_->handle(c); });
    install(analytics_->target(), [this](const NativeCall& c) { analytics_->handle(c); });
    install(crashReporter_->target(), [this](const NativeCall& c) { crashReporter_->handle(c); });
    install("Social", [this](const NativeCall& c) { social_->handle(c); });
    install("Cloud", [this](const NativeCall& c) { cloud_->handle(c); });
    install("Notifications", [this](const NativeCall& c) { notifications_->handle(c); });
    // One partner target: its videos here, its redeem service with the cloud account.
    install("Partner", [this](const NativeCall& c) {
        if (c.method == "playVideo") partner_->handle(c);
        else cloud_->handle(c);
    });
}

// The installed handlers capture this, so leaving them in place would let a later call use a
// destroyed object.
PhoneStandIns::~PhoneStandIns() {
    // The bridge outlives the systems; calls after this reach no one (and are still recorded).
    for (const auto& t : targets_) engine_.bridge().setHandler(t, [](const NativeCall&) {});
}

RecordingStandIn& PhoneStandIns::analytics() { return *analytics_; }

PhoneStandIns& PhoneStandIns::of(Engine& engine) {
    if (auto* s = engine.system<PhoneStandIns>()) return *s;
    return engine.addSystem<PhoneStandIns>(engine);
}

void PhoneStandIns::answer(double delay, std::string object, std::string method, std::string argument) {
    // nextOrder_ rises with each answer and settles ties between equal due times.
    pending_.push_back({engine_.time() + std::max(0.0, delay), nextOrder_++, std::move(object), std::move(method),
                        std::move(argument)});
}

void PhoneStandIns::endOfFrame(Engine& engine) {
    if (pending_.empty()) return;
    // The small margin keeps floating-point rounding from holding an answer back one more frame.
    const double now = engine.time() + 1e-9;
    std::vector<Answer> due, later;
    for (auto& a : pending_) (a.due <= now ? due : later).push_back(std::move(a));
    pending_.swap(later);
    // Earlier due times go first even if queued later: answers due at 10.2 and 10.1 in one long
    // frame are sent as 10.1, then 10.2.
    std::sort(due.begin(), due.end(),
              [](const Answer& x, const Answer& y) { return x.due < y.due || (x.due == y.due && x.order < y.order); });
    for (auto& a : due) engine.bridge().send(a.object, a.method, a.argument);
}

}  // namespace engine
