#pragma once
// The bottom-banner holder: persistent, published in `THIS`. It shows the
// banner the advert front holds, asks for one when there is none, and keeps it
// off the screen while adverts are removed.
#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"

class BannerAds : public engine::Component {
public:
    static inline engine::Weak<BannerAds> THIS;

    // Entering the map ("InMap") checks the banner.
    void awake() override;

    // Shows the banner when one is loaded and adverts are not removed.
    virtual void ShowAds();
    // Asks the advert front to take the bottom banner off the screen.
    virtual void HideAds();
    // Shows the banner when one exists, else asks for one.
    void CheckAds();
};
