#pragma once
// What the settings panel and the drawer's older settings tab share: the
// click sound, the stored switches, the push switch and the social login.
#include <string_view>

#include "engine/Node.h"
#include "engine/render/Sprite.h"

namespace settingscommon {

// "ButtonClick" through the sound player (300 ms per-key interval).
void Click();
// A stored on/off switch ("DB_MusicSwitch", "DB_SoundSwitch"), 1 when never stored.
int StoredSwitch(std::string_view name);
// A switch picture, a 113 x 112 sprite.
engine::Sprite SwitchSprite(std::string_view path);
// Push notices on <-> off, with the tick shown while they are on. Turning them
// off stores the choice before telling the native side; turning them on tells
// it first.
void TogglePush(engine::Node* tick);
// Whether the social network reports a login.
bool LoggedIn();
// Logs out when logged in, else starts a login; where no login can take
// place, the notice says the service is not on this computer.
void LogInOrOut();

}  // namespace settingscommon
