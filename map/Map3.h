#pragma once
// The backdrop's picture holder of the lower left quadrant (see MapTileHolder).
#include "map/Map1.h"

class Map3 : public MapTileHolder<Map3, 2> {
public:
    // Set while the holder exists.
    static inline engine::Weak<Map3>& _map3 = live;
};
