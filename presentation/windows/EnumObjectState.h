#pragma once
// The state of an older window. Windows go None, Initial (created), Loading
// (awake) and Closing (released); Ready and Disabled are never reached.
enum class EnumObjectState {
    None = 0,
    Initial = 1,
    Loading = 2,
    Ready = 3,
    Disabled = 4,
    Closing = 5,
};
