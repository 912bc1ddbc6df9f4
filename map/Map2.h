#pragma once
// The backdrop's picture holder of the upper right quadrant (see MapTileHolder).
#include "map/Map1.h"

class Map2 : public MapTileHolder<Map2, 1> {
public:
    // Set while the holder exists.
    static inline engine::Weak<Map2>& _map2 = live;
};
