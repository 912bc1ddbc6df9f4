#pragma once
// The shooter, carried by every bubble and switched on for the front bubble of
// the ready queue only. On the frame the finger lifts it decides whether a shot
// may go, fixes the direction and asks the board core once where the bubble
// will land; then it flies the bubble one step per physics step along the
// folded line, pops what the shot passes through, and on the next frame whose
// gates pass hands the bubble to the grid.
#include <string>

#include "board/rules/BoardGrid.h"
#include "board/rules/LandingPrediction.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BubbleObj;
class BubbleSpawner;

class ReadyBubble : public engine::Component {
public:
    // The shortest aim the fire test accepts (upwards part of the direction),
    // and the top band of the screen where a release never fires.
    static constexpr float minAimY = LandingPredictor::minAimY;
    static constexpr float topBand = 0.95f;
    // A flight step is a 2.5th of the direction; a stop is within a cell of the hit centre.
    static constexpr float flightDivisor = 2.5f;
    static constexpr float arrivalDistance = 0.64f;
    // A flight that has not arrived after this many steps (15 s of physics) is
    // put down where the prediction said: no shot can hang in the air.
    static constexpr int maxFlightSteps = 750;

    // Lets a sword flight hurt the boss once; set again whenever a flight has arrived.
    static inline bool bjljian = true;

    float m_speed = 1;
    bool move = false;      // fired
    bool stopBall = false;  // the scene may forbid firing
    engine::Vec3 direction{};
    engine::Vec2 starpos1{-1, -1};
    engine::Vec2 starpos{-1, -1};
    engine::Vec2 endpos{};
    engine::Vec3 moveto{-1, -1, 0};
    engine::Vec3 nowPos{};
    engine::Vec3 oldPos{};
    engine::Vec3 targetDirection{};
    bool isQuick = false;
    bool isReady = true;
    engine::Weak<engine::Node> moveObj;
    bool isMoveEnd = false;
    bool canMove = false;
    int row = 0, col = 0;    // landing cell
    int _row = 0, _col = 0;  // hit cell; -1, -1 for a shot rising past row 0
    int mrow = 0;            // lowest occupied row when fired

    void start() override;
    void update(float dt) override;
    void fixedUpdate(float dt) override;

    void Ready() { isReady = true; }
    // The object under a screen point (a point test at the camera's world point), or null.
    engine::Node* TouchChecker(engine::Vec2 screen) const;
    void CheckCollisionRowAndCol();
    engine::Routine MovePos();
    bool checkCollision() const { return isMoveEnd; }
    bool disposeBubble();

    // The landing the core predicted when the bubble was fired.
    const LandingPrediction& prediction() const { return prediction_; }
    int flightSteps() const { return flightSteps_; }

private:
    // The gates of the frame in their order; false ends the frame.
    bool panelsAllow() const;
    void recomputeDirection(engine::Vec2 touch);
    void fireTest(engine::Vec2 release);
    void fire(engine::Vec2 release);
    // The angle in degrees between the release point and the bubble's screen
    // point, each as a vector (the latter with its depth).
    float releaseAngle(engine::Vec2 release) const;
    void flightStep();
    void flightContacts(engine::Vec2 f);
    std::string elfTargetKey();
    BubbleObj* bubble() const;
    BubbleSpawner* spawner() const;

    LandingPrediction prediction_;
    int flightSteps_ = 0;
};
