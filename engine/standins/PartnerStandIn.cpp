/*
 * Answers a video request with one delayed finish message, or with silence when the player is set
 * to cancel.
 */
#include "engine/standins/PartnerStandIn.h"

#include "engine/Log.h"
#include "engine/standins/PhoneStandIns.h"

namespace engine {

PartnerStandIn::PartnerStandIn(PhoneStandIns& phone) : phone_(phone) {
    const Settings& s = phone.engine().settings();
    setWatchSeconds(s.getDouble("standins.partner.watchSeconds", 1.0));
    watchToEnd_ = s.getBool("standins.partner.watchToEnd", true);
    receiver_ = s.getString("standins.partner.receiver", "InitAndroid");
}

void PartnerStandIn::handle(const NativeCall& call) {
    if (call.method != "playVideo") {
        Log::warning("PartnerStandIn: unknown call ", call.method);
        return;
    }
    // Counts cancelled videos too, since it runs before watchToEnd_ is looked at.
    ++played_;
    if (watchToEnd_) phone_.answer(watchSeconds_, receiver_, "PLAY_FINISH3", "finish");
}

}  // namespace engine
