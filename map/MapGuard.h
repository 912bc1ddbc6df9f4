#pragma once
// The map's buttons wait, without a word, while the avatar walks to a level or
// a forced tutorial step runs.
#include "core/DataManager.h"
#include "core/Util.h"

namespace MapGuard {

inline bool Busy() { return DataManager::Instance().bGrilMoveing || Util::GetbForced_guidance(); }

}  // namespace MapGuard
