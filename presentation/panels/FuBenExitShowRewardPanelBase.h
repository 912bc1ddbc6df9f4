#pragma once
// The generated binding of the event mode's leaving panel that shows the rewards so far. It binds
// nothing: the panel's own class holds its widgets, and the first frame runs
// InitUI alone.
#include "presentation/panels/PanelBindingBase.h"

class FuBenExitShowRewardPanelBase : public PanelBindingBase {};
