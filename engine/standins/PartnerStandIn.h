#pragma once
// The partner's video network of the domestic phone, on the desktop.
//
// Calls (target "Partner"):
//   "playVideo"  -> after the watch time, PLAY_FINISH3 "finish" to the receiver
//                   ("InitAndroid"); nothing at all when the player cancels it.
// Settings "standins.partner.": watchSeconds (1 s), watchToEnd (true), receiver.
#include <string>

namespace engine {

class PhoneStandIns;
struct NativeCall;

class PartnerStandIn {
public:
    explicit PartnerStandIn(PhoneStandIns& phone);
    void handle(const NativeCall& call);

    // ---- scripting
    // False: the player cancels the next videos and nothing comes back.
    void setWatchToEnd(bool watch) { watchToEnd_ = watch; }
    void setWatchSeconds(double seconds) { watchSeconds_ = seconds < 0 ? 0 : seconds; }
    int videosPlayed() const { return played_; }

private:
    PhoneStandIns& phone_;
    double watchSeconds_ = 1.0;
    bool watchToEnd_ = true;
    std::string receiver_;
    int played_ = 0;
};

}  // namespace engine
