#pragma once
// The level camera: moves the game scene's main camera up and down the tall
// playfield so that the lowest occupied row sits at a fixed height on the
// screen, never above the top stop. A removal far above the view takes the
// camera up to it and back. While a scroll runs (`isMoveEnd` false) aiming,
// shooting and the bucket taps wait; a touch hurries it.
#include <limits>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class MapMoveSpawner : public engine::Component {
public:
    static inline engine::Weak<MapMoveSpawner> Instance;

    // The highest the camera goes: the top rows just below the screen's top edge.
    static constexpr float topStop = 0.64f;

    bool isMoveEnd = true;  // no scroll is running
    float lineY = std::numeric_limits<float>::max();  // the camera's target line
    bool isQuick = false;   // the scroll was hurried; the shooter clears it on its next release
    float delayTime = 0;    // extra wait before the camera returns from a far removal
    bool isHaveElf = false; // an elf bubble is in or near the view
    int BubbleFlyObjrow = -1;  // the fly-level character's cell, -1 when none
    int BubbleFlyObjcol = -1;
    int lowrow = 0;         // lowest occupied row found by the last MoveMap

    void start() override;

    void MoveLevelUp() { MoveMap(false); }
    // Places the camera by the lowest bubble; `isFallBubble` is the return from a far removal.
    void MoveMap(bool isFallBubble);
    void MoveEnd();
    // The end of a return from a far removal: also asks the board for a fall check.
    void MoveEnd2();
    // Hurries the running scroll (once, until the shooter clears isQuick).
    void quickMove();
    // Brings a far removal at height posY into view, then returns.
    void MoveCamera(float posY);
    float GetTime(float y) const;
    void MoveCameraEnd();
    engine::Routine MoveCameraEnd2();
    // The object whose collider lies under a screen point, or null.
    engine::Node* TouchChecker(engine::Vec2 screen) const;

    // A far-removal trip is under way, from the move up until its fall check.
    bool cameraTrip() const { return cameraTrip_; }

private:
    engine::Node* camera() const;
    float cameraY() const;
    void scrollTo(float y, float duration, void (MapMoveSpawner::*onEnd)());

    bool cameraTrip_ = false;
    engine::RoutineHandle returnRoutine_;
};
