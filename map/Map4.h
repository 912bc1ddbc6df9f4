#pragma once
// A picture holder of the map's backdrop beside Map1 (the lower right quadrant).
// It works out the page shown when it starts and otherwise waits: the map
// shows its chapter through Map1 alone.
#include <array>

#include "engine/Node.h"
#include "engine/Object.h"
#include "map/Map1.h"
#include "map/MapEntryPage.h"

class Map4 : public engine::Component {
public:
    static inline engine::Weak<Map4> _map4;

    std::array<engine::Weak<engine::Node>, 4> Map_4{};
    engine::Weak<engine::Node> MapImgObj;
    int iMapIndex = 0;

    void start() override {
        _map4 = this;
        iMapIndex = MapEntryPage::current;
    }
    void onDestroy() override {
        if (_map4.get() == this) _map4 = nullptr;
    }
    void GoMap(int /*page*/) {}
    void UpdateImagePos(engine::Node* picture, int tile) { PlaceMapTile(picture, 3, tile); }
};
