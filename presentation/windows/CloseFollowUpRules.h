#pragma once
// What opens after an older window has closed: one ordered table of rules,
// read top to bottom by BaseUIAnimation::IEEnd once the closed window is gone.
//
// A rule whose condition holds waits its seconds (most wait none), runs its
// action and then either ends the follow-up (stop) or lets the next rule look.
// Conditions read the hand-over flags of DataManager, UIManager.OtherOpenUI,
// the level being played, a few stored values and the edition, which is an
// input so that the rules other editions take can be tried in this build.
//
// A follow-up outlives scene changes. An action that needs an object of the
// scene (the board, the flow controller, the in-level display, the tutorial,
// the map's red-dot holder) finds it gone after a change, logs that and skips
// that step; the rules after it still run.
#include <span>

#include "core/Edition.h"
#include "core/EnumUIType.h"

class DataManager;
class LevelManager;
class UIManager;

// One close being followed up, and the state its rules read and write.
struct CloseFollowUp {
    EnumUIType closed = EnumUIType::None;
    bool bOpenOther = false;  // the closing window asked for UIManager.OtherOpenUI next
    EditionFlags edition = kEdition;
    DataManager& data;
    UIManager& windows;
    LevelManager& level;

    bool closedIs(EnumUIType type) const { return closed == type; }
    bool inGameScene() const;
};

struct CloseFollowUpRule {
    const char* name;  // for the log
    bool (*when)(const CloseFollowUp&);
    float wait;  // seconds between the condition and the action; 0: at once
    void (*then)(CloseFollowUp&);
    bool stop;  // the follow-up ends after this rule's action
};

class CloseFollowUpRules {
public:
    // In the order they are tried.
    static std::span<const CloseFollowUpRule> Table();

    // The steps on scene objects of the map and the level, which live above the
    // presentation; each is filled when its feature registers. A step answers
    // false when its object is not there (a scene change took it away); an
    // unfilled step counts as one whose object is gone.
    using Step = bool (*)();
    static inline Step Resrenwuhongdian = nullptr;  // the novice-task red dot refreshes
    static inline Step WinFallBubble = nullptr;     // the board starts the win sweep
    static inline Step bGameStart = nullptr;        // the flow controller starts the play
    static inline Step InitUserSkillAni = nullptr;  // the in-level display plays the pre-level boosters
    static inline Step initGuide = nullptr;         // the tutorial starts
};
