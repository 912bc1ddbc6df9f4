#include "core/platform/FirebaseController.h"

#include "engine/Log.h"

void FirebaseController::AddOrSubStone(int count) { engine::Log::info("FirebaseController AddOrSubStone ", count); }
void FirebaseController::AddOrSubProp(int type, int count) {
    engine::Log::info("FirebaseController AddOrSubProp ", type, " ", count);
}
void FirebaseController::Buy(int cents) { engine::Log::info("FirebaseController Buy ", cents); }
void FirebaseController::ExitLevel(int state) { engine::Log::info("FirebaseController ExitLevel ", state); }
