#pragma once
// The win screen of the game scene. It waits hidden in the scene from the
// start of every level; when the board's win sweep has shot off its last
// bubble, `moveready` moves its moving part in, and once the win decision has
// run, `movepanel` brings it up: the in-level display goes, the score counts
// up, coins are granted by the stars (50, 100, 200), fireworks go off, the
// stars land one by one, the win is recorded and Next is offered. Next shows
// an interstitial when one is ready, reports the score to the leaderboard and
// returns to the map.
//
// In the event mode the screen stays hidden: the coins are still granted and,
// 0.5 s later, the next event step or the event's reward panel opens.
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui {
class Text;
}

class WinPanmove : public engine::Component {
public:
    // Set while the win screen exists.
    static inline engine::Weak<WinPanmove> action;

    static constexpr engine::Vec3 kMoveReadyTo{0, -8.8f, 0};
    static constexpr float kMoveReadySeconds = 1.0f;
    static constexpr float kStarsAfter = 0.5f;
    static constexpr float kStarGap = 0.4f;
    static constexpr float kEventPanelAfter = 0.5f;
    static constexpr float kCountUpFirstWait = 0.1f;
    static constexpr float kCountUpStepWait = 0.1f;
    static constexpr float kCountUpIdleWait = 0.2f;
    // The highest event step that still leads to a further event level.
    static constexpr int kLastEventStepBeforeReward = 4;

    // Coins for a number of stars: 50, 100, 200, else 0.
    static int CoinsForStars(int stars);
    // The count-up routines running now (they end when their screen goes).
    static int RunningCountUps() { return runningCountUps_; }

    // Found by name below the screen's node when it is made.
    engine::Weak<engine::Node> Movebg1, Movebg2, Movebg3;
    engine::Weak<engine::Node> Movepanel1, Movepanel2, MoveObj, Hide1;
    engine::Weak<engine::Node> Start1, Start2, Start3;
    engine::Weak<engine::Node> ButtonNext;
    engine::Weak<engine::ui::Text> ButtonNextText;
    engine::Weak<engine::Node> yanhua1, yanhua2, yanhua3;
    engine::Weak<engine::ui::Text> scoreTexten, LevelTexten, LevelNumberen, addgold;

    // The score the screen shows now; the count-up advances it.
    int iNowScores = 0;

    void awake() override;

    // The last firework has gone up: the screen's moving part comes in.
    virtual void moveready();
    int moveReadyCalls = 0;
    // The win decision has run: the screen comes up.
    virtual void movepanel();
    int movePanelCalls = 0;
    void winUIload();
    void move2();
    void Startani();
    engine::Routine IEStartani();
    void winstart();
    void AddGB();
    // The Next button: once; an interstitial first when one is ready.
    void Nextbtn();
    void NextbtnDoSomething();

    // The win has been recorded (once per screen).
    bool WinRecorded() const { return winRecorded_; }

private:
    static engine::Routine CountUp(engine::Weak<WinPanmove> screen);
    // What "the in-level display's object" is for hiding it.
    engine::Node* DisplayObject() const;
    engine::Routine OpenEventPanelLater();
    static inline int runningCountUps_ = 0;

    bool winRecorded_ = false;
    bool nextPressed_ = false;
    bool continued_ = false;
};
