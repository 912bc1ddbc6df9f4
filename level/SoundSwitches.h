#pragma once
// The music and sound-effect switches of the pause window and the quit
// panel: a switch shows its on or off picture by the stored switch, and a
// flip turns the music or the effects on or off at once (the controllers
// store "DB_MusicSwitch" and "DB_SoundSwitch").
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
}

namespace SoundSwitches {

enum class Kind { Music, Effects };

// The switch's picture, loaded by path at 113 x 112.
engine::Sprite Picture(Kind kind, bool on);
// Whether the stored switch is on (absent counts as on).
bool StoredOn(Kind kind);
// Shows the switch's picture for a state.
void Show(engine::ui::Image* image, Kind kind, bool on);
// Flips a switch shown as `on`: the picture, the music or effects, the store.
// Answers the new state.
bool Flip(engine::ui::Image* image, Kind kind, bool on);

}  // namespace SoundSwitches
