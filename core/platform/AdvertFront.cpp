/*
 * Keeps a loaded, loading and showing flag for each advert format and moves them as the native
 * side answers. Static calls reach the published instance through THIS and report "not ready" or
 * do nothing without one. A load sets loading, its answer sets loaded, and a show trades loaded
 * for showing; the first reward, close or failure then clears showing, and that single change
 * decides which event goes out. Results travel to the screens over the engine's event bus. Score
 * reports use a separate queue, matched to their answers by order.
 */
#include "core/platform/AdvertFront.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr const char* kAds = "Ads";
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";
constexpr const char* kBanner = "banner";

// The format named at the front of a "format#..." answer.
std::string formatOf(const std::string& text) { return text.substr(0, text.find('#')); }

// Null when no engine exists; the Listen functions then return 0 and the Stop functions do
// nothing, so they may be called outside the engine's lifetime.
engine::EventBus* bus() {
    engine::Engine* e = engine::Engine::tryGet();
    return e ? &e->events() : nullptr;
}

}  // namespace

void AdvertFront::awake() {
    // An instance that is not published registers no receivers and requests no adverts.
    if (!publishPersistent(this, THIS)) return;
    network_ = engine().settings().getString("ads.network", "desktop");
    engine::NativeBridge& bridge = engine().bridge();
    bridge.receive(kNativeObject, "OnAdLoaded", [this](const std::string& s) { OnAdLoaded(s); }, this);
    bridge.receive(kNativeObject, "OnAdFailedToLoad", [this](const std::string& s) { OnAdFailedToLoad(s); }, this);
    bridge.receive(kNativeObject, "OnAdFailedToShow", [this](const std::string& s) { OnAdFailedToShow(s); }, this);
    bridge.receive(kNativeObject, "OnAdRewarded", [this](const std::string& s) { OnAdRewarded(s); }, this);
    bridge.receive(kNativeObject, "OnAdClosed", [this](const std::string& s) { OnAdClosed(s); }, this);
    bridge.receive(kNativeObject, "OnGamesSignIn", [this](const std::string& s) { OnGamesSignIn(s); }, this);
    bridge.receive(kNativeObject, "OnScoreReported", [this](const std::string& s) { OnScoreReported(s); }, this);
    // The receivers are registered before the first call goes out, so that even an immediate
    // answer finds its handler.
    bridge.call(kAds, "initialize");
    load(kInterstitial);
    load(kRewarded);
}

std::string AdvertFront::unitOf(const std::string& name) const {
    // Without a setting, the unit for "rewarded" is "desktop-rewarded".
    return engine().settings().getString("ads.units." + name, "desktop-" + name);
}

void AdvertFront::load(const std::string& name) {
    Format& f = format(name);
    // At most one request per format is under way, and none is sent while an advert is waiting to
    // be shown. Callers can therefore ask as often as they like.
    if (f.loaded || f.loading) return;
    f.loading = true;
    engine().bridge().call(kAds, "load", {name, unitOf(name)});
}

bool AdvertFront::show(const std::string& name) {
    Format& f = format(name);
    if (!f.loaded || f.showing) {
        load(name);
        return false;
    }
    // A loaded advert serves for one show. Both flags change before the bridge call, so an answer
    // arriving during it already sees the advert as showing.
    f.loaded = false;
    f.showing = true;
    engine().bridge().call(kAds, "show", {name});
    return true;
}

// ---- answers of the advert network

void AdvertFront::OnAdLoaded(const std::string& text) {
    // "rewarded#abc" selects the format "rewarded"; text without a "#" is taken whole as the name.
    Format& f = format(formatOf(text));
    f.loading = false;
    f.loaded = true;
}

void AdvertFront::OnAdFailedToLoad(const std::string& text) {
    engine::Log::warning("AdvertFront: no advert loaded: ", text);
    // Does not retry at once, which could loop while the network keeps failing; a later readiness
    // check or LoadBanner call asks again.
    format(formatOf(text)).loading = false;
}

void AdvertFront::OnAdFailedToShow(const std::string& text) {
    engine::Log::warning("AdvertFront: advert not shown: ", text);
    const std::string name = formatOf(text);
    Format& f = format(name);
    // Read before the flag is cleared, so a repeated failure answer raises the notice just once.
    const bool wasShowing = f.showing;
    f.showing = false;
    if (name == kRewarded && wasShowing) {
        ++rewardedFailedToShow;
        engine().events().emit(kRewardedFailedToShow);
    }
    load(name);
}

void AdvertFront::OnAdRewarded(const std::string& text) {
    Format& f = format(kRewarded);
    // One reward a shown advert: a repeated or unasked reward pays nothing.
    if (!f.showing) {
        engine::Log::warning("AdvertFront: a reward with no rewarded advert showing is ignored: ", text);
        return;
    }
    // Cleared before the event goes out, so the close that follows a reward does not also count as
    // closed early.
    f.showing = false;
    ++rewardedCompletions;
    // With the default settings the argument is "desktop#desktop-rewarded";
    // ListenRewardedCompleted splits it again.
    engine().events().emit(kRewardedCompleted, network_ + "#" + unitOf(kRewarded));
    load(kRewarded);
}

void AdvertFront::OnAdClosed(const std::string& text) {
    const std::string name = formatOf(text);
    Format& f = format(name);
    const bool wasShowing = f.showing;
    f.showing = false;
    // An interstitial has no reward, so its close is what counts as completion.
    if (name == kInterstitial && wasShowing) {
        ++interstitialCompletions;
        engine().events().emit(kInterstitialCompleted);
    }
    // Still showing at its close: the reward was never earned.
    if (name == kRewarded && wasShowing) {
        ++rewardedClosedEarly;
        engine().events().emit(kRewardedClosedEarly);
    }
    // A closed banner is not replaced here; BannerAds::CheckAds requests the next one.
    if (name != kBanner) load(name);
}

// ---- what the game asks

bool AdvertFront::IsInterstitialReady() {
    AdvertFront* front = THIS.get();
    if (!front || AdsRemoved()) return false;
    if (!front->format(kInterstitial).loaded) front->load(kInterstitial);
    // Read again because the load above may be answered within the call; otherwise the result is
    // false until OnAdLoaded arrives.
    return front->format(kInterstitial).loaded;
}

// The readiness test also ensures that THIS is set before it is used.
bool AdvertFront::ShowInterstitial() { return IsInterstitialReady() && THIS->show(kInterstitial); }

// Does not look at AdsRemoved: rewarded adverts stay available after adverts are removed.
bool AdvertFront::IsRewardedReady() {
    AdvertFront* front = THIS.get();
    if (!front) return false;
    if (!front->format(kRewarded).loaded) front->load(kRewarded);
    return front->format(kRewarded).loaded;
}

bool AdvertFront::ShowRewarded() { return IsRewardedReady() && THIS->show(kRewarded); }

bool AdvertFront::IsBannerLoaded() { return THIS && THIS->format(kBanner).loaded; }

void AdvertFront::LoadBanner() {
    if (THIS) THIS->load(kBanner);
}

AdvertFront::ListenerId AdvertFront::ListenInterstitialCompleted(std::function<void()> handler,
                                                                 const engine::Object* owner) {
    engine::EventBus* events = bus();
    return events ? events->listen(kInterstitialCompleted, std::move(handler), owner) : 0;
}

void AdvertFront::StopInterstitialCompleted(ListenerId id) {
    if (engine::EventBus* events = bus()) events->stopListening(kInterstitialCompleted, id);
}

AdvertFront::ListenerId AdvertFront::ListenRewardedCompleted(RewardedHandler handler, const engine::Object* owner) {
    engine::EventBus* events = bus();
    if (!events) return 0;
    return events->listenWithArg(
        kRewardedCompleted,
        [handler = std::move(handler)](const std::string& arg) {
            // Splits at the first "#": "desktop#desktop-rewarded" gives network "desktop" and
            // placement "desktop-rewarded". Without one, the whole text is the network and the
            // placement is empty.
            const std::size_t hash = arg.find('#');
            handler(arg.substr(0, hash), hash == std::string::npos ? std::string() : arg.substr(hash + 1));
        },
        owner);
}

void AdvertFront::StopRewardedCompleted(ListenerId id) {
    if (engine::EventBus* events = bus()) events->stopListening(kRewardedCompleted, id);
}

AdvertFront::ListenerId AdvertFront::ListenRewardedClosedEarly(std::function<void()> handler,
                                                               const engine::Object* owner) {
    engine::EventBus* events = bus();
    return events ? events->listen(kRewardedClosedEarly, std::move(handler), owner) : 0;
}

void AdvertFront::StopRewardedClosedEarly(ListenerId id) {
    if (engine::EventBus* events = bus()) events->stopListening(kRewardedClosedEarly, id);
}

AdvertFront::ListenerId AdvertFront::ListenRewardedFailedToShow(std::function<void()> handler,
                                                                const engine::Object* owner) {
    engine::EventBus* events = bus();
    return events ? events->listen(kRewardedFailedToShow, std::move(handler), owner) : 0;
}

void AdvertFront::StopRewardedFailedToShow(ListenerId id) {
    if (engine::EventBus* events = bus()) events->stopListening(kRewardedFailedToShow, id);
}

// ---- remove-ads state

void AdvertFront::RemoveAds() {
    engine::Engine& e = engine::Engine::get();
    e.prefs().setInt(kRemoveAdsKey, -1);
    // Raised after the preference is set, so listeners that ask AdsRemoved already get true.
    e.events().emit(kBannerLoadedFailed);
}

bool AdvertFront::AdsRemoved() {
    engine::Engine* e = engine::Engine::tryGet();
    return e && e->prefs().getInt(kRemoveAdsKey) == -1;
}

// Raises no event, so a banner comes back no earlier than the next call that shows it.
void AdvertFront::RestoreAds() { engine::Engine::get().prefs().setInt(kRemoveAdsKey, 0); }

// ---- the game services' leaderboard

std::string AdvertFront::LeaderboardId() {
    engine::Engine* e = engine::Engine::tryGet();
    return e ? e->settings().getString("gameservices.leaderboardId", "desktop-leaderboard") : std::string();
}

bool AdvertFront::IsGamesSignedIn() { return THIS && THIS->gamesSignedIn_; }

void AdvertFront::ReportScore(std::int64_t score, std::function<void(bool)> done) {
    AdvertFront* front = THIS.get();
    if (!front || !front->gamesSignedIn_) {
        // When nobody is signed in, the callback hears false before ReportScore returns and
        // nothing is queued.
        if (done) done(false);
        return;
    }
    // Queued before the call so the answer finds it. An empty callback is queued too, because
    // answers are matched purely by order and a gap would hand later results to the wrong caller.
    front->pendingReports_.push_back(std::move(done));
    front->engine().bridge().call("GameServices", "reportScore", {std::to_string(score), LeaderboardId()});
}

void AdvertFront::ShowLeaderboard() {
    if (IsGamesSignedIn()) THIS->engine().bridge().call("GameServices", "showLeaderboard", {LeaderboardId()});
}

void AdvertFront::OnGamesSignIn(const std::string& text) { gamesSignedIn_ = text == "1"; }

void AdvertFront::OnScoreReported(const std::string& text) {
    if (pendingReports_.empty()) {
        engine::Log::warning("AdvertFront: a score report answered that nobody sent: ", text);
        return;
    }
    // Taken off the queue before it runs, so a callback that reports another score finds the queue
    // in order.
    std::function<void(bool)> done = std::move(pendingReports_.front());
    pendingReports_.pop_front();
    // "board#1" is a success; "board#0" or text without the ending counts as a failure.
    const bool ok = text.size() >= 2 && text.ends_with("#1");
    engine::Log::info(ok ? "Update Score Success" : "Update Score Fail");
    if (done) done(ok);
}
