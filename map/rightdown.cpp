/*
 * Animates the corner menu's entry and arrow. awake looks up the two nodes and binds both presses,
 * fly moves, scales and turns them towards the state it is given, and ClickGoogleRight tests
 * `open` before it opens the leaderboard panel.
 */
#include "map/rightdown.h"

#include "engine/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "map/CornerFlyOut.h"
#include "presentation/panels/UI.h"

namespace {

// Straight up from the corner, below the chapter's star chest.
constexpr engine::Vec3 kEntryOpen{0, 140, 0};
constexpr engine::Vec3 kEntryClosed{0, 0, 0};

}  // namespace

void rightdown::awake() {
    engine::Node& root = node();
    googleRight = root.findDeep("googleRight");
    btnImg = root.findDeep("btnImg");
    // Weak, so a press that arrives after the menu is gone does nothing.
    const engine::Weak<rightdown> self = this;
    Bind(root, "rightdown", [self] {
        if (rightdown* menu = self.get()) menu->Clickopen();
    });
    Bind(root, "googleRight", [self] {
        if (rightdown* menu = self.get()) menu->ClickGoogleRight();
    });
}

void rightdown::start() { action = this; }

void rightdown::fly(bool opened) {
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine());
    if (engine::Node* entry = googleRight.get()) {
        // Comes before the new move and the scale from Csale are started, as all of them work on
        // this one node.
        tweens.kill(entry);
        tweens.localMove(entry, opened ? kEntryOpen : kEntryClosed, ftime).setEase(engine::Ease::InSine);
    }
    Csale(opened);
    if (engine::Node* arrow = btnImg.get()) {
        // Turned out and back the same half turn, never round to 360.
        tweens.kill(arrow);
        tweens.localRotate(arrow, opened ? 180.0f : 0.0f, ftime, engine::RotateMode::FastBeyond360).setEase(engine::Ease::InSine);
    }
}

void rightdown::Csale(bool show) {
    if (engine::Node* entry = googleRight.get())
        engine::TweenSystem::of(engine()).scale(entry, show ? 1.0f : 0.0f, ftime).setEase(engine::Ease::InSine);
}

void rightdown::ClickGoogleRight() {
    if (open) UI::Instance().OpenPanel(UIPanelType::GooglePlay3Panel);
}
