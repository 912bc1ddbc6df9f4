/*
 * Destroys its own node two seconds after the component is enabled.
 */
#include "presentation/DisablePopUp.h"

#include "engine/Engine.h"

void DisablePopUp::onEnable() { startRoutine(DestroyLater()); }

engine::Routine DisablePopUp::DestroyLater() {
    co_await engine::wait(2);
    engine().destroy(&node());
}
