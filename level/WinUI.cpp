/*
 * Fills the older win window, plays its stars and leads back to the map. OnStart binds the widgets
 * first, then sets texts and score, starts the star and finger routines, records the win and sets
 * bLoad last. Both ways out, Next and close, end in Leave, and leaving_ lets just one of them
 * through. Widgets are found by name and held weakly, so setActive and the score lines test for
 * null before use.
 */
#include "level/WinUI.h"

#include <string>

#include "core/DataManager.h"
#include "core/EnumSceneType.h"
#include "core/InLevelDisplay.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "core/UserLevelManager.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/WinPanel.h"
#include "level/WinRecord.h"
#include "level/WindowCanvas.h"
#include "level/WindowWidgets.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"
#include "core/platform/FaceBookApi.h"

namespace {

// A widget absent from the layout is skipped, so callers can pass any bound field.
void setActive(const engine::Weak<engine::Node>& node, bool on) {
    if (engine::Node* n = node.get()) n->setActive(on);
}

void setText(std::string_view key, const engine::Weak<engine::ui::Text>& text, std::string_view level = "") {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont(key, text.get(), level, false);
}

}  // namespace

void WinUI::Bind() {
    auto find = [this](const char* name) { return node().findDeep(name); };
    auto text = [this](const char* name) { return WindowWidgets::TextNamed(node(), name); };
    LevelTitle = text("LevelTitle");
    WinScoreText = text("WinScoreText");
    WinScoreTextChina = text("WinScoreTextChina");
    WinScoreTextChinaHua = text("WinScoreTextChinaHua");
    WinUITitle = text("WinUITitle");
    WinUILevelScoreText = text("WinUILevelScoreText");
    WinUILevelScoreTextChina = text("WinUILevelScoreTextChina");
    WinUINext = text("WinUINext");
    WinUIShare = text("WinUIShare");
    WinUILevelFaceBookConn = text("WinUILevelFaceBookConn");
    WinUIFaceBookConAwardText = text("WinUIFaceBookConAwardText");
    AddGBText = text("AddGBText");
    AddGBTextHua = text("AddGBTextHua");
    AddHuaBiText = text("AddHuaBiText");
    NextBtn = find("NextBtn");
    CloseBtn = find("CloseBtn");
    FaceBookShareBtn = find("FaceBookShareBtn");
    FaceBookConnbtn = find("FaceBookConnbtn");
    Star1 = find("Star1");
    Star2 = find("Star2");
    Star3 = find("Star3");
    ScoreObj = find("ScoreObj");
    ScoreObj_ChinaAddGold = find("ScoreObj_ChinaAddGold");
    ScoreBgChinaHua = find("ScoreBgChinaHua");
    fingerObj = find("fingerObj");
    HaopingObj = find("HaopingObj");
    FaceBookObj = find("FaceBookObj");

    WindowWidgets::OnClick(NextBtn.get(), *this, &WinUI::NextGame);
    WindowWidgets::OnClick(CloseBtn.get(), *this, &WinUI::CloseWinUI);
    WindowWidgets::OnClick(FaceBookShareBtn.get(), *this, &WinUI::ClickShare);
    // Connect shares the share button's handler; ClickShare chooses between the two by login
    // state.
    WindowWidgets::OnClick(FaceBookConnbtn.get(), *this, &WinUI::ClickShare);
}

void WinUI::OnStart() {
    action = this;
    Bind();
    LevelManager& level = LevelManager::Instance();
    level.bLastWin = true;
    const int id = level.iNowSelectLevelIndex;
    // Read ahead of RecordOnce below, which can raise the saved highest level; the flower line is
    // given the value from before.
    const int passedBefore = DataManager::Instance().GetUserDataI("DB_iNowPassLevelID");

    // This edition's objects: the social row instead of the rating row, the domestic score boxes.
    setActive(HaopingObj, !InitGame::bEnios);
    setActive(FaceBookObj, InitGame::bEnios);
    setActive(fingerObj, false);
    WinStars::Stars stars{{Star1, Star2, Star3}, NextBtn, &node(), fx_winui_starObj};
    WinStars::Reset(stars);
    if (engine::Node* next = NextBtn.get(); next && InitGame::bChinaVersion) next->setLocalPosition({0, kNextY, 0});
    if (MusicController* music = MusicController::action.get()) music->BG_Over();
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_win", false, 300);

    setText("WinUITitle", WinUITitle);
    setText("WinUILevelScoreText", WinUILevelScoreText);
    setText("WinUINext", WinUINext);
    setText("WinUILevelScoreTextChina", WinUILevelScoreTextChina);
    setText(level.bBossHuang ? "WinUIBossLevelTitle" : "WinUILevelLevelTitle", LevelTitle, std::to_string(id));
    if (!InitGame::bChinaVersion) {
        setActive(ScoreObj, true);
        setText("WinUIFaceBookConAwardText", WinUIFaceBookConAwardText);
        setText("WinUIShare", WinUIShare);
        setText("WinUILevelFaceBookConn", WinUILevelFaceBookConn);
    }

    // The stars land on the level camera once the in-level display is there.
    if (InLevelDisplay::Get()) SetCanvasCamera(WindowCanvas::LevelCamera(), CanvasOnCamera::Plane);
    // The star routine's callback may come after the window is gone, so it holds the window
    // weakly.
    const engine::Weak<WinUI> self = this;
    startRoutine(WinStars::PalyStar(stars, level.iNowStar, [self] {
        WinUI* w = self.get();
        if (!w) return;
        if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->CreateButton(w->NextBtn.get());
    }));
    const std::string score = std::to_string(level.iNowScore);
    for (const auto* t : {&WinScoreText, &WinScoreTextChina, &WinScoreTextChinaHua})
        if (engine::ui::Text* text = t->get()) text->setText(score);
    // One of the two domestic score boxes shows, picked by whether the flower line runs; outside
    // the domestic edition both stay off.
    const bool flowers = WinFlowerLine::Running();
    setActive(ScoreObj_ChinaAddGold, InitGame::bChinaVersion && !flowers);
    setActive(ScoreBgChinaHua, InitGame::bChinaVersion && flowers);
    if (flowers)
        if (engine::ui::Text* line = AddHuaBiText.get()) line->setText(WinFlowerLine::Text(id, passedBefore));

    // The social events, the tutorial one once per player above level 2.
    if (FaceBookApi* social = FaceBookApi::Action.get()) {
        social->LogAchievedLevelEvent(std::to_string(id));
        DataManager& data = DataManager::Instance();
        // The saved flag keeps the tutorial event to one send: a first win on level 3 sends it,
        // one on level 2 does not.
        if (id > 2 && data.GetUserDataI("dbLogCompletedTutorialEvent") == 0) {
            social->LogCompletedTutorialEvent("tutorial", 1);
            data.SaveUserDate("dbLogCompletedTutorialEvent", 1);
        }
    }
    startRoutine(FingerRoutine());
    // The roads into this window after a real win would otherwise lose it.
    WinRecord::RecordOnce("WinUI");
    // NextGame and both close methods return early while this is false.
    bLoad = true;
}

// A press restarts the idle count that FingerRoutine raises once a second.
void WinUI::update(float /*dt*/) {
    if (engine::InputSystem::of(engine()).pointerPressedThisFrame()) ifinger = 0;
}

engine::Routine WinUI::FingerRoutine() {
    co_await engine::wait(kFingerFirstWait);
    // Above level 15 the count must pass ifingercount. With 2 and no touch, the checks after 1, 2
    // and 3 s raise it to 1, 2 and 3, and the one after 4 s ends the loop, so the finger shows
    // about 4.1 s after the start. A press sets the count back to 0 and the wait begins again.
    if (LevelManager::Instance().iNowSelectLevelIndex > kFingerAtOnceUpTo) {
        while (true) {
            co_await engine::wait(kFingerCheckEvery);
            if (ifinger > ifingercount) break;
            ++ifinger;
        }
    }
    // The routine ends here, so a later touch does not hide the finger again.
    setActive(fingerObj, true);
}

// Does not test leaving_ itself, because LeaveAfter calls it with the flag already set.
void WinUI::Leave() {
    leaving_ = true;
    SceneManager::Instance().ChangeScene(EnumSceneType::MapScene, GameSceneType::normal);
}

engine::Routine WinUI::LeaveAfter(double seconds) {
    co_await engine::wait(seconds);
    Leave();
}

// Leaves at once, without the button animation that the close button waits for.
void WinUI::NextGame() {
    if (!bLoad || leaving_) return;
    Leave();
}

void WinUI::CloseWinUI() {
    if (!bLoad || leaving_ || !BaseUIAnimation::bClickButton) return;
    // Set before the wait, so a second tap, or Next during the animation, finds the window leaving
    // already.
    leaving_ = true;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(CloseBtn.get());
    startRoutine(LeaveAfter(BaseUIAnimation::btnAnimationTime));
}

// The same way out without a button: no click animation is played and bClickButton is not asked,
// but the delay is kept.
void WinUI::_CloseWinUI() {
    if (!bLoad || leaving_) return;
    leaving_ = true;
    startRoutine(LeaveAfter(BaseUIAnimation::btnAnimationTime));
}

void WinUI::ClickShare() {
    FaceBookApi* social = FaceBookApi::Action.get();
    if (!social) return;
    if (social->bLoginState)
        social->FBFeedSharewin1();
    else
        social->FackBookLogin();
}

void WinUI::ClickHaoping() { DataManager::Instance().ClickHaoping(); }

void WinUI::CloseHaoping() { setActive(HaopingObj, false); }

// Sets the same flag as WinRecord::RecordOnce, so whichever runs first records the win and the
// other leaves it alone.
void WinUI::UpdateWinData() {
    DataManager& data = DataManager::Instance();
    if (!data.isUpdateWinData) {
        data.isUpdateWinData = true;
        LevelManager& level = LevelManager::Instance();
        UserManager& user = UserManager::Instance();
        user.SetPassTask("PassLevel", 1);
        UserLevelManager::Instance().GameWin();
        if (InLevelGoal* goal = InLevelGoal::Get()) goal->SaveUserTask();
        user.SetLevelStarAndScore(level.iNowSelectLevelIndex, level.iNowStar, level.iNowScore);
    }
    // Set even when the win was recorded already, so Next and close work either way.
    bLoad = true;
}
