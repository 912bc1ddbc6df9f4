/*
 * Collects a drop function for each built singleton and runs them in reverse order of
 * registration.
 */
#include "core/Singleton.h"

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void singleton_detail::registerReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ResetAllSingletonsForTests() {
    // The list is moved out first, so a singleton built during the drops registers in a fresh list
    // and cannot disturb this walk.
    auto list = std::move(resets());
    resets().clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}
