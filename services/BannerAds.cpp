/*
 * Passes a hide request naming the banner to the bridge.
 */
#include "services/BannerAds.h"

#include "engine/Engine.h"

void BannerAds::HideAds() { engine().bridge().call("Ads", "hide", {"banner"}); }
