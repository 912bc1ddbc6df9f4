#pragma once
// What a scene change asks of the panels and windows, which live above the
// game core: the panel manager's mask and emptying, and the window manager's
// closing. The presentation fills each when it registers; until then the
// calls are skipped.
struct ScenePanels {
    static inline void (*SetMaskTransformNull)() = nullptr;  // the panels' mask leaves its parent
    static inline void (*ClearUI)() = nullptr;               // every panel goes
    static inline void (*CloseUIAll)() = nullptr;            // every window closes
};
