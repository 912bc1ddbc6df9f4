/*
 * Runs the in-level pause menu. start() binds buttons and labels by name and paints both switches
 * from the stored settings; update() turns a pointer press into a Touch, which OnTouch()
 * dispatches. The touch comes from text inside the hit object's name, so renaming a scene object
 * can change what it does. Button actions lean on BaseUIAnimation: bClickButton gates them and
 * btnAnimationTime delays the coroutines that follow a press. Quit and restart share one path and
 * are told apart by LevelManager's bRstart.
 */
#include "level/PauseUI.h"

#include <string>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "level/SoundSwitches.h"
#include "level/WindowWidgets.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"
#include "core/platform/FaceBookApi.h"

namespace {

void click() {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
}

void press(engine::Node* button) {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(button);
}

// Gives null both when the node is gone and when it has no Image, and start() passes that null on
// to SoundSwitches.
engine::ui::Image* imageOf(const engine::Weak<engine::Node>& node) {
    return node ? node->getComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

PauseUI::Touch PauseUI::TouchOf(const engine::Node* hit) {
    if (!hit) return Touch::None;
    // The order of the rules matters: "PauseUIQuitLevel" contains both "Quit" and "PauseUI" and
    // gives Quit because that rule stands earlier. "ExitBtn" contains none of the parts, so it
    // ends as Other.
    for (const TouchRule& rule : kTouchRules)
        if (hit->name().find(rule.part) != std::string::npos) return rule.touch;
    return Touch::Other;
}

void PauseUI::SetText(std::string_view key, engine::ui::Text* text) {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->SetLanguageFont(key, text, "", false);
}

void PauseUI::start() {
    action = this;
    auto find = [this](const char* name) { return node().findDeep(name); };
    auto text = [this](const char* name) { return WindowWidgets::TextNamed(node(), name); };
    // The crossing begins here: a press on "MusicSwitch" goes through Touch::Music and
    // ClickMusic() to SoundBtn, bSound and Kind::Music.
    SoundBtn = find("MusicSwitch");
    MusicBtn = find("SoundSwitch");
    CloseBtn = find("CloseBtn");
    QuitBtn = find("QuitBtn");
    QQ = find("QQ");
    ExitBtn = find("ExitBtn");
    FaceBookConn = text("FaceBookConn");
    PauseUIQuitLevel = text("PauseUIQuitLevel");
    PauseUITitle = text("PauseUITitle");
    PauseUIResStartText = text("PauseUIResStartText");

    using SoundSwitches::Kind;
    // Read before the pictures are drawn, so the shown state and the state later handed to Flip()
    // agree.
    bSound = SoundSwitches::StoredOn(Kind::Music);
    bMusic = SoundSwitches::StoredOn(Kind::Effects);
    SoundSwitches::Show(imageOf(SoundBtn), Kind::Music, bSound);
    SoundSwitches::Show(imageOf(MusicBtn), Kind::Effects, bMusic);
    bQuit = false;
    if (engine::Node* mask = node().findChild("mask")) mask->setActive(false);
    press(ExitBtn.get());
    SetText("PauseUIQuitLevel", PauseUIQuitLevel.get());
    SetText("PauseUITitle", PauseUITitle.get());
    SetText("PauseUIResStartText", PauseUIResStartText.get());
}

void PauseUI::update(float /*dt*/) {
    engine::InputSystem& input = engine::InputSystem::of(engine());
    // Touches count only while this menu is up: with another older window
    // open they would hide a menu that is not shown.
    if (!input.pointerPressedThisFrame() || !DataManager::Instance().bUiIsOpen || !shown_) return;
    // A press over no UI object gives a null hit, hence Touch::None, which hides the menu.
    OnTouch(TouchOf(engine::ui::UiSystem::of(engine()).raycast(input.pointerPosition())));
}

void PauseUI::Show() {
    shown_ = true;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ShowPauseUI(&node());
}

void PauseUI::Hide() {
    // Dropped before the service is asked to hide, so further presses are ignored while the menu
    // goes away.
    shown_ = false;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->HidePauseUI(&node());
}

void PauseUI::OnTouch(Touch touch) {
    LevelManager& level = LevelManager::Instance();
    switch (touch) {
    case Touch::Close:
        // While bClickButton is false the touch is dropped and the menu stays up. The Other and
        // None cases hide it without this check.
        if (!BaseUIAnimation::bClickButton) return;
        press(CloseBtn.get());
        Hide();
        return;
    case Touch::Sound: ClickSound(); return;
    case Touch::Music: ClickMusic(); return;
    case Touch::FaceBook: ClickFaceBook(); return;
    case Touch::Quit:
        // Must be set before ClickQuit(), which reads it to choose the button to animate.
        level.bRstart = false;
        ClickQuit();
        return;
    case Touch::Restart:
        level.bRstart = true;
        ClickQuit();
        return;
    // Swallows touches on the menu's own body; without this case's rule they would count as Other
    // and hide the menu.
    case Touch::Menu: return;
    case Touch::Other:
        level.bRstart = false;
        bQuit = false;
        Hide();
        return;
    case Touch::None:
        bQuit = false;
        Hide();
        return;
    }
}

void PauseUI::ClickSound() {
    // The click sounds before the gate is checked, so a refused press is still heard.
    click();
    if (!BaseUIAnimation::bClickButton) return;
    press(MusicBtn.get());
    // Flip() takes the current state and its result replaces it, so the next press starts from the
    // new one.
    bMusic = SoundSwitches::Flip(imageOf(MusicBtn), SoundSwitches::Kind::Effects, bMusic);
}

void PauseUI::ClickMusic() {
    click();
    if (!BaseUIAnimation::bClickButton) return;
    press(SoundBtn.get());
    bSound = SoundSwitches::Flip(imageOf(SoundBtn), SoundSwitches::Kind::Music, bSound);
}

void PauseUI::ClickFaceBook() {
    click();
    if (!BaseUIAnimation::bClickButton) return;
    startRoutine(FaceBookAfterPress());
}

engine::Routine PauseUI::FaceBookAfterPress() {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    click();
    // Looked up after the wait, so the pointer is fresh when the login state is read.
    FaceBookApi* social = FaceBookApi::Action.get();
    if (!social) co_return;
    if (social->bLoginState) {
        social->FackBookLoginOut();
        SetText("PauseUICon", FaceBookConn.get());
    } else {
        social->FackBookLogin();
    }
}

void PauseUI::ClickQuit() {
    click();
    if (!BaseUIAnimation::bClickButton) return;
    press(LevelManager::Instance().bRstart ? QQ.get() : QuitBtn.get());
    startRoutine(QuitRoutine());
}

// Skips the click sound, the bClickButton gate and the button press, but QuitRoutine() still waits
// btnAnimationTime before it hides the menu.
void PauseUI::clickquit2() { startRoutine(QuitRoutine()); }

engine::Routine PauseUI::QuitRoutine() {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    // Set before Hide(), so whatever reacts to the hidden menu already finds the player's choice.
    bQuit = true;
    DataManager::Instance().bUiIsOpen = false;
    Hide();
}

void PauseUI::CheckFaceBookLogin() {
    engine::ui::Text* text = FaceBookConn.get();
    // With no FaceBookApi the player counts as logged out: the label takes "PauseUICon" at size 50
    // instead of "PauseUIOut" at 45.
    const bool in = FaceBookApi::Action && FaceBookApi::Action->bLoginState;
    SetText(in ? "PauseUIOut" : "PauseUICon", text);
    if (text) text->setFontSize(in ? 45.0f : 50.0f);
}

void PauseUI::ResFaceBookLoginState() { bFaceBookConn = FaceBookApi::Action && FaceBookApi::Action->bLoginState; }

#ifndef NDEBUG
void PauseUI::TestBtn() {
    if (ChinaPay* pay = ChinaPay::action.get()) pay->addRewardAll(8, 1, nullptr, false, "def", "def");
}
#endif
