#pragma once
// How a panel enters and leaves the screen.
enum class UIType {
    POP = 0,     // slides in from above, out downwards
    STATIC = 1,  // placed at its parent's origin, shown and removed at once
    DOWN = 2,    // keeps the position its template gives it
};
