// Every panel that opens on the map, at the reference size and in each of the
// eleven languages: its buttons stand on the screen and clear of one another,
// and every text fits its box as the renderer lays it out (shrunk as far as
// the best fit goes, no word broken inside, no line beyond the box).
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LanguageType.h"
#include "engine/Engine.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/localisation/LanguageChange.h"
#include "presentation/panels/BasePanel.h"
#include "presentation/panels/PanelCloseGuard.h"
#include "presentation/panels/UI.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

struct Box {
    float left, bottom, right, top;  // world units
};

std::optional<Box> boxOf(const engine::Node& n) {
    const engine::Vec2 half{n.size().x / 2, n.size().y / 2};
    const engine::Vec3 a = n.transformPoint({-half.x, -half.y, 0});
    const engine::Vec3 b = n.transformPoint({half.x, half.y, 0});
    Box box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (box.right - box.left < 1e-4f || box.top - box.bottom < 1e-4f) return std::nullopt;
    return box;
}

// More than a canvas pixel of common area on both axes (a canvas pixel is 0.01 world units).
bool overlap(const Box& a, const Box& b) {
    constexpr float kSlack = 0.01f;
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kSlack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > kSlack;
}

bool inside(const Box& inner, const Box& outer) {
    constexpr float kSlack = 0.01f;
    return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
           inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack;
}

// The part of `n` that shows: its box cut to every mask above it (a scroll
// list's viewport); nothing when a mask hides it whole.
std::optional<Box> shownBoxOf(const engine::Node& n) {
    std::optional<Box> box = boxOf(n);
    for (const engine::Node* p = n.parent(); p && box; p = p->parent()) {
        if (!p->getComponent<engine::ui::Mask>()) continue;
        const auto clip = boxOf(*p);
        if (!clip) return std::nullopt;
        Box cut{std::max(box->left, clip->left), std::max(box->bottom, clip->bottom), std::min(box->right, clip->right),
                std::min(box->top, clip->top)};
        if (cut.right - cut.left < 1e-4f || cut.top - cut.bottom < 1e-4f) return std::nullopt;
        box = cut;
    }
    return box;
}

BasePanel* FrontPanel() {
    const UIPanelType top = UI::Instance().GetTopPanelType();
    engine::Node* canvas = UI::Instance().CanvasTransform();
    if (!canvas) return nullptr;
    BasePanel* front = nullptr;
    for (engine::Node* n : canvas->children())
        if (auto* p = n->getComponent<BasePanel>(); p && !n->pendingDestroy() && !PanelCloseGuard::IsLeaving(p) && p->uiType == top)
            front = p;
    return front;
}

// Whether `text`, laid out in its own box the way the renderer lays it out,
// runs out of it even at the smallest size the best fit goes to.
bool Overflows(engine::SdlFonts& fonts, const engine::ui::Text& text) {
    const engine::Vec2 size = text.node().size();
    if (size.x <= 0 || text.text().empty()) return false;  // sized to its text
    const engine::TextRequest fit = fonts.fitted(text.request(size.x, size.y));
    engine::SdlFonts::Layout l;
    fonts.layout(fit, l);
    if (l.lines.empty()) return false;
    const float pad = 2.0f * static_cast<float>(fit.outlinePx);
    if (l.brokeWord || static_cast<float>(l.width) + pad > size.x + 1.0f) return true;
    return size.y > 0 && l.lines.size() > 1 && static_cast<float>(l.height) + pad > size.y + 1.0f;
}

class PanelLayoutTest : public MapSceneTest {
protected:
    // A text shown in another language although the table has the shown
    // language's own words for it: some key's cell in another language is
    // this text, and no key's cell in the shown language is.
    static std::optional<std::string> OtherLanguage(const std::string& shown) {
        const std::string_view column = BaseUIAnimation::ColumnOf(BaseUIAnimation::LanguageTp);
        if (shown.empty()) return std::nullopt;
        std::optional<std::string> other;
        for (const auto& row : DataManager::Instance().dDataLanguage) {
            const std::string* own = row.second.find(column);
            if (own && *own == shown) return std::nullopt;
            if (other || !own || own->empty()) continue;
            for (int l = 0; l <= static_cast<int>(LanguageType::Traditional_Chinese); ++l) {
                const std::string_view theirs = BaseUIAnimation::ColumnOf(static_cast<LanguageType>(l));
                if (const std::string* cell = row.second.find(theirs); cell && *cell == shown && theirs != column)
                    other = std::string(theirs);
            }
        }
        return other;
    }
    void useLanguage(LanguageType language) {
        BaseUIAnimation::LanguageTp = language;
        BaseUIAnimation::action->LoadLanguage(InitGame::getLanguage(language));
    }
    void closeAll() {
        for (int i = 0; i < 8 && UI::Instance().GetPanelCount() > 0; ++i) {
            UI::Instance().ClosePanel(false);
            run(0.1);
        }
    }
    // What is wrong with the front panel's layout.
    std::vector<std::string> faultsOf(engine::SdlFonts& fonts, engine::Node& root, const std::string& name,
                                      bool buttonsToo = true) {
        std::vector<std::string> faults;
        engine::Node* canvas = UI::Instance().CanvasTransform();
        const auto screen = canvas ? boxOf(*canvas) : std::nullopt;
        if (!screen) return {name + ": no canvas"};
        std::vector<std::pair<engine::Node*, Box>> buttons;
        for (engine::ui::Button* b : root.getComponentsInChildren<engine::ui::Button>(false)) {
            if (!buttonsToo) break;
            engine::Node& n = b->node();
            if (!b->isActiveAndEnabled() || !b->interactable) continue;
            const auto box = shownBoxOf(n);
            if (!box) continue;
            if (!inside(*box, *screen)) faults.push_back(name + ": " + n.path() + " stands off the screen");
            buttons.emplace_back(&n, *box);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                engine::Node *a = buttons[i].first, *b = buttons[j].first;
                if (a->isChildOf(b) || b->isChildOf(a)) continue;
                // A panel-wide catcher behind the rest (a tap outside closes) is not a button beside them.
                if (inside(*screen, buttons[i].second) || inside(*screen, buttons[j].second)) continue;
                if (overlap(buttons[i].second, buttons[j].second))
                    faults.push_back(name + ": " + a->path() + " over " + b->path());
            }
        for (engine::ui::Text* t : root.getComponentsInChildren<engine::ui::Text>(false)) {
            if (!t->isActiveAndEnabled() || !shownBoxOf(t->node())) continue;
            if (Overflows(fonts, *t)) faults.push_back(name + ": \"" + t->text() + "\" runs out of " + t->node().path());
            if (const auto other = OtherLanguage(t->text()))
                faults.push_back(name + ": \"" + t->text() + "\" stays in " + *other + " in " + t->node().path());
        }
        return faults;
    }
};

}  // namespace

TEST_F(PanelLayoutTest, EveryPanelFitsTheScreenAndItsTextsInEveryLanguage) {
    engine::SdlFonts fonts(eng().resources());
    ASSERT_TRUE(fonts.available());
    std::vector<std::string> faults;
    int checked = 0;
    enterMap();
    run(1.0);
    for (int l = 0; l <= static_cast<int>(LanguageType::Traditional_Chinese); ++l) {
        const auto language = static_cast<LanguageType>(l);
        useLanguage(language);
        const std::string tag = "language " + std::to_string(l) + ", ";
        // The map itself, relabelled in the language (its buttons have their own test).
        closeAll();
        ASSERT_TRUE(LanguageChange::MapUIResLanguage);
        LanguageChange::MapUIResLanguage();
        run(0.2);
        engine::ui::UiSystem::of(eng()).updateLayout();
        for (std::string& f : faultsOf(fonts, *MapUI::action->node().parent(), tag + "the map", false))
            faults.push_back(std::move(f));
        for (std::size_t k = 1; k < kUIPanelTypeCount; ++k) {
            const auto kind = static_cast<UIPanelType>(k);
            // The fail panel leaves for a new map scene.
            if (kind == UIPanelType::Lose) continue;
            closeAll();
            UI::Instance().OpenPanel(kind);
            run(0.8);
            if (UI::Instance().GetTopPanelType() != kind) continue;  // does not open on the map
            BasePanel* panel = FrontPanel();
            if (!panel) continue;
            engine::ui::UiSystem::of(eng()).updateLayout();
            ++checked;
            for (std::string& f : faultsOf(fonts, panel->node(), tag + std::string(UIPanelTypeName(kind))))
                faults.push_back(std::move(f));
        }
    }
    closeAll();
    useLanguage(LanguageType::English);
    EXPECT_GT(checked, 11 * 20);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << [&] {
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        return all;
    }();
}
