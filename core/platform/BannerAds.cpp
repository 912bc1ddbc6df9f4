/*
 * Each "InMap" event shows the loaded banner or requests one; a banner that loads afterwards waits
 * for the next check to appear.
 */
#include "core/platform/BannerAds.h"

#include "engine/Engine.h"
#include "core/platform/AdvertFront.h"

void BannerAds::awake() {
    if (!publishPersistent(this, THIS)) return;
    engine().events().listen("InMap", [this] { CheckAds(); }, this);
}

void BannerAds::ShowAds() {
    // Tested here too, since ShowAds can be called without CheckAds.
    if (AdvertFront::AdsRemoved() || !AdvertFront::IsBannerLoaded()) return;
    engine().bridge().call("Ads", "show", {"banner"});
}

void BannerAds::HideAds() { engine().bridge().call("Ads", "hide", {"banner"}); }

void BannerAds::CheckAds() {
    if (AdvertFront::IsBannerLoaded())
        ShowAds();
    else
        AdvertFront::LoadBanner();
}
