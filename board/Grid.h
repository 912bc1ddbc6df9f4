#pragma once
// The fly level's grid: the search nodes, one per cell of the board, and the
// flight of the character along a found path, with the camera following it.
//
// A path's points are the cell markers' local positions, lifted by the local y
// of the display's `QiuPos`, flown as world positions; the scene places the
// markers and `QiuPos` so that this lands the character on the cells. An
// invisible twin of the character's figure flies slightly ahead, and the
// figure faces it every frame of the flight.
#include <vector>

#include "board/rules/GridNodes.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Grid : public engine::Component {
public:
    static inline engine::Weak<Grid> action;
    // Where the last found path ends, its length and its points.
    static inline int Tx = -1;
    static inline int Ty = -1;
    static inline int TCount = 0;
    static inline std::vector<engine::Vec3> Twaypoints;
    // Seconds per path point of the twin flying ahead and of the figure.
    static constexpr float aheadSecondsPerPoint = 0.1099f;
    static constexpr float secondsPerPoint = 0.11f;
    // The notched layout's containers stand this much lower.
    static constexpr float notchOffset = 0.65f;

    GridNodes grid;
    const int w = GridNodes::w;
    const int h = GridNodes::h;
    engine::Weak<engine::Node> objS;  // the twin flying ahead, made on the first flight
    engine::Weak<engine::Node> obj;   // the character's figure

    void awake() override;
    // The facing and the camera follow during a flight. The camera's scroll is
    // asked for afresh every frame; asked for after the tweens have moved, each
    // one moves the camera a frame's worth before the next replaces it.
    void lateUpdate(float dt) override;

    // Takes the walls from the board; true when none changed (and when there
    // is no board yet).
    bool IEUpdate();
    const GridNodes::NodeItem& getItemS(int x, int y) const { return grid.getItemS(x, y); }
    // With `btest`: whether the list holds a step. Else stores a non-empty list
    // as the path to fly (`FindPath::bpath` set). Always false otherwise.
    bool updatePath(const std::vector<Cell>& path, bool btest);
    // Requests the flight: the take-off clip, whose end starts FlyGrid.
    void UnityMoveFly();
    // The flight along the stored path; a path ending in row 0 wins at once.
    void FlyGrid();
    // The landing.
    void ResUpdate();

private:
    engine::Routine IEupMove();
};
