#include "core/platform/PurchaseFront.h"

#include <algorithm>
#include <cctype>

#include "core/Singleton.h"
#include "core/StoreProducts.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr std::size_t kMaxProductId = 100;
constexpr std::size_t kMaxToken = 4096;
constexpr std::size_t kMaxPrice = 64;

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

bool isProductId(std::string_view id) {
    if (id.empty() || id.size() > kMaxProductId) return false;
    return std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == '-';
    });
}

// Tokens are printable ASCII; anything else is not a store's.
bool isToken(std::string_view token) {
    if (token.empty() || token.size() > kMaxToken) return false;
    return std::all_of(token.begin(), token.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

bool isPrice(std::string_view price) {
    if (price.empty() || price.size() > kMaxPrice) return false;
    return std::none_of(price.begin(), price.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

void PurchaseFront::awake() {
    if (!publishPersistent(this, THIS)) return;
    engine::NativeBridge& bridge = engine().bridge();
    bridge.receive(kNativeObject, "PurchaseCompleted", [this](const std::string& s) { PurchaseCompleted(s); }, this);
    bridge.receive(kNativeObject, "PurchaseFailed", [this](const std::string& s) { PurchaseFailed(s); }, this);
    bridge.receive(kNativeObject, "ProductsFetched", [this](const std::string& s) { ProductsFetched(s); }, this);
    bridge.receive(kNativeObject, "SubscriptionLapsed", [this](const std::string& s) { OnSubscriptionLapsed(s); },
                   this);
}

void PurchaseFront::start() {
    if (THIS.get() != this) return;
    // The store connects (and delivers what it still owes), then the price list follows.
    engine().bridge().call(kStore, "init");
    engine().bridge().call(kStore, "requestPrices");
}

int PurchaseFront::Buy(std::string_view payKey, PurchaseLedger::EndedHandler onEnded) {
    const std::string productId = StoreProducts::ProductIdOf(payKey);
    if (!isProductId(productId)) {
        engine::Log::error("PurchaseFront.Buy: \"", payKey, "\" is no pay key; nothing asked of the store");
        if (onEnded) onEnded(0, PurchaseLedger::Ended::Failed);
        return 0;
    }
    const int request = PurchaseLedger::Instance().NoteRequest(productId, std::move(onEnded));
    engine::Log::info("PurchaseFront.Buy: request ", request, " for ", productId, " (", payKey, ")");
    engine::Engine::get().bridge().call(kStore, "purchase", {productId, std::string(payKey)});
    return request;
}

void PurchaseFront::Acknowledge(std::string_view token) {
    engine::Engine::get().bridge().call(kStore, "acknowledge", {std::string(token)});
}

PurchaseFront::ListenerId PurchaseFront::ListenCompleted(CompletedHandler handler) {
    PurchaseFront* front = THIS.get();
    if (!front || !handler) return 0;
    const ListenerId id = front->nextListener_++;
    front->completed_[id] = std::move(handler);
    return id;
}

PurchaseFront::ListenerId PurchaseFront::ListenFailed(FailedHandler handler) {
    PurchaseFront* front = THIS.get();
    if (!front || !handler) return 0;
    const ListenerId id = front->nextListener_++;
    front->failed_[id] = std::move(handler);
    return id;
}

void PurchaseFront::StopListening(ListenerId id) {
    if (PurchaseFront* front = THIS.get()) {
        front->completed_.erase(id);
        front->failed_.erase(id);
    }
}

std::optional<std::string> PurchaseFront::LocalisedPrice(std::string_view productId) {
    const PurchaseFront* front = THIS.get();
    if (!front) return std::nullopt;
    const auto it = front->prices_.find(productId);
    if (it == front->prices_.end()) return std::nullopt;
    return it->second;
}

std::optional<PurchaseFront::Completion> PurchaseFront::ParseCompletion(std::string_view text) {
    const std::vector<std::string_view> fields = split(text, '#');
    if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
    if (!isProductId(fields[0]) || !isToken(fields[1])) return std::nullopt;
    Completion c;
    c.productId = std::string(fields[0]);
    c.token = std::string(fields[1]);
    if (fields.size() == 3 && !fields[2].empty()) {
        for (std::string_view mark : split(fields[2], ',')) {
            if (mark == "test") c.test = true;
            else if (mark == "owned") c.owned = true;
            else return std::nullopt;
        }
    }
    return c;
}

std::optional<PurchaseFront::Failure> PurchaseFront::ParseFailure(std::string_view text) {
    const std::size_t at = text.find('#');
    const std::string_view id = text.substr(0, at);
    if (!isProductId(id)) return std::nullopt;
    Failure f;
    f.productId = std::string(id);
    if (at != std::string_view::npos) {
        const std::string_view reason = text.substr(at + 1);
        if (!reason.empty() && !isPrice(reason)) return std::nullopt;  // the same bounds as a short text
        f.reason = std::string(reason);
    }
    f.cancelled = f.reason == kCancelReason;
    return f;
}

std::map<std::string, std::string, std::less<>> PurchaseFront::ParsePrices(std::string_view text) {
    std::map<std::string, std::string, std::less<>> prices;
    if (text.empty()) return prices;
    for (std::string_view entry : split(text, '|')) {
        const std::size_t at = entry.find('#');
        if (at == std::string_view::npos) continue;
        const std::string_view id = entry.substr(0, at);
        const std::string_view price = entry.substr(at + 1);
        if (!isProductId(id) || !isPrice(price)) continue;
        prices.emplace(std::string(id), std::string(price));
    }
    return prices;
}

void PurchaseFront::PurchaseCompleted(const std::string& text) {
    // Never logged whole: it carries the purchase token.
    const std::optional<Completion> completion = ParseCompletion(text);
    if (!completion) {
        engine::Log::error("PurchaseFront: a completion the front cannot read (", text.size(),
                           " characters); nothing granted");
        return;
    }
    PurchaseLedger::Instance().CompleteRequest(completion->productId);
    // A copy: a handler may stop listening while the others run.
    const auto handlers = completed_;
    for (const auto& [id, handler] : handlers) handler(*completion);
}

void PurchaseFront::PurchaseFailed(const std::string& text) {
    const std::optional<Failure> failure = ParseFailure(text);
    if (!failure) {
        engine::Log::error("PurchaseFront: a purchase failure the front cannot read; ignored");
        return;
    }
    PurchaseLedger::Instance().EndRequest(failure->productId, failure->cancelled ? PurchaseLedger::Ended::Cancelled
                                                                                 : PurchaseLedger::Ended::Failed);
    const auto handlers = failed_;
    for (const auto& [id, handler] : handlers) handler(*failure);
}

void PurchaseFront::ProductsFetched(const std::string& text) {
    auto prices = ParsePrices(text);
    if (prices.empty()) {
        engine::Log::error("PurchaseFront: no product price in the store's answer; the old ones are kept");
        return;
    }
    prices_ = std::move(prices);
    engine::Log::info("PurchaseFront: ", prices_.size(), " localised prices");
}

void PurchaseFront::OnSubscriptionLapsed(const std::string& text) {
    if (!isProductId(text)) {
        engine::Log::error("PurchaseFront: a lapsed subscription the front cannot read; ignored");
        return;
    }
    engine::Log::info("PurchaseFront: the subscription ", text, " has lapsed");
    for (auto lapsed : SubscriptionLapsed.Joined()) lapsed(text);
}
