#include "services/ServicesParts.h"

#include "core/OpenWindows.h"
#include "services/EnConnectFacebook.h"
#include "services/EnFirstInvite.h"
#include "services/EnSendLives.h"

void RegisterServicesParts() {
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(EnConnectFacebook::action); });
    OpenWindows::Join([] { return bool(EnFirstInvite::action); });
    OpenWindows::Join([] { return bool(EnSendLives::action); });
}
