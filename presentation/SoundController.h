#pragma once
// The sound-effect player lives with the rest of the sound in presentation/sound/.
#include "presentation/sound/SoundController.h"
