#include "presentation/PresentationParts.h"

#include "core/OpenWindows.h"
#include "presentation/windows/LanguageUI.h"

void RegisterPresentationParts() {
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(LanguageUI::action); });
}
