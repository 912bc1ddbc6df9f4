#pragma once
// What every fail window records and shows of a lost level, the newer panel
// and the older window alike.
#include "engine/Node.h"

namespace LevelFailure {

// The loss is kept: the level counts as lost for the map, the result music
// and sound play, the tier's loss count and the failure streak go up (the
// streak restarts at 1 on another level than the last failed one), the flow
// stops, and the streak of newly passed levels ends.
void Record();

// The Restart button pops in: from nothing to a little too wide, a little too
// small, at rest (0.32 s in all).
void PopIn(engine::Node* button);

// Whether star 1, 2 or 3 shows for the stars reached: each one the score reached.
inline bool StarShown(int star, int stars) { return stars >= star; }

// The title's text key and its level text: the flower boss level has a title of its own.
const char* TitleKey();

}  // namespace LevelFailure
