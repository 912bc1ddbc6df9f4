/*
 * Keeps a list of shared listener records per name and emits by walking a copy of that list.
 * Removal both flags a record and erases it, so an emit already under way sees the flag in its
 * copy. Records with an owner also hold a weak life token, tested before the call.
 */
#include "engine/EventBus.h"

#include <algorithm>

namespace engine {

EventBus::ListenerId EventBus::listen(const std::string& name, std::function<void()> callback,
                                      const Object* owner) {
    return listenWithArg(
        name, [cb = std::move(callback)](const std::string&) { cb(); }, owner);
}

EventBus::ListenerId EventBus::listenWithArg(const std::string& name, Callback callback, const Object* owner) {
    auto l = std::make_shared<Listener>();
    l->id = nextId_++;
    l->callback = std::move(callback);
    // The pointer tells that there is an owner and which; the token tells whether it still lives.
    // Without an owner the token stays empty and reads as expired, so expiry counts only beside a
    // non-null pointer.
    l->ownerRaw = owner;
    if (owner) l->owner = owner->lifeToken();
    listeners_[name].push_back(l);
    return l->id;
}

void EventBus::stopListening(const std::string& name, ListenerId id) {
    auto it = listeners_.find(name);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    for (auto& l : list)
        if (l->id == id) l->removed = true;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& l) { return l->removed; }), list.end());
}

void EventBus::stopListening(const Object* owner) {
    for (auto& [name, list] : listeners_) {
        for (auto& l : list)
            if (l->ownerRaw == owner) l->removed = true;
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& l) { return l->removed; }), list.end());
    }
}

void EventBus::emit(const std::string& name, const std::string& arg) {
    auto it = listeners_.find(name);
    if (it == listeners_.end()) return;
    // The copy keeps a callback alive while it runs, even if it stops its own listening.
    const auto snapshot = it->second;
    bool prune = false;
    for (auto& l : snapshot) {
        if (l->removed) continue;
        if (l->ownerRaw && l->owner.expired()) {
            l->removed = true;
            prune = true;
            continue;
        }
        l->callback(arg);
    }
    if (prune) {
        // Looked up afresh, since a callback may have added names and rehashed the map, which
        // invalidates the first iterator.
        auto again = listeners_.find(name);
        if (again != listeners_.end())
            again->second.erase(std::remove_if(again->second.begin(), again->second.end(),
                                               [](auto& l) { return l->removed; }),
                                again->second.end());
    }
}

std::size_t EventBus::listenerCount(const std::string& name) const {
    auto it = listeners_.find(name);
    if (it == listeners_.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(), [](auto& l) {
        return !l->removed && !(l->ownerRaw && l->owner.expired());
    }));
}

}  // namespace engine
