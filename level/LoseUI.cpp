/*
 * Runs the older fail window on widgets found by path rather than through a binding table. OnStart
 * fills in the texts, score and stars, records the loss, binds the two buttons and starts the
 * delayed appearance of Restart. Restart changes the scene directly, while Close goes from
 * _CloseLoseUI through CloseLoseUI to LeaveAfterPress. The two ways out share leaving_, so the
 * first one accepted shuts out the other.
 */
#include "level/LoseUI.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/EnumSceneType.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameUI.h"
#include "level/LevelFailure.h"
#include "presentation/BaseUIAnimation.h"
#include "core/platform/FireBase.h"

engine::Node* LoseUI::At(std::string_view path) const { return node().find(std::string(path)); }

// A missing node or text component is not skipped here: the service is called with null in its
// place. Without the service nothing is set.
void LoseUI::SetText(std::string_view key, std::string_view path, std::string_view levelText) {
    engine::Node* n = At(path);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont(key, n ? n->getComponent<engine::ui::Text>() : nullptr, levelText, false);
}

void LoseUI::OnStart() {
    action = this;
    LevelManager& level = LevelManager::Instance();
    const int id = level.iNowSelectLevelIndex;
    // The entry is the level and a flag parted by a bar, the flag turning to 1 above level 30:
    // level 30 gives "30|0", level 31 gives "31|1".
    if (FireBase* log = FireBase::Action.get())
        log->UnityWriteLog("LOG_LevelLose", std::to_string(id) + "|" + (id <= 30 ? "0" : "1"));

    SetText("LoseLevelText1", kScoreLabelPath);
    SetText(LevelFailure::TitleKey(), kTitlePath, std::to_string(id));
    SetText("LoseUILevelFailedText", kFailedPath);
    SetText("LoseUILevelRestartText", kRestartTextPath);
    SetText("LoseUILevelFaceBookConn", kFaceBookConnPath);
    SetText("LoseUIFaceBookConAwardText", kFaceBookAwardPath);
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (engine::Node* connect = At(kFaceBookBtnPath); connect && service) service->CreateButton(connect);
    // The connect label, the award text and the button lie under this node, so switching it off
    // hides them together.
    if (engine::Node* social = At(kFaceBookPath)) social->setActive(!edition.bChinaVersion);
    OstrelCheck();

    if (engine::Node* restart = At(kRestartPath)) restart->setActive(false);
    LoadLives();
    if (engine::Node* score = At(kScorePath)) score->setActive(true);
    if (engine::Node* value = At(kScoreTextPath))
        if (auto* text = value->getComponent<engine::ui::Text>()) text->setText(std::to_string(level.iNowScore));
    // Stars are numbered from 1 and the paths from 0, hence star - 1.
    for (int star = 1; star <= 3; ++star)
        if (engine::Node* s = At(kStarPaths[star - 1])) s->setActive(LevelFailure::StarShown(star, level.iNowStar));
    LevelFailure::Record();

    // The click handlers hold this weak handle instead of a bare this, so a press that outlives
    // the window does nothing.
    const engine::Weak<LoseUI> self = this;
    const auto bind = [&](std::string_view path, void (LoseUI::*handler)()) {
        if (engine::Node* n = At(path))
            if (auto* button = n->getComponent<engine::ui::Button>()) button->onClick.add([self, handler] {
                    if (LoseUI* w = self.get()) (w->*handler)();
                });
    };
    bind(kRestartPath, &LoseUI::RestartGame);
    bind(kClosePath, &LoseUI::_CloseLoseUI);
    startRoutine(ShowRestartLater());
}

void LoseUI::LoadLives() {
    engine::Node* row = At(kLivesPath);
    if (!row) return;
    const int lives = DataManager::Instance().GetUserDataI("DB_LoveCount");
    engine::TemplateLibrary& templates = engine::TemplateLibrary::of(engine());
    // Whole hearts for the lives left, then a broken one at index lives, up to five in all. With 2
    // lives, hearts 0 and 1 are whole and heart 2 is broken; with 0 there is one broken heart;
    // with 5 or more the loop ends at index 4 and none is broken.
    for (int i = 0; i <= std::min(lives, kLivesShown - 1); ++i) {
        engine::Node* heart = templates.instantiate(StarObj, row);
        if (!heart) break;
        if (i == lives)
            if (auto* image = heart->getComponent<engine::ui::Image>()) image->setSprite(engine::Sprite::file(StarObj_crush));
    }
    // This edition shows the score in the lives' place.
    row->setActive(false);
}

engine::Routine LoseUI::ShowRestartLater() {
    co_await engine::wait(kRestartDelay);
    // From here the window draws in the level camera's space.
    if (GameUI* display = GameUI::action.get())
        if (engine::Camera* camera = display->mainCameraS.get()) SetCanvasCamera(&camera->node(), CanvasOnCamera::Space);
    engine::Node* restart = At(kRestartPath);
    LevelFailure::PopIn(restart);
    // The button breathes once it has popped in.
    co_await engine::wait(0.32);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get(); service && restart) service->CreateButton(restart);
}

void LoseUI::RestartGame() {
    if (leaving_) return;
    leaving_ = true;
    // Set before the scene change, so the map finds the request to reopen the start panel.
    LevelManager::Instance().bRstart = true;
    SceneManager::Instance().ChangeScene(EnumSceneType::MapScene, GameSceneType::normal);
}

void LoseUI::CloseLoseUI() {
    if (leaving_) return;
    // Set before the wait rather than after it, so a press on Restart during the button's
    // animation is refused.
    leaving_ = true;
    startRoutine(LeaveAfterPress());
}

void LoseUI::_CloseLoseUI() {
    // Tests leaving_ but leaves setting it to CloseLoseUI, which would otherwise return at once
    // and never close. A press while bClickButton is false is dropped and can be repeated.
    if (leaving_ || !BaseUIAnimation::bClickButton) return;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(At(kClosePath));
    CloseLoseUI();
}

engine::Routine LoseUI::LeaveAfterPress() {
    // Gives the press animation its time before the scene changes.
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    SceneManager::Instance().ChangeScene(EnumSceneType::MapScene, GameSceneType::normal);
}

void LoseUI::ClickHaoping() { DataManager::Instance().ClickHaoping(); }

void LoseUI::CloseHaoping() {
    if (engine::Node* rate = At(kHaopingPath)) rate->setActive(false);
}

// Decides whether the rate-us part shows. The bChinaIos edition hides it outright; elsewhere it
// needs bShowHaopingLogin and a stored DB_bHaoping of 0 or less, so a stored 1 keeps it hidden.
void LoseUI::OstrelCheck() {
    engine::Node* rate = At(kHaopingPath);
    if (!rate) return;
    if (edition.bChinaIos) {
        rate->setActive(false);
        return;
    }
    const bool unanswered = DataManager::Instance().GetUserDataI("DB_bHaoping") <= 0;
    rate->setActive(DataManager::Instance().bShowHaopingLogin && unanswered);
}
