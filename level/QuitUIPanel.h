#pragma once
// The pause and quit panel (kind QuitUI): go on playing, leave the level, and
// the music and sound-effect switches. Opened by the pause button with
// `LevelManager.bRstart` set, its leave button is a restart: the map reopens
// this level's start panel. Opened without it (the back key), a plain quit to
// the map. Outside the game scene the leave button quits the game.
//
// The switch names are crossed, as the template has them: the widget
// `S_sound` and the field `bSound` are the music switch, `S_music` and
// `bMusic` the sound-effect switch.
//
// Each button acts once: a second Continue closes nothing more, and once the
// panel leaves neither button does anything.
#include <array>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

class LevelManager;

struct QuitUIPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> Image_Image;
    W<engine::ui::Text> QuitUIRemark_Text;
    W<engine::ui::Shadow> QuitUIRemark_Shadow;
    W<engine::ui::ContentSizeFitter> QuitUIRemark_ContentSizeFitter;
    W<engine::ui::Text> QuitUITitle_Text;
    W<engine::ui::Shadow> QuitUITitle_Shadow;
    W<engine::ui::ContentSizeFitter> QuitUITitle_ContentSizeFitter;
    W<engine::ui::Image> Button1_Image;
    W<engine::ui::Button> Button1_Button;
    W<engine::ui::Text> QuitUIQuitbtn_Text;
    W<engine::ui::Shadow> QuitUIQuitbtn_Shadow;
    W<engine::ui::ContentSizeFitter> QuitUIQuitbtn_ContentSizeFitter;
    W<engine::ui::Image> Button2_Image;
    W<engine::ui::Button> Button2_Button;
    W<engine::ui::Text> QuitUIContinuebtn_Text;
    W<engine::ui::Shadow> QuitUIContinuebtn_Shadow;
    W<engine::ui::ContentSizeFitter> QuitUIContinuebtn_ContentSizeFitter;
    W<engine::ui::Image> S_sound_Image;
    W<engine::ui::Button> S_sound_Button;
    W<engine::ui::Image> S_music_Image;
    W<engine::ui::Button> S_music_Button;
};

class QuitUIPanelBase : public BoundPanel<QuitUIPanelBase, QuitUIPanelDetail> {
public:
    static const Table& Binding();
    virtual void OnButton1() {}
    virtual void OnButton2() {}
    virtual void OnS_sound() {}
    virtual void OnS_music() {}
};

class QuitUIPanel : public QuitUIPanelBase {
public:
    static inline engine::Weak<QuitUIPanel> panel;

    // What leaving does to one of the map's return flags, for a restart and a quit.
    enum class Flag { Keep, Set, Clear };
    struct FlagRule {
        bool LevelManager::*flag;
        const char* name;
        Flag restart;
        Flag quit;
    };
    static const std::array<FlagRule, 8>& LeaveFlags();
    // Applies the table for a restart or a quit.
    static void SetLeaveFlags(LevelManager& level, bool restart);

    // The continue button has not been used yet.
    bool bcontinue = true;
    // The state the sound-effect switch (S_music) shows.
    bool bMusic = true;
    // The state the music switch (S_sound) shows.
    bool bSound = true;
    // The panel is closing to leave the level: its exit changes to the map.
    bool bexitExit = false;

    void InitUI() override;
    void OnButton1() override;
    void OnButton2() override;
    void OnS_sound() override;
    void OnS_music() override;
    void OnExit() override;

    void CheckClosesound();
    void LoseLog();
};
