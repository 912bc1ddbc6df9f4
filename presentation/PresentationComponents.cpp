/*
 * Adds the presentation components to the registry under the string names a template refers to
 * them by. Panels and windows bring their own lists through helper calls; the window helper takes
 * no registry, so it does not use the one passed in.
 */
#include "presentation/PresentationComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "presentation/DisablePopUp.h"
#include "presentation/ZeltPop.h"
#include "presentation/panels/PanelCatalog.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"
#include "core/sound/SoundFireController.h"
#include "presentation/windows/WindowComponents.h"

void RegisterPresentationComponents(engine::ComponentRegistry& registry) {
    RegisterPanelComponents(registry);
    registry.add<SoundController>("SoundController");
    registry.add<MusicController>("MusicController");
    registry.add<SoundFireController>("SoundFireController");
    registry.add<DisablePopUp>("DisablePopUp");
    registry.add<ZeltPop>("ZeltPop");
    RegisterWindowComponents();
}
