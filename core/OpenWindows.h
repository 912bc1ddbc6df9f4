#pragma once
// The older windows whose being open holds back touch handling elsewhere
// (`Util::GetNowOpenUI`). The windows live above the game core, so each kind
// joins with the test of its open-instance slot when its feature registers.
namespace OpenWindows {

using OpenTest = bool (*)();

// Adds a window kind's test; the same test joining twice counts once.
void Join(OpenTest isOpen);
// One of the joined windows is open.
bool AnyOpen();

}  // namespace OpenWindows
