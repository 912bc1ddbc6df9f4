#pragma once
// The older in-level pause menu, a part of the game scene: music and
// sound-effect switches, close, quit and restart, and the social login row.
// It is shown and hidden by the shared animation service; while it is shown
// a touch is dispatched by the name of the object under it. Its quit route,
// also the phone's back key with nothing open (`clickquit2`), hides the menu
// and, once the board waits for a shot, opens the pause and quit panel,
// which offers a restart when `LevelManager.bRstart` is set and a quit
// otherwise.
//
// The switch fields are crossed as the menu's names are: `SoundBtn` is the
// music switch and `MusicBtn` the sound-effect switch; a touch on an object
// named with "Music" flips the music, one named with "Sound" the effects.
#include <array>
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui {
class Text;
}

class PauseUI : public engine::Component {
public:
    static inline engine::Weak<PauseUI> action;

    // What a touch on the shown menu does, by the name of the object under it.
    enum class Touch { Close, Sound, Music, FaceBook, Quit, Restart, Menu, Other, None };
    struct TouchRule {
        std::string_view part;  // the object's name contains this; the first rule that matches wins
        Touch touch;
    };
    static constexpr std::array<TouchRule, 7> kTouchRules = {{{"Close", Touch::Close},
                                                              {"Sound", Touch::Sound},
                                                              {"Music", Touch::Music},
                                                              {"FaceBook", Touch::FaceBook},
                                                              {"Quit", Touch::Quit},
                                                              {"QQ", Touch::Restart},
                                                              {"PauseUI", Touch::Menu}}};
    // The touch for an object (none: nothing under the point).
    static Touch TouchOf(const engine::Node* hit);

    // Found by name below the menu when it starts.
    engine::Weak<engine::Node> SoundBtn;  // the music switch
    engine::Weak<engine::Node> MusicBtn;  // the sound-effect switch
    engine::Weak<engine::Node> CloseBtn, QuitBtn;
    engine::Weak<engine::ui::Text> FaceBookConn, PauseUIQuitLevel, PauseUITitle, PauseUIResStartText;
    engine::Weak<engine::Node> QQ;  // the restart button
    engine::Weak<engine::Node> ExitBtn;
    bool bMusic = true;  // the sound-effect switch is on
    bool bSound = true;  // the music switch is on
    bool bFaceBookConn = true;
    // Read by the shooter; cleared 0.3 s after each hiding, set by nothing.
    bool bPause = false;
    // The player chose to quit: the quit panel opens once the menu has hidden.
    bool bQuit = false;

    void start() override;
    void update(float dt) override;

    // Shows and hides the menu through the shared animation service.
    void Show();
    void Hide();
    // Runs what a touch on the shown menu does.
    void OnTouch(Touch touch);

    void ClickSound();  // the sound-effect switch
    void ClickMusic();  // the music switch
    void ClickFaceBook();
    // The quit or restart button: its press, then the quit routine.
    void ClickQuit();
    // The back key with nothing open: the quit routine at once.
    virtual void clickquit2();

    void CheckFaceBookLogin();
    void ResFaceBookLoginState();
#ifndef NDEBUG
    // A developer's shortcut: one magic sword. Debug builds only.
    void TestBtn();
#endif

private:
    engine::Routine QuitRoutine();
    engine::Routine FaceBookAfterPress();
    void SetText(std::string_view key, engine::ui::Text* text);
    bool shown_ = false;
};
