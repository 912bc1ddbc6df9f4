#include "services/ServicesParts.h"

#include "core/OpenWindows.h"
#include "services/EnConnectFacebook.h"
#include "services/EnFirstInvite.h"
#include "services/EnSendLives.h"
#include "core/platform/GamePush.h"
#include "services/GooglePlay3Panel.h"

void RegisterServicesParts() {
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(EnConnectFacebook::action); });
    OpenWindows::Join([] { return bool(EnFirstInvite::action); });
    OpenWindows::Join([] { return bool(EnSendLives::action); });
    // Coming back to the game resumes the offer panel's routine.
    GamePush::ResumeOffer = [] {
        if (GooglePlay3Panel* offer = GooglePlay3Panel::panel.get()) offer->startRoutine(offer->resggg());
    };
}
