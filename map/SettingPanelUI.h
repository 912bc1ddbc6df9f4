#pragma once
// The map's settings drawer. So far only what the window manager and the
// animation service reach: its open-instance slot and its open flag. Its
// object carries the canvas and the child "mask" the animation service drives.
#include "engine/Node.h"
#include "engine/Object.h"

class SettingPanelUI : public engine::Component {
public:
    // Set while the map's settings drawer exists.
    static inline engine::Weak<SettingPanelUI> action;
    // True while the settings panel is open: the older windows stay shut meanwhile.
    static inline bool bSettingPanelUIOpen = false;
};
