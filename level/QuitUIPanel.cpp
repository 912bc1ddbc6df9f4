/*
 * Binds the panel's template to its fields and handlers, fills in texts and switch pictures, and
 * carries out the choice to go on or leave. Leaving takes two steps: OnButton1 writes the map's
 * return flags, sets bexitExit and closes the panel, then OnExit sees bexitExit and changes the
 * scene. Closing without bexitExit keeps the player in the level. LevelManager's bRstart, set
 * before the panel opens, decides the wording in InitUI and the flag column used on leaving.
 */
#include "level/QuitUIPanel.h"

#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/EnumSceneType.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "core/UserLevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/PassLevel.h"
#include "level/SoundSwitches.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "core/platform/BannerAds.h"
#include "core/platform/FirebaseController.h"
#include "core/platform/InitAndroid.h"
#include "core/platform/ZavrelFirebaseManager.h"
#include "core/platform/aliyunlog.h"

// Each row ties a path in the template to a field of the detail struct, so a renamed node must be
// renamed here too. A path stands twice where one node carries both an image and a button. The
// handlers are named through the base class, but they are virtual, so a tap reaches QuitUIPanel's
// overrides.
const QuitUIPanelBase::Table& QuitUIPanelBase::Binding() {
    using D = QuitUIPanelDetail;
    using P = QuitUIPanelBase;
    constexpr auto text = &Table::text;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const Table table = [&] {
        std::vector<Table::Row> rows;
        rows.push_back(Table::widget("bg", &D::bg_Image));
        rows.push_back(Table::widget("bg/Image", &D::Image_Image));
        text(rows, "bg/QuitUIRemark", &D::QuitUIRemark_Text, &D::QuitUIRemark_Shadow,
             &D::QuitUIRemark_ContentSizeFitter);
        text(rows, "bg/QuitUITitle", &D::QuitUITitle_Text, &D::QuitUITitle_Shadow, &D::QuitUITitle_ContentSizeFitter);
        rows.push_back(Table::widget("bg/Button1", &D::Button1_Image));
        rows.push_back(Table::button("bg/Button1", &D::Button1_Button, NewBtnType::NONE, &P::OnButton1));
        text(rows, "bg/Button1/QuitUIQuitbtn", &D::QuitUIQuitbtn_Text, &D::QuitUIQuitbtn_Shadow,
             &D::QuitUIQuitbtn_ContentSizeFitter);
        rows.push_back(Table::widget("bg/Button2", &D::Button2_Image));
        rows.push_back(Table::button("bg/Button2", &D::Button2_Button, NewBtnType::NONE, &P::OnButton2));
        text(rows, "bg/Button2/QuitUIContinuebtn", &D::QuitUIContinuebtn_Text, &D::QuitUIContinuebtn_Shadow,
             &D::QuitUIContinuebtn_ContentSizeFitter);
        rows.push_back(Table::widget("bg/S_sound", &D::S_sound_Image));
        rows.push_back(Table::button("bg/S_sound", &D::S_sound_Button, NewBtnType::STATIC, &P::OnS_sound));
        rows.push_back(Table::widget("bg/S_music", &D::S_music_Image));
        rows.push_back(Table::button("bg/S_music", &D::S_music_Button, NewBtnType::STATIC, &P::OnS_music));
        return Table(std::move(rows));
    }();
    return table;
}

namespace {

using F = QuitUIPanel::Flag;

// Without the text service the label keeps what the template gave it.
void setText(std::string_view key, engine::ui::Text* text) {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->SetLanguageFont(key, text, "", false);
}

void hideBanner() {
    if (BannerAds* banner = BannerAds::THIS.get()) banner->HideAds();
}

}  // namespace

// A row holds the flag, its name, what a restart does and what a quit does, in that order. The row
// count is part of the type, so adding a flag means changing the 8 here and in the header.
const std::array<QuitUIPanel::FlagRule, 8>& QuitUIPanel::LeaveFlags() {
    using L = LevelManager;
    // The map reads these when it starts: bRstart reopens the level's start
    // panel, bExit shows the level just left, the numbered ones are one-shot
    // hints for single map objects.
    static const std::array<FlagRule, 8> table = {{
        {&L::bRstart, "bRstart", F::Keep, F::Keep},
        {&L::bExit, "bExit", F::Keep, F::Set},
        {&L::bRstart2, "bRstart2", F::Set, F::Clear},
        {&L::bRstart3, "bRstart3", F::Set, F::Set},
        {&L::bRstart4, "bRstart4", F::Set, F::Clear},
        {&L::bRstart5, "bRstart5", F::Set, F::Clear},
        {&L::bRstart6, "bRstart6", F::Set, F::Set},
        {&L::bRstart7, "bRstart7", F::Set, F::Set},
    }};
    return table;
}

// Starting with bRstart true, a restart leaves it true, leaves bExit alone and sets bRstart2 to
// bRstart7. A quit sets bExit, bRstart3, bRstart6 and bRstart7 and clears bRstart2, bRstart4 and
// bRstart5.
void QuitUIPanel::SetLeaveFlags(LevelManager& level, bool restart) {
    for (const FlagRule& rule : LeaveFlags()) {
        const Flag what = restart ? rule.restart : rule.quit;
        // Keep must be skipped before the assignment, because the comparison would turn it into
        // false just like Clear.
        if (what != Flag::Keep) level.*rule.flag = what == Flag::Set;
    }
}

void QuitUIPanel::InitUI() {
    panel = this;
    bexitExit = false;
    setText("QuitUIContinuebtn", detail.QuitUIContinuebtn_Text.get());
    setText("QuitUITitle", detail.QuitUITitle_Text.get());
    setText("QuitUIQuitbtn", detail.QuitUIQuitbtn_Text.get());
    setText("QuitUIRemark", detail.QuitUIRemark_Text.get());
    // These reuse the title and the leave button's label filled above, so they have to come after
    // the plain texts.
    if (LevelManager::Instance().bRstart) {
        setText("QuitUIRestart1", detail.QuitUITitle_Text.get());
        setText("QuitUIRestart2", detail.QuitUIQuitbtn_Text.get());
    }
    if (DataManager::Instance().ChangeSceneType != EnumSceneType::GameScene)
        setText("QuitGame1", detail.QuitUIRemark_Text.get());
    // The remark keeps its size in every edition: our texts have no best-fit sizing to switch off.
    CheckClosesound();
    if (InitAndroid* native = InitAndroid::action.get()) native->openCenterad();
}

// Besides the pictures, this loads the two fields that the switch handlers later pass to Flip as
// the current state.
void QuitUIPanel::CheckClosesound() {
    using SoundSwitches::Kind;
    bSound = SoundSwitches::StoredOn(Kind::Music);
    bMusic = SoundSwitches::StoredOn(Kind::Effects);
    // The template shows the on pictures; only an off switch changes its look.
    if (!bSound) SoundSwitches::Show(detail.S_sound_Image.get(), Kind::Music, false);
    if (!bMusic) SoundSwitches::Show(detail.S_music_Image.get(), Kind::Effects, false);
}

void QuitUIPanel::OnButton2() {
    if (bexitExit) return;
    hideBanner();
    engine::Log::info("OnContinueBtn111111111");
    // Done outside the bcontinue check, so a repeated tap clears the restart as well.
    LevelManager::Instance().bRstart = false;
    // ClosePanel is not told which panel to close, so a second call could reach another one;
    // bcontinue lets it through once.
    if (bcontinue) {
        engine::Log::info("OnContinueBtn111111122222221");
        bcontinue = false;
        UI::Instance().ClosePanel(true);
    }
    FirebaseController::ResumeLevel();
}

void QuitUIPanel::OnS_sound() {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
    // Flip's result becomes the new state, so the next tap starts from what this one left.
    bSound = SoundSwitches::Flip(detail.S_sound_Image.get(), SoundSwitches::Kind::Music, bSound);
}

void QuitUIPanel::OnS_music() {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
    bMusic = SoundSwitches::Flip(detail.S_music_Image.get(), SoundSwitches::Kind::Effects, bMusic);
}

void QuitUIPanel::OnButton1() {
    // Once leaving, or once continued, the panel is on its way out.
    if (bexitExit || !bcontinue) return;
    hideBanner();
    // On this path bexitExit stays false, so OnExit would not start a change to the map while the
    // game is quitting.
    if (DataManager::Instance().ChangeSceneType != EnumSceneType::GameScene) {
        engine::Log::info("OnQuitBtn1qvexit");
        InitAndroid* native = InitAndroid::action.get();
        if (native) native->ExityQvTest();
        engine().requestQuit();
        if (native) native->ExityQvTest();
        return;
    }
    // A level won while the panel was up belongs to its win screen: leaving now
    // would pay the coins under the panel and record nothing.
    if (PassLevel::bWin) {
        engine::Log::info("QuitUIPanel: the level is won; the panel only closes");
        // With bcontinue false neither button can close the panel again, and as bexitExit is still
        // false OnExit stays in the level, where the win screen can follow.
        bcontinue = false;
        LevelManager::Instance().bRstart = false;
        UI::Instance().ClosePanel(true);
        return;
    }
    FirebaseController::RestartLevel(1);
    LevelManager& level = LevelManager::Instance();
    const bool restart = level.bRstart;
    if (restart) {
        ZavrelFirebaseManager::LevelQuit(level.iNowSelectLevelIndex);
        aliyunlog::LevelLog("rstart");
        SetLeaveFlags(level, true);
        engine::Log::info("OnQuitBtn2");
        engine::Log::info("OnQuitBtn3");
        LoseLog();
        engine::Log::info("OnQuitBtn4");
    } else {
        SetLeaveFlags(level, false);
        LoseLog();
    }
    // Must be set before ClosePanel: OnExit reads it, and with false the panel would close without
    // going to the map.
    bexitExit = true;
    UI::Instance().ClosePanel(true);
}

void QuitUIPanel::LoseLog() { (void)UserLevelManager::Instance().GetUserLevel(); }

// Runs for a continue and a leave alike; only the leave changes the scene.
void QuitUIPanel::OnExit() {
    if (bexitExit) {
        engine::Log::info("OnExit()");
        SceneManager::Instance().ChangeScene(EnumSceneType::MapScene, GameSceneType::normal);
    }
    // The counterpart of openCenterad in InitUI, needed on both ways out.
    if (InitAndroid* native = InitAndroid::action.get()) native->CloseCenterad();
}
