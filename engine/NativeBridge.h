#pragma once
// The phone's native side, as the game sees it.
//
// Inbound: the native side addresses a message to (object name, method) with one
// string; it is queued (from any thread) and delivered on the main thread at the
// start of the next frame to whoever receives that pair.
// Outbound: the game calls the native side with a target, a method and string
// arguments; every call is recorded, and a desktop stand-in may answer it.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

struct NativeMessage {
    std::string object;
    std::string method;
    std::string argument;
};

struct NativeCall {
    std::string target;
    std::string method;
    std::vector<std::string> args;
};

class NativeBridge {
public:
    using Receiver = std::function<void(const std::string&)>;
    using Handler = std::function<void(const NativeCall&)>;

    // One receiver per (object, method); a later one replaces it. With an owner,
    // the receiver goes away with it.
    void receive(const std::string& object, const std::string& method, Receiver receiver,
                 const Object* owner = nullptr);
    void stopReceiving(const std::string& object, const std::string& method);

    // From the native side (any thread).
    void send(const std::string& object, const std::string& method, const std::string& argument);
    // Main thread, once a frame: delivers what was sent. Returns how many were delivered.
    std::size_t deliverPending();

    // From the game.
    void call(const std::string& target, const std::string& method, std::vector<std::string> args = {});
    // A stand-in that answers calls to one target.
    void setHandler(const std::string& target, Handler handler);
    const std::vector<NativeCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    struct Entry {
        Receiver receiver;
        const Object* ownerRaw = nullptr;
        std::weak_ptr<char> owner;
    };
    std::mutex mutex_;
    std::deque<NativeMessage> inbox_;
    std::unordered_map<std::string, Entry> receivers_;
    std::unordered_map<std::string, Handler> handlers_;
    std::vector<NativeCall> calls_;
};

}  // namespace engine
