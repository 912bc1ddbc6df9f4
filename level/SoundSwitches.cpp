/*
 * Keeps a switch's picture, its player and its stored value in step. Flip draws the opposite
 * picture first, then hands the change to the music or sound controller, or writes the stored
 * value itself when that controller does not exist.
 */
#include "level/SoundSwitches.h"

#include "core/DataManager.h"
#include "core/Keys.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "engine/ui/Image.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"

namespace SoundSwitches {

namespace {

constexpr float kWidth = 113;
constexpr float kHeight = 112;

}  // namespace

engine::Sprite Picture(Kind kind, bool on) {
    const char* path = kind == Kind::Music
                           ? (on ? "Img/setting/setting_btn_sound_1" : "Img/setting/setting_btn_sound")
                           : (on ? "Img/setting/setting_btn_effect_1" : "Img/setting/setting_btn_effect");
    const ResourceSprite s = Util::GetResourcesSprite(path, kWidth, kHeight);
    return engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height});
}

bool StoredOn(Kind kind) {
    const char* key = kind == Kind::Music ? "DB_MusicSwitch" : "DB_SoundSwitch";
    // Any value other than 0 counts as on, not just 1.
    return TestScript::Instance().GetInt(Keys::Plain(key), 1) != 0;
}

void Show(engine::ui::Image* image, Kind kind, bool on) {
    if (image) image->setSprite(Picture(kind, on));
}

bool Flip(engine::ui::Image* image, Kind kind, bool on) {
    // The new state comes from `on` alone, without reading the store, so the caller must pass the
    // state being shown and keep the answer for the next flip. Passing true gives false, which is
    // stored as 0 when there is no controller.
    const bool now = !on;
    Show(image, kind, now);
    DataManager& data = DataManager::Instance();
    if (kind == Kind::Music) {
        if (MusicController* music = MusicController::action.get())
            now ? music->MusicON() : music->MusicOFF();
        else
            // Without the player the choice still holds for the next one.
            data.SaveUserDate("DB_MusicSwitch", now ? 1 : 0);
    } else {
        if (SoundController* sound = SoundController::action.get())
            now ? sound->SoundON() : sound->SoundOFF();
        else
            data.SaveUserDate("DB_SoundSwitch", now ? 1 : 0);
    }
    return now;
}

}  // namespace SoundSwitches
