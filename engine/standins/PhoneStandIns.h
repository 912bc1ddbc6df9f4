#pragma once
// Desktop stand-ins for the phone's native side: store, adverts, analytics,
// crash reporter, social network, cloud and local notifications.
//
// Each answers the game's outbound bridge calls (NativeBridge::call) to its
// target the way a phone would: later, as inbound messages to named objects
// and methods (NativeBridge::send). None touches the network. Each reads its
// behaviour from the settings ("standins.<name>.*") and can be scripted by
// tests through its own methods.
//
// Timing: an answer due after d seconds is sent at the end of the first frame
// whose time is at least (time of the call) + d, and so reaches its receiver
// at the start of the next frame, like any native message.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {

class AdvertStandIn;
class AnalyticsStandIn;
class CloudStandIn;
class NotificationStandIn;
class PartnerStandIn;
class RecordingStandIn;
class SocialStandIn;
class StoreStandIn;

class PhoneStandIns final : public EngineSystem {
public:
    explicit PhoneStandIns(Engine& engine);
    ~PhoneStandIns() override;

    // The engine's stand-ins, installed on the bridge on first use.
    static PhoneStandIns& of(Engine& engine);

    StoreStandIn& store() { return *store_; }
    AdvertStandIn& adverts() { return *adverts_; }
    RecordingStandIn& analytics();
    AnalyticsStandIn& analyticsService() { return *analytics_; }
    RecordingStandIn& crashReporter() { return *crashReporter_; }
    SocialStandIn& social() { return *social_; }
    CloudStandIn& cloud() { return *cloud_; }
    NotificationStandIn& notifications() { return *notifications_; }
    PartnerStandIn& partner() { return *partner_; }

    // Sends a message from the native side after a delay (see Timing).
    void answer(double delay, std::string object, std::string method, std::string argument);
    std::size_t pendingAnswers() const { return pending_.size(); }

    Engine& engine() { return engine_; }
    void endOfFrame(Engine& engine) override;

private:
    struct Answer {
        double due;
        std::uint64_t order;
        std::string object, method, argument;
    };

    Engine& engine_;
    std::vector<Answer> pending_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::string> targets_;
    std::unique_ptr<StoreStandIn> store_;
    std::unique_ptr<AdvertStandIn> adverts_;
    std::unique_ptr<AnalyticsStandIn> analytics_;
    std::unique_ptr<RecordingStandIn> crashReporter_;
    std::unique_ptr<SocialStandIn> social_;
    std::unique_ptr<CloudStandIn> cloud_;
    std::unique_ptr<NotificationStandIn> notifications_;
    std::unique_ptr<PartnerStandIn> partner_;
};

}  // namespace engine
