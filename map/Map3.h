#pragma once
// A picture holder of the map's backdrop beside Map1 (the lower left quadrant).
// It works out the page shown when it starts and otherwise waits: the map
// shows its chapter through Map1 alone.
#include <array>

#include "engine/Node.h"
#include "engine/Object.h"
#include "map/Map1.h"
#include "map/MapEntryPage.h"

class Map3 : public engine::Component {
public:
    static inline engine::Weak<Map3> _map3;

    std::array<engine::Weak<engine::Node>, 4> Map_4{};
    engine::Weak<engine::Node> MapImgObj;
    int iMapIndex = 0;

    void start() override {
        _map3 = this;
        iMapIndex = MapEntryPage::current;
    }
    void onDestroy() override {
        if (_map3.get() == this) _map3 = nullptr;
    }
    void GoMap(int /*page*/) {}
    void UpdateImagePos(engine::Node* picture, int tile) { PlaceMapTile(picture, 2, tile); }
};
