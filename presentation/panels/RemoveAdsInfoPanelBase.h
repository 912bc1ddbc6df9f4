#pragma once
// The generated binding of the advert-free product's panel (kind RemoveAdsPanel). It binds
// nothing: the panel's own class holds its widgets, and the first frame runs
// InitUI alone.
#include "presentation/panels/PanelBindingBase.h"

class RemoveAdsInfoPanelBase : public PanelBindingBase {};
