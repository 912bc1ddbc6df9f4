/*
 * Plays the advert network by turning each bridge call into answers queued on PhoneStandIns, which
 * sends them at the end of a frame. A load marks its format as loaded if that format fills; a show
 * needs that mark and, except for the banner, uses it up. Settings give the starting behaviour,
 * and the scripting setters can change it later.
 */
#include "engine/standins/AdvertStandIn.h"

#include "engine/Log.h"
#include "engine/standins/PhoneStandIns.h"

namespace engine {

namespace {
bool knownFormat(const std::string& f) {
    return f == "banner" || f == "interstitial" || f == "rewarded" || f == "appopen";
}
}  // namespace

AdvertStandIn::AdvertStandIn(PhoneStandIns& phone) : phone_(phone) {
    const Settings& s = phone.engine().settings();
    setLoadDelay(s.getDouble("standins.ads.loadDelay", 0.5));
    setWatchSeconds(s.getDouble("standins.ads.watchSeconds", 1.0));
    watchToEnd_ = s.getBool("standins.ads.watchToEnd", true);
    rewardAmount_ = s.getInt("standins.ads.rewardAmount", 1);
    receiver_ = s.getString("standins.ads.receiver", "AdvertFront");
    walletReceiver_ = s.getString("standins.ads.walletReceiver", "PayManager");
    // The path is walked key by key because reading a missing key from const json is undefined. If
    // any step is absent, node becomes null and every format fills.
    const nlohmann::json* node = &s.all();
    for (const char* part : {"standins", "ads", "fill"}) {
        if (!node->is_object() || !node->contains(part)) {
            node = nullptr;
            break;
        }
        node = &(*node)[part];
    }
    if (node && node->is_boolean()) {
        fillDefault_ = node->get<bool>();
    } else if (node && node->is_object()) {
        // Formats left out keep the default: {"banner": false} makes banner loads fail while the
        // other three still fill.
        for (auto it = node->begin(); it != node->end(); ++it)
            if (it.value().is_boolean()) fill_[it.key()] = it.value().get<bool>();
    }
}

void AdvertStandIn::setFillAll(bool fills) {
    // Per-format entries win over the default in fills(), so old ones must go for this to reach
    // every format.
    fill_.clear();
    fillDefault_ = fills;
}

bool AdvertStandIn::fills(const std::string& format) const {
    auto it = fill_.find(format);
    return it == fill_.end() ? fillDefault_ : it->second;
}

void AdvertStandIn::handle(const NativeCall& call) {
    if (call.method == "initialize") {
        phone_.answer(loadDelay_, receiver_, "OnInitialized", "");
        return;
    }
    const std::string format = call.args.empty() ? std::string() : call.args[0];
    if (!knownFormat(format)) {
        Log::error("Advert stand-in: ", call.method, " of an unknown format \"", format, "\" is ignored");
        return;
    }
    if (call.method == "load") {
        const std::string unit = call.args.size() > 1 ? call.args[1] : std::string();
        if (fills(format)) {
            // Marked at once, not after loadDelay_, so a show passes the check even before
            // OnAdLoaded arrives.
            loaded_.insert(format);
            phone_.answer(loadDelay_, receiver_, "OnAdLoaded", format + "#" + unit);
        } else {
            phone_.answer(loadDelay_, receiver_, "OnAdFailedToLoad", format + "#" + unit + "#No fill");
        }
        return;
    }
    if (call.method == "hide") {
        if (format == "banner") bannerVisible_ = false;
        return;
    }
    if (call.method != "show") {
        Log::warning("Advert stand-in: unknown call ", call.method);
        return;
    }
    if (!isLoaded(format)) {
        phone_.answer(0, receiver_, "OnAdFailedToShow", format + "#Not ready");
        return;
    }
    shown_.push_back(format);
    phone_.answer(0, receiver_, "OnAdOpened", format);
    if (format == "banner") {
        bannerVisible_ = true;
        return;
    }
    // The banner has returned above, so it stays loaded and can be shown again after a hide.
    loaded_.erase(format);
    if (format == "rewarded" && watchToEnd_) {
        phone_.answer(watchSeconds_, receiver_, "OnAdRewarded", format + "#" + std::to_string(rewardAmount_));
        phone_.answer(watchSeconds_, walletReceiver_, "ResultVideo", "999999");
    }
    // With a 1 s watch opened at time 10, the reward, the wallet result and this close all fall
    // due at 11 and arrive in the order queued.
    phone_.answer(watchSeconds_, receiver_, "OnAdClosed", format);
}

}  // namespace engine
