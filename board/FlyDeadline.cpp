/*
 * Each physics step compares the side of this node's height a bubble is on with the side stored on
 * it, and reports a change in either direction to the bubble. The bubble's handler arms on the
 * first crossing it accepts and drops the bubble on the next.
 */
#include "board/FlyDeadline.h"

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"

void FlyDeadline::fixedUpdate(float /*dt*/) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return;
    const float line = node().position().y;
    for (engine::Weak<engine::Node>* container :
         {&board->BallParent, &board->ReadyBubbleParent, &board->TopBallFlyParent}) {
        engine::Node* parent = container->get();
        if (!parent) continue;
        // A snapshot: a bubble that drops leaves the container at once.
        for (engine::Node* child : parent->children()) {
            BubbleObj* bubble = child->getComponent<BubbleObj>();
            if (!bubble) continue;
            const int side = child->position().y >= line ? 1 : -1;
            const int was = bubble->flyDeadlineSide;
            // Stored before the handler runs, so a crossing its guards reject is spent. From 0
            // nothing is reported; from 1 to -1 is.
            bubble->flyDeadlineSide = side;
            if (was != 0 && was != side) bubble->OnFlyDeadline(node());
        }
    }
}

void BubbleObj::OnFlyDeadline(const engine::Node& other) {
    BubbleObjData& d = state();
    if (d.isFall || PassLevel::bWin || !LevelManager::Instance().bstartbubble || d.bflyobjstatePeople ||
        !RemoveController::bwhileturestart || other.tag() != FlyDeadline::tag)
        return;
    // Entering from below uses up this pass, so coming back down makes the bubble fall.
    if (!d.bflyobjstate) {
        d.bflyobjstate = true;
        return;
    }
    if (SoundController* sound = SoundController::action.get()) sound->playNow("sfx_bubbles_deadlline", false, 300);
    FallBubble(true);
    PlayAni();
    if (RemoveController* resolver = RemoveController::Instance.get()) resolver->isFallBubbleCheck = true;
}
