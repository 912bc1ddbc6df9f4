#pragma once
// String-keyed event bus: listen, stop listening, emit. Listeners tied to an
// owner are dropped once the owner is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

class EventBus {
public:
    using ListenerId = std::uint64_t;
    using Callback = std::function<void(const std::string& arg)>;

    ListenerId listen(const std::string& name, std::function<void()> callback, const Object* owner = nullptr);
    ListenerId listenWithArg(const std::string& name, Callback callback, const Object* owner = nullptr);
    void stopListening(const std::string& name, ListenerId id);
    void stopListening(const Object* owner);
    // Calls every listener of the name in the order they listened. Listeners
    // added during an emit are not called by it; those removed are skipped.
    void emit(const std::string& name, const std::string& arg = {});
    std::size_t listenerCount(const std::string& name) const;
    void clear() { listeners_.clear(); }

private:
    struct Listener {
        ListenerId id;
        Callback callback;
        const Object* ownerRaw;
        std::weak_ptr<char> owner;
        bool removed = false;
    };
    std::unordered_map<std::string, std::vector<std::shared_ptr<Listener>>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
