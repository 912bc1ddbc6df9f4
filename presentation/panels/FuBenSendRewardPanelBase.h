#pragma once
// The generated binding of the event mode's reward panel. It binds
// nothing: the panel's own class holds its widgets, and the first frame runs
// InitUI alone.
#include "presentation/panels/PanelBindingBase.h"

class FuBenSendRewardPanelBase : public PanelBindingBase {};
