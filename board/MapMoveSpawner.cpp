/*
 * Chooses a height for the level camera from the board's state and scrolls there, reporting the
 * end through a member function. MoveMap works out the line and starts the scroll; MoveCamera
 * makes a trip to a distant height, waits there and calls MoveMap to come back. MoveEnd closes an
 * ordinary scroll, and MoveEnd2 also ends a trip and requests the fall check. A new scroll first
 * kills the camera's running tween, so that two tweens do not pull on it at once.
 */
#include "board/MapMoveSpawner.h"

#include <cmath>

#include "board/BubbleSpawner.h"
#include "board/RemoveController.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"

namespace {

// The lowest bubble sits this far above the camera's target line, and a
// normal scroll stops one unit below that line.
constexpr float lineOffset = 0.227f;
constexpr float belowLine = 1.0f;
// Rows that fit under the top stop.
constexpr int rowsUnderTop = 9;
// How far above the line an elf still counts as in the view.
constexpr float elfReach = 5.5f;

void playzhizhu() {
    if (RemoveController::Instance) RemoveController::Instance->Playzhizhu();
}

}  // namespace

void MapMoveSpawner::start() {
    Instance = this;
    isQuick = false;
}

engine::Node* MapMoveSpawner::camera() const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? &cam->node() : nullptr;
}

float MapMoveSpawner::cameraY() const {
    engine::Node* cam = camera();
    return cam ? cam->position().y : 0.0f;
}

// The ending is passed as a member pointer so that one tween set-up serves every kind of scroll.
// Without a camera it is called at once; otherwise isMoveEnd would stay false and the game would
// go on waiting for a scroll that never ran.
void MapMoveSpawner::scrollTo(float y, float duration, void (MapMoveSpawner::*onEnd)()) {
    engine::Node* cam = camera();
    if (!cam) {
        engine::Log::error("MapMoveSpawner: the game scene has no main camera to move");
        (this->*onEnd)();
        return;
    }
    engine::Weak<MapMoveSpawner> self(this);
    engine::TweenSystem::of(engine())
        .moveY(cam, y, duration)
        .onComplete([self, onEnd] {
            if (MapMoveSpawner* s = self.get()) (s->*onEnd)();
        });
}

void MapMoveSpawner::MoveMap(bool isFallBubble) {
    engine::Log::info("MoveMap:", isFallBubble ? "True" : "False");
    lowrow = 0;
    lineY = std::numeric_limits<float>::max();
    int R = 0;
    BubbleSpawner* spawner = BubbleSpawner::Instance.get();
    if (spawner) {
        // The lowest placed bubble, as the walk of the grid container finds it:
        // its row, and its cell's height as the line.
        const int lowest = spawner->board().lowestRow();
        // An empty board has no lowest row: R stays 0, which counts as fitting under the top stop,
        // so outside a flight the camera goes to the top.
        if (lowest >= 0) {
            R = lowest;
            lowrow = lowest;
            lineY = spawner->GetSquare(lowest, 0)->position().y;
        }
    }

    const bool flyInPlay = spawner && spawner->BubbleFlyObj && RemoveController::bwhileturestart;
    // The line is held at most six rows below the character. With the character in row 8 and the
    // lowest bubble in row 20, it comes from row 14, provided the board has that row.
    if (flyInPlay && BubbleFlyObjrow != -1 && lowrow > BubbleFlyObjrow + 6 && BubbleFlyObjrow + 6 < BubbleSpawner::rows) {
        // The camera follows the character rather than the lowest bubble.
        const int col = BubbleFlyObjcol >= 0 && BubbleFlyObjcol < BubbleSpawner::cols ? BubbleFlyObjcol : 0;
        lineY = spawner->GetSquare(BubbleFlyObjrow + 6, col)->position().y;
    }
    if (flyInPlay) {
        // With the character within the first seven rows the top stop replaces whatever line was
        // chosen above, however far down the bubbles reach.
        if (BubbleFlyObjrow != -1 && BubbleFlyObjrow <= 6) lineY = topStop;
    } else if (R <= rowsUnderTop) {
        lineY = topStop;
    }

    const float camY = cameraY();
    // Compared before lineOffset is taken off, so what matches is the top stop or a bare row
    // height.
    if (camY == lineY) {
        engine::Log::info("position4.y == lineY");
        playzhizhu();
        return;
    }
    if (lineY != topStop) lineY -= lineOffset;
    if (engine::Node* cam = camera()) engine::TweenSystem::of(engine()).kill(cam);
    const float d = std::fabs(camY - lineY);
    isMoveEnd = false;
    engine::Log::info("isFallBubbleL:", isFallBubble ? "True" : "False");
    if (isFallBubble) {
        engine::Log::info("isFallBubble2:", "True");
        // The way back from a trip takes a fixed half second and stops on the line itself, not a
        // unit below it.
        scrollTo(lineY, 0.5f, &MapMoveSpawner::MoveEnd2);
    } else {
        engine::Log::info("isFallBubble1:", "False");
        const float target = R > rowsUnderTop ? lineY - belowLine : topStop;
        // Longer scrolls run at a third of a second per unit and short ones at half a second: d =
        // 3 takes 1 s, d = 0.5 takes 0.25 s.
        scrollTo(target, d > 0.69f ? d / 3.0f : d * 0.5f, &MapMoveSpawner::MoveEnd);
    }

    // An elf bubble near the view, for the level's elf sounds.
    isHaveElf = false;
    if (spawner) {
        const BubbleBoard& board = spawner->board();
        // Rows are read from the bottom up, so the first occupied row out of reach ends the
        // search; those after it lie higher still.
        for (int r = BubbleSpawner::rows - 1; r >= 0 && !isHaveElf; --r) {
            if (!board.rowMask(r)) continue;
            if (!(spawner->GetSquare(r, 0)->position().y < lineY + elfReach)) break;
            // Odd rows hold one cell fewer than even ones.
            for (int c = 0; c < BubbleSpawner::cols - (r % 2); ++c) {
                if (!board.has(r, c)) continue;
                const int a = board.kindAt({r, c}).attributes;
                if (a == BubbleAttr::SmallElf || a == BubbleAttr::BigElf) {
                    isHaveElf = true;
                    break;
                }
            }
        }
    }
}

void MapMoveSpawner::MoveEnd() {
    engine::Log::info("MoveEnd1");
    isMoveEnd = true;
    playzhizhu();
}

void MapMoveSpawner::MoveEnd2() {
    engine::Log::info("MoveEnd2()");
    cameraTrip_ = false;
    isMoveEnd = true;
    playzhizhu();
    if (RemoveController::Instance) RemoveController::Instance->isFallBubbleCheck = true;
}

void MapMoveSpawner::quickMove() {
    if (isQuick) return;
    const engine::InputSystem& input = engine::InputSystem::of(engine());
    // A touch on the pause button must not hurry the scroll; it returns before isQuick is set, so
    // a later touch still can.
    if (engine::Node* under = TouchChecker(input.pointerPosition()); under && under->name() == "PauseBtn") return;
    isQuick = true;
    engine::Node* cam = camera();
    if (!cam) return;
    engine::TweenSystem::of(engine()).kill(cam);
    const float camY = cam->position().y;
    // Goes to the top stop only if the camera is below the line and the lowest row is 9 or less;
    // otherwise it takes the ordinary stop, one unit below the line.
    const float target = camY < lineY && lowrow <= rowsUnderTop ? topStop : lineY - belowLine;
    // A hurried far-removal trip skips its return but keeps its fall check, or
    // the bubbles the removal cut loose would stay hanging.
    void (MapMoveSpawner::*onEnd)() = &MapMoveSpawner::MoveEnd;
    if (cameraTrip_) {
        // A return still waiting would call MoveMap after the hurried scroll and move the camera a
        // second time.
        stopRoutine(returnRoutine_);
        onEnd = &MapMoveSpawner::MoveEnd2;
    }
    scrollTo(target, std::fabs(camY - lineY) / 10.0f, onEnd);
}

// The camera stops four units below the removal, which puts it in the upper part of the view. A
// target at or above the top stop needs no trip: posY = 6 gives 2, over 0.64, so the ending runs
// at once.
void MapMoveSpawner::MoveCamera(float posY) {
    engine::Log::info("MoveCamera posY:", posY);
    const float t = posY - 4.0f;
    isMoveEnd = false;
    if (t >= topStop) {
        MoveEnd2();
        return;
    }
    cameraTrip_ = true;
    if (engine::Node* cam = camera()) engine::TweenSystem::of(engine()).kill(cam);
    scrollTo(t, GetTime(t), &MapMoveSpawner::MoveCameraEnd);
}

// Ten units a second: from -12 to -4 takes 0.8 s.
float MapMoveSpawner::GetTime(float y) const { return std::fabs(cameraY() - y) / 10.0f; }

// The handle is kept so that quickMove can cancel the return while it waits.
void MapMoveSpawner::MoveCameraEnd() { returnRoutine_ = startRoutine(MoveCameraEnd2()); }

// delayTime is read only after the first half second, so a value set during that pause still
// lengthens the stay.
engine::Routine MapMoveSpawner::MoveCameraEnd2() {
    co_await engine::wait(0.5);
    co_await engine::wait(delayTime);
    MoveMap(true);
}

engine::Node* MapMoveSpawner::TouchChecker(engine::Vec2 screen) const { return Util::TouchChecker(screen); }
