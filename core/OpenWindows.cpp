#include "core/OpenWindows.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<OpenWindows::OpenTest>& joined() {
    static std::vector<OpenWindows::OpenTest> tests;
    return tests;
}

}  // namespace

void OpenWindows::Join(OpenTest isOpen) {
    std::vector<OpenTest>& tests = joined();
    if (isOpen && std::find(tests.begin(), tests.end(), isOpen) == tests.end()) tests.push_back(isOpen);
}

bool OpenWindows::AnyOpen() {
    const std::vector<OpenTest>& tests = joined();
    return std::any_of(tests.begin(), tests.end(), [](OpenTest isOpen) { return isOpen(); });
}
