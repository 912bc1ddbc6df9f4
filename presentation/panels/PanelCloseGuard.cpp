/*
 * Remembers which panel the running button handler belongs to and which panels are on their way
 * out. HandlerScope fills the one shared record and puts the former one back at its end, MayClose
 * spends that record, and Leaving feeds the list that IsLeaving searches.
 */
#include "presentation/panels/PanelCloseGuard.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "presentation/panels/BasePanel.h"

namespace PanelCloseGuard {

namespace {

struct Asker {
    bool active = false;  // a handler runs and has not closed yet
    // Tells a button on no panel, whose close is let through, from one whose panel has since been
    // destroyed, whose close is refused.
    bool onPanel = false;
    engine::Weak<BasePanel> panel;
};

Asker& asker() {
    static Asker a;
    return a;
}

std::vector<engine::Weak<BasePanel>>& leaving() {
    static std::vector<engine::Weak<BasePanel>> panels;
    return panels;
}

}  // namespace

HandlerScope::HandlerScope(BasePanel* panel)
    : hadAsker_(asker().active), previousOnPanel_(asker().onPanel), previous_(asker().panel) {
    asker() = {true, panel != nullptr, panel};
}

HandlerScope::~HandlerScope() { asker() = {hadAsker_, previousOnPanel_, previous_}; }

bool MayClose(const BasePanel* front) {
    Asker& a = asker();
    if (!a.active) return true;
    // Spent before the checks, so even a refused close uses up the handler's first one.
    a.active = false;
    if (!a.onPanel) return true;
    const BasePanel* panel = a.panel.get();
    if (panel && panel == front) return true;
    engine::Log::info("ClosePanel: ", panel ? UIPanelTypeName(panel->uiType) : std::string_view("a closed panel"),
                      " is not in front; nothing closes");
    return false;
}

void Leaving(BasePanel* panel) {
    auto& list = leaving();
    // Drops entries whose panel is gone, so the list does not grow with each close.
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Weak<BasePanel>& p) { return !p; }),
               list.end());
    if (panel) list.emplace_back(panel);
}

bool IsLeaving(const BasePanel* panel) {
    if (!panel) return false;
    const auto& list = leaving();
    return std::any_of(list.begin(), list.end(), [panel](const engine::Weak<BasePanel>& p) { return p.get() == panel; });
}

}  // namespace PanelCloseGuard
