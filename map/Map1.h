#pragma once
// The map's backdrop. So far only the page it shows and the page change; the
// backdrop issue fills in the pictures and the drag.
#include "engine/Node.h"
#include "engine/Object.h"
#include "map/MapEntryPage.h"

class Map1 : public engine::Component {
public:
    // Set while the map's backdrop exists.
    static inline engine::Weak<Map1> _map1;

    int iMapIndex = 0;

    void start() override {
        _map1 = this;
        GoMap(MapEntryPage::current);
    }

    // Loads and sizes the picture of a page.
    virtual void GoMap(int page) { iMapIndex = page; }
};
