#include "engine/ui/EventTrigger.h"

namespace engine::ui {

EventTrigger::Callbacks& EventTrigger::addEntry(EventTriggerType type) {
    entries_.push_back({type, {}});
    return entries_.back().callbacks;
}

void EventTrigger::run(EventTriggerType type, PointerEventData& data) {
    // By index: a callback may add entries, which then wait for the next event.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i)
        if (entries_[i].type == type) entries_[i].callbacks.invoke(data);
}

}  // namespace engine::ui
