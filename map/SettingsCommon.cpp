/*
 * Carries out the click, switch, push and login actions for whichever settings screen calls them.
 * Nothing is kept here: choices are read from and written to stored data on each call, and the
 * sound, native and social objects are looked up each time and skipped when absent.
 */
#include "map/SettingsCommon.h"

#include <string>

#include "core/DataManager.h"
#include "core/Keys.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "core/sound/SoundController.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/InitAndroid.h"
#include "map/NoticePanel.h"
#include "presentation/panels/UI.h"

namespace settingscommon {

void Click() {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
}

int StoredSwitch(std::string_view name) { return TestScript::Instance().GetInt(Keys::Plain(name), 1); }

engine::Sprite SwitchSprite(std::string_view path) {
    const ResourceSprite s = Util::GetResourcesSprite(path, 113, 112);
    return engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height});
}

void TogglePush(engine::Node* tick) {
    DataManager& data = DataManager::Instance();
    InitAndroid* bridge = InitAndroid::action.get();
    // Zero stored means push is on. With 1 stored, a tap shows the tick, sends "1" and stores 0;
    // the next tap goes the other way.
    if (data.GetUserDataI("DBPushState") != 0) {
        if (tick) tick->setActive(true);
        if (bridge) bridge->SetPush("1");
        data.SaveUserDate("DBPushState", 0);
    } else {
        if (tick) tick->setActive(false);
        data.SaveUserDate("DBPushState", 1);
        if (bridge) bridge->SetPush("0");
    }
}

bool LoggedIn() {
    const FaceBookApi* social = FaceBookApi::Action.get();
    return social && social->bLoginState;
}

void LogInOrOut() {
    FaceBookApi* social = FaceBookApi::Action.get();
    if (!social) return;
    if (social->bLoginState) {
        social->FackBookLoginOut();
        return;
    }
    social->FackBookLogin();
    // The login is started before this test, and an unset LoginHere counts as no login possible.
    if (FaceBookApi::LoginHere && FaceBookApi::LoginHere()) return;
    // No login answers here: the player is told rather than left waiting.
    DataManager::Instance().iNoticePanelType = NoticePanel::kNoService;
    // OpenPanel is given only the panel kind, so the notice's type has to be set before it.
    UI::Instance().OpenPanel(UIPanelType::NoticePanel);
}

}  // namespace settingscommon
