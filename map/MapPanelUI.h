#pragma once
// The chapter list's content: the 26 chapter entries. It serves the chapter-list
// panel and the map page of the map drawer. So far only what those two reach:
// its live slot and its refresh hooks; the chapter-list issue fills the entries.
#include "engine/Node.h"
#include "engine/Object.h"

class MapPanelUI : public engine::Component {
public:
    // Set while a chapter list's content exists.
    static inline engine::Weak<MapPanelUI> action;

    void start() override { action = this; }

    // Refreshes every entry's red dot.
    virtual void UpdateAllMapObjChina_HongDian() {}
    // Hides every entry's tip.
    virtual void ClearRemark() {}
    // The drawer's tab hook: hides the mail and settings pages when they exist.
    virtual void ClickSettingBtn(bool /*bFlag*/) {}
};
