// Every panel that opens on the map closes on one tap of its close button,
// taken by the real hit test, and a double tap closes that panel and never
// the settings panel beneath.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "presentation/panels/BasePanel.h"
#include "presentation/panels/BtnAnimationBase.h"
#include "presentation/panels/PanelCloseGuard.h"
#include "presentation/panels/UI.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

bool NamedClose(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("close") != std::string::npos;
}

// The close buttons a player sees on a panel: animated ones and plain ones,
// such as a skeleton's, alike.
std::vector<engine::Node*> CloseButtons(engine::Node& root) {
    std::vector<engine::Node*> found;
    auto add = [&found](engine::Node& n) {
        if (n.activeInHierarchy() && NamedClose(n.name()) && std::find(found.begin(), found.end(), &n) == found.end())
            found.push_back(&n);
    };
    for (BtnAnimationBase* b : root.getComponentsInChildren<BtnAnimationBase>()) add(b->node());
    for (engine::ui::Button* b : root.getComponentsInChildren<engine::ui::Button>()) add(b->node());
    return found;
}

BasePanel* FrontPanel(engine::Engine& engine) {
    const UIPanelType top = UI::Instance().GetTopPanelType();
    engine::Node* canvas = UI::Instance().CanvasTransform();
    if (!canvas) return nullptr;
    BasePanel* front = nullptr;
    for (engine::Node* n : canvas->children())
        if (auto* p = n->getComponent<BasePanel>(); p && !n->pendingDestroy() && !PanelCloseGuard::IsLeaving(p) && p->uiType == top)
            front = p;
    (void)engine;
    return front;
}

class MapPanelCloseTest : public MapSceneTest {
protected:
    void tapAt(engine::Vec2 at) {
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown(at);
        run(kFrame);
        input.pointerUp(at);
        run(kFrame);
    }
};

}  // namespace

TEST_F(MapPanelCloseTest, EachCloseButtonClosesItsPanelOnceOnADoubleTap) {
    std::vector<std::string> faults;
    int tried = 0;
    for (std::size_t k = 1; k < kUIPanelTypeCount; ++k) {
        const auto kind = static_cast<UIPanelType>(k);
        // The settings panel is the one beneath; the fail panel's close leaves for a new map scene.
        if (kind == UIPanelType::set1Panel || kind == UIPanelType::Lose) continue;
        const std::string name(UIPanelTypeName(kind));
        enterMap();
        run(1.0);
        while (UI::Instance().GetPanelCount() > 0) {
            UI::Instance().ClosePanel(false);
            run(0.1);
        }
        UI::Instance().OpenPanel(UIPanelType::set1Panel);
        run(0.5);
        UI::Instance().OpenPanel(kind);
        run(0.6);
        if (UI::Instance().GetTopPanelType() != kind) continue;  // does not open on the map
        BasePanel* panel = FrontPanel(eng());
        if (!panel) continue;
        const std::vector<engine::Node*> closes = CloseButtons(panel->node());
        if (closes.empty()) continue;  // closes by its own flow
        ++tried;
        if (closes.size() > 1) faults.push_back(name + ": " + std::to_string(closes.size()) + " close buttons");
        auto& uiSystem = engine::ui::UiSystem::of(eng());
        uiSystem.updateLayout();
        const auto at = uiSystem.screenPointOf(*closes.front());
        if (!at) {
            faults.push_back(name + ": its close is off the canvas");
            continue;
        }
        engine::Node* hit = uiSystem.raycast(*at);
        if (!hit || !(hit == closes.front() || hit->isChildOf(closes.front())))
            faults.push_back(name + ": a tap on its close lands on " + (hit ? hit->path() : std::string("nothing")));
        tapAt(*at);
        run(0.05);
        tapAt(*at);
        run(1.5);
        if (UI::Instance().IsOpen(kind)) faults.push_back(name + ": still open after a double tap on its close");
        if (!UI::Instance().IsOpen(UIPanelType::set1Panel))
            faults.push_back(name + ": the settings panel beneath closed too");
    }
    EXPECT_GT(tried, 20);
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        return all;
    }();
}
