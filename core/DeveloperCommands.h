#pragma once
// The developer commands typed into the redeem-code window: "clear" wipes the
// whole player store (the game then behaves as on a first run), "testpack"
// makes the game count as online.
//
// They are compiled into debug builds only. A release build holds no code
// that wipes the store or forces the online state, so no remote switch or
// native message can turn them on there. In a debug build they act only while
// the device allows them (DataManager.bInitUnityConfig2).
#include <string_view>

struct DeveloperCommands {
#ifdef NDEBUG
    static constexpr bool kBuilt = false;
#else
    static constexpr bool kBuilt = true;
#endif

    // True when `code` was a command and ran; any other code is left to the redeem window.
    static bool TestFunc(std::string_view code);
};
