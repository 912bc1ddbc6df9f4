/*
 * Lowers the service's combo flag when the banner's node is destroyed.
 */
#include "presentation/ComboBannerWatch.h"

#include "presentation/BaseUIAnimation.h"

void ComboBannerWatch::onDestroy() {
    if (BaseUIAnimation* s = service.get()) s->bComboObj = false;
}
