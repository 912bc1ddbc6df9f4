#pragma once
// A list of callbacks (a button's click list, an event trigger's entry).
// Callbacks run in the order they were added; one added or removed while the
// list runs takes effect from the next run (the run goes through the list as
// it stood when it began, as the phone engine's events do).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

template <class... Args>
class ActionList {
public:
    using Id = std::uint64_t;
    using Callback = std::function<void(Args...)>;

    Id add(Callback callback) {
        auto entry = std::make_shared<Entry>();
        entry->id = nextId_++;
        entry->callback = std::move(callback);
        entries_.push_back(std::move(entry));
        return entries_.back()->id;
    }
    void remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->id == id) {
                entries_.erase(it);
                return;
            }
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void invoke(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->callback) e->callback(args...);
    }

private:
    struct Entry {
        Id id = 0;
        Callback callback;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Id nextId_ = 1;
};

}  // namespace engine::ui
