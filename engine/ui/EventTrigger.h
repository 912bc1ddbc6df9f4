#pragma once
// An event trigger: a list of entries, each a pointer event and the callbacks
// it runs. Like the phone engine's, it takes every pointer event on its node
// (it is the node's handler for all of them, entry or not).
#include <deque>

#include "engine/ui/ActionList.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    using Callbacks = ActionList<PointerEventData&>;

    struct Entry {
        EventTriggerType type;
        Callbacks callbacks;
    };

    // Appends an entry for the event and returns its callback list.
    Callbacks& addEntry(EventTriggerType type);
    // Appends an entry with one callback.
    void add(EventTriggerType type, Callbacks::Callback callback) { addEntry(type).add(std::move(callback)); }
    const std::deque<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

    void onPointerEnter(PointerEventData& d) override { run(EventTriggerType::PointerEnter, d); }
    void onPointerExit(PointerEventData& d) override { run(EventTriggerType::PointerExit, d); }
    void onPointerDown(PointerEventData& d) override { run(EventTriggerType::PointerDown, d); }
    void onPointerUp(PointerEventData& d) override { run(EventTriggerType::PointerUp, d); }
    void onPointerClick(PointerEventData& d) override { run(EventTriggerType::PointerClick, d); }
    void onBeginDrag(PointerEventData& d) override { run(EventTriggerType::BeginDrag, d); }
    void onDrag(PointerEventData& d) override { run(EventTriggerType::Drag, d); }
    void onEndDrag(PointerEventData& d) override { run(EventTriggerType::EndDrag, d); }

private:
    void run(EventTriggerType type, PointerEventData& data);
    // Entries keep their address while more are added (addEntry hands out references).
    std::deque<Entry> entries_;
};

}  // namespace engine::ui
