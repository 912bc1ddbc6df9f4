/*
 * Carries a panel through entering, pausing, resuming and exiting, either by sliding its local y
 * or by placing it at once, as GetUIType decides. OnEnterBase has to run first, because it fills
 * canvasGroup and enteredAt_ for the later steps. Each of the four steps begins with StopMovement,
 * so the waiting routine in entering_ and the tween in movement_ never compete with a new slide.
 * Slides end in callbacks that carry on the step, and an exit finishes in OnExitBase1, which
 * destroys the node.
 */
#include "presentation/panels/BasePanel.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"

float BasePanel::ScreenHeight() const {
    // In the parent's units: a panel scaled onto a canvas in world units slides by the screen in units.
    const float pixels = engine::ui::UiSystem::of(engine()).screenSize().y;
    const engine::Node* parent = node().parent();
    const auto* canvas = parent ? parent->getComponent<engine::ui::Canvas>() : nullptr;
    // Only the direct parent is looked at. With a screen 1920 pixels high and a local y scale of
    // 0.01, the slide covers 19.2 units.
    if (canvas && canvas->mode == engine::ui::Canvas::Mode::World) return pixels * node().localScale().y;
    return pixels;
}

engine::ui::CanvasGroup* BasePanel::Group() {
    if (auto* g = node().getComponent<engine::ui::CanvasGroup>()) return g;
    engine::Log::warning("Panel \"", node().name(), "\" has no canvas group on its root; one is added");
    return node().addComponent<engine::ui::CanvasGroup>();
}

void BasePanel::SetTouches(bool on) {
    if (auto* g = canvasGroup.get()) g->blocksRaycasts = on;
}

void BasePanel::SetOpacity(float alpha) {
    if (auto* g = canvasGroup.get()) g->alpha = alpha;
}

bool BasePanel::IsMoving() const { return (movement_ && movement_->isActive()) || entering_.running(); }

void BasePanel::StopMovement() {
    // A routine left waiting would wake after kEnterWait and pull the panel back to 0 in the
    // middle of a pause or exit.
    if (entering_.running()) stopRoutine(entering_);
    entering_ = {};
    if (auto* t = movement_.get()) t->kill();
    movement_ = nullptr;
}

void BasePanel::MoveY(float y, engine::Ease ease, std::function<void()> done) {
    if (auto* t = movement_.get()) t->kill();
    auto& move = engine::TweenSystem::of(engine()).localMoveY(&node(), y, kMoveSeconds).setEase(ease);
    if (done) move.onComplete(std::move(done));
    movement_ = &move;
}

void BasePanel::OnEnterBase(UIPanelType type) {
    StopMovement();
    if (!canvasGroup) canvasGroup = Group();
    SetOpacity(1);
    SetTouches(true);
    node().setActive(false);
    // Read before the node is placed below, so it keeps the position that a DOWN panel returns to
    // on resume.
    enteredAt_ = node().localPosition();
    if (GetUIType() != UIType::POP) {
        uiType = type;
        if (GetUIType() != UIType::DOWN) node().setLocalPosition({0, 0, 0});
        node().setActive(true);
        return;
    }
    engine::Vec3 p = node().localPosition();
    p.y = ScreenHeight();
    node().setLocalPosition(p);
    uiType = type;
    node().setActive(true);
    entering_ = startRoutine(OnEnter());
}

engine::Routine BasePanel::OnEnter() {
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    node().setActive(true);
    co_await engine::wait(kEnterWait);
    // OnEnterBase has already put the panel one screen height up, so 0 is its resting place.
    MoveY(0, engine::Ease::InOutSine);
}

void BasePanel::OnPauseBase() {
    StopMovement();
    SetTouches(false);
    // The panel can be destroyed before the tween ends, so the callback holds it weakly.
    engine::Weak<BasePanel> self(this);
    MoveY(-ScreenHeight(), engine::Ease::InSine, [self] {
        if (!self) return;
        self->OnPause();
        self->SetOpacity(0);
    });
}

void BasePanel::OnResumeBase() {
    StopMovement();
    SetTouches(true);
    SetOpacity(1);
    if (GetUIType() != UIType::POP) {
        // A DOWN panel goes back where it entered; the pause slid it off the screen.
        node().setLocalPosition(GetUIType() == UIType::DOWN ? enteredAt_ : engine::Vec3{0, 0, 0});
        OnResume();
        return;
    }
    engine::Vec3 p = node().localPosition();
    // A finished pause left the panel below the screen, so it is lifted above first: at height
    // 1920, y goes from -1920 to 1920 and then slides to 0.
    p.y = ScreenHeight();
    node().setLocalPosition(p);
    engine::Weak<BasePanel> self(this);
    MoveY(0, engine::Ease::InOutSine, [self] {
        if (self) self->OnResume();
    });
}

void BasePanel::OnExitBase(bool isShowExit, bool closeMsk) {
    StopMovement();
    if (isShowExit && GetUIType() == UIType::POP) {
        engine::Weak<BasePanel> self(this);
        MoveY(-ScreenHeight(), engine::Ease::InSine, [self, closeMsk] {
            if (self) self->OnExitBase1(closeMsk);
        });
        // Without a slide, OnExitBase1 runs within this same call.
        return;
    }
    OnExitBase1(closeMsk);
}

void BasePanel::OnExitBase1(bool closeMsk) {
    // The manager's word was given when the panel left the stack; a panel
    // opened during the slide that wants the mask keeps it up.
    if (closeMsk && !UI::Instance().MaskWanted())
        if (engine::Node* mask = UI::Instance().MaskTransform()) mask->setActive(false);
    SetTouches(false);
    // An exception from OnExit is reported and goes no further, so the node is still destroyed.
    try {
        OnExit();
    } catch (const std::exception& e) {
        UI::ReportException(e.what());
        engine::Log::error("ClosePanel error :", e.what());
    }
    engine().destroy(&node());
}

void BasePanel::update(float) {
    try {
        OnUpdate();
    } catch (const std::exception& e) {
        engine::Log::error("UI Update error :", e.what());
    }
}
