#include "board/RemoveController.h"

#include "board/MapMoveSpawner.h"

void RemoveController::start() {
    Instance = this;
    bwhileturestart = false;
}

void RemoveController::CheckRemove(BubbleObj* /*obj*/, const std::string& /*key*/) {
    skillRemoveTime = 0;
    shootIndex += 1;
    // Every resolution ends with the camera finding the board's new bottom.
    if (MapMoveSpawner::Instance) MapMoveSpawner::Instance->MoveLevelUp();
}
