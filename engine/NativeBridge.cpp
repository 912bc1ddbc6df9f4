/*
 * Passes string messages between the game and the native side. Inbound messages wait in a queue
 * guarded by the mutex until deliverPending looks up a receiver for each, in sending order;
 * outbound calls are recorded and then given at once to the target's handler, if it has one. The
 * mutex guards the inbox alone, so the receivers, handlers and recorded calls belong to one
 * thread.
 */
#include "engine/NativeBridge.h"

#include "engine/Log.h"

namespace engine {

namespace {
// The separator keeps pairs apart: without it ("ab", "c") and ("a", "bc") would share a key.
std::string keyOf(const std::string& object, const std::string& method) { return object + "\x1f" + method; }
}  // namespace

void NativeBridge::receive(const std::string& object, const std::string& method, Receiver receiver,
                           const Object* owner) {
    Entry e;
    e.receiver = std::move(receiver);
    e.ownerRaw = owner;
    // An unowned entry keeps an empty token, which also reads as expired; deliverPending therefore
    // tests ownerRaw first.
    if (owner) e.owner = owner->lifeToken();
    receivers_[keyOf(object, method)] = std::move(e);
}

void NativeBridge::stopReceiving(const std::string& object, const std::string& method) {
    receivers_.erase(keyOf(object, method));
}

void NativeBridge::send(const std::string& object, const std::string& method, const std::string& argument) {
    std::lock_guard lock(mutex_);
    inbox_.push_back({object, method, argument});
}

std::size_t NativeBridge::deliverPending() {
    std::deque<NativeMessage> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the inbox under a brief lock, so receivers run unlocked and may call
        // send; what they send waits for the next delivery.
        batch.swap(inbox_);
    }
    std::size_t delivered = 0;
    for (auto& m : batch) {
        auto it = receivers_.find(keyOf(m.object, m.method));
        if (it == receivers_.end() || (it->second.ownerRaw && it->second.owner.expired())) {
            Log::warning("NativeBridge: no receiver for ", m.object, ".", m.method);
            continue;
        }
        Receiver r = it->second.receiver;  // the receiver may replace itself
        try {
            r(m.argument);
        } catch (const std::exception& e) {
            Log::exception("NativeBridge: ", m.object, ".", m.method, " failed: ", e.what());
        }
        // A receiver that threw still counts as delivered; a message without a receiver does not.
        ++delivered;
    }
    return delivered;
}

void NativeBridge::call(const std::string& target, const std::string& method, std::vector<std::string> args) {
    calls_.push_back({target, method, std::move(args)});
    auto it = handlers_.find(target);
    if (it != handlers_.end()) {
        Handler h = it->second;
        const NativeCall copy = calls_.back();  // the handler may call again
        h(copy);
    }
}

void NativeBridge::setHandler(const std::string& target, Handler handler) { handlers_[target] = std::move(handler); }

}  // namespace engine
