#pragma once
// What grants and reward pop-outs ask of the flower mode's screen, which lives
// above the game core: the flower mode fills each when it registers. Until
// then, or while no flower screen is up, `IsUp` is false and nothing is called.
struct FlowerScreen {
    static inline bool (*Up)() = nullptr;              // a flower screen exists
    static inline void (*AddShui)(int) = nullptr;      // water reaches the flower
    static inline void (*AddFei)(int) = nullptr;       // fertiliser reaches the flower
    static inline void (*InitHua)(bool) = nullptr;     // the flower is drawn again

    static bool IsUp() { return Up && Up(); }
};
