#pragma once
// The bottom-banner holder: persistent, published in `THIS`. So far only what
// the scene change needs of it: hiding the banner. The advert issue fills in
// the loading, the showing and the fallbacks.
#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"

class BannerAds : public engine::Component {
public:
    static inline engine::Weak<BannerAds> THIS;

    void awake() override { publishPersistent(this, THIS); }

    // Asks the advert front to take the bottom banner off the screen.
    virtual void HideAds();
};
