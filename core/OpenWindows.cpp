/*
 * Keeps the joined window tests in one list and asks them in turn until one reports an open
 * window.
 */
#include "core/OpenWindows.h"

#include <algorithm>

#include "core/JoinList.h"

namespace {

// Built on first use, so joining does not depend on the initialisation order of source files.
JoinList<OpenWindows::OpenTest>& openTests() {
    static JoinList<OpenWindows::OpenTest> tests;
    return tests;
}

}  // namespace

void OpenWindows::Join(OpenTest isOpen) { openTests().Join(isOpen); }

bool OpenWindows::AnyOpen() {
    const auto& tests = openTests().Joined();
    return std::any_of(tests.begin(), tests.end(), [](OpenTest isOpen) { return isOpen(); });
}
