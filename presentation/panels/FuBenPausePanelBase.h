#pragma once
// The generated binding of the event mode's pause panel. It binds
// nothing: the panel's own class holds its widgets, and the first frame runs
// InitUI alone.
#include "presentation/panels/PanelBindingBase.h"

class FuBenPausePanelBase : public PanelBindingBase {};
