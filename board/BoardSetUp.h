#pragma once
// Set-up and scroll-in of the board. When the board starts, the level is read
// and its life spent, the markers and bubbles are built, and on the next frame
// the camera scrolls the board in. When the scroll has ended the ready-go
// banner opens, the queue is dealt and play begins.
#include "board/rules/BoardGrid.h"
#include "board/rules/LevelLayers.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class BubbleObj;
class BubbleSpawner;
struct BubbleObjData;

class BoardSetUp {
public:
    explicit BoardSetUp(BubbleSpawner& board) : board_(board) {}

    // The board's start: tables, level, containers, markers and bubbles.
    void start();
    // Each frame until play begins: starts the scroll-in, hurries it on a held
    // pointer, and hands over to the ready-go banner once it has ended.
    void update();
    void moveEnd();
    void createBox();
    void createBubble();
    BubbleObj* spawn(Cell cell);
    BubbleObj* spawnFly(const BubbleObjData& fly);
    BubbleObj* createBall(engine::Vec3 vec);
    BubbleObj* createBallFly(engine::Vec3 vec);
    engine::Routine initEnd();
    bool layOut(const LevelLayers& level, int rotation);

private:
    BubbleSpawner& board_;
};
