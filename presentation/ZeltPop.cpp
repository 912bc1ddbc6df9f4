#include "presentation/ZeltPop.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

void ZeltPop::Open() { AddBackground(); }

void ZeltPop::AddBackground() {
    engine::Engine& eng = engine();
    // One background per pop-up, however often it is opened.
    if (m_background) {
        RemoveBackground();
        eng.destroy(m_background.get());
        m_background = nullptr;
    }
    engine::Node* canvas = eng.find("CanvasGlobal");
    if (!canvas) {
        engine::Log::error("ZeltPop: no \"CanvasGlobal\" for the background of \"", node().name(), "\"");
        return;
    }
    // The background is a plain colour image, so there is no texture of its own to free.
    engine::Node* background = eng.createNode("PopupBackground");
    auto* image = background->addComponent<engine::ui::Image>();
    image->setColor(backgroundColor);
    image->setAlpha(0);
    engine::TweenSystem::of(eng).fade(image, 1, 0.4f);
    background->setParent(canvas, false);
    background->setLocalScale({1, 1, 1});
    background->setSize(canvas->size());
    // At the pop-up's own index, so it lies directly behind the pop-up.
    background->setSiblingIndex(node().siblingIndex());
    m_background = background;
}

void ZeltPop::RemoveBackground() {
    engine::Node* background = m_background.get();
    if (!background) return;
    if (auto* image = background->getComponent<engine::ui::Image>()) engine::TweenSystem::of(engine()).fade(image, 0, 0.2f);
}

void ZeltPop::Close() {
    auto* animator = node().getComponent<engine::Animator>();
    if (animator && animator->currentStateName() == "Open") animator->play("Close");
    startRoutine(CloseLater());
}

engine::Routine ZeltPop::CloseLater() {
    co_await engine::wait(0.2);
    RemoveBackground();
    if (engine::Node* background = m_background.get()) engine().destroy(background);
    m_background = nullptr;
    // Last: hiding the pop-up ends this routine.
    node().setActive(false);
}
