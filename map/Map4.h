#pragma once
// The backdrop's picture holder of the lower right quadrant (see MapTileHolder).
#include "map/Map1.h"

class Map4 : public MapTileHolder<Map4, 3> {
public:
    // Set while the holder exists.
    static inline engine::Weak<Map4>& _map4 = live;
};
