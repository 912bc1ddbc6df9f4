/*
 * Holds the three shared analytics records and writes diamond, booster, purchase and level-end
 * events to the log, changing no game state.
 */
#include "core/platform/FirebaseController.h"

#include "engine/Log.h"

// The class only declares these static records, so each needs exactly one definition in the
// program.
FirebaseController::Vk_TenTime FirebaseController::vk_TenTime;
FirebaseController::Vk_User_ltvData FirebaseController::vk_User_LtvData;
FirebaseController::Vk_User_LevelData FirebaseController::vk_User_LevelData;

void FirebaseController::AddOrSubStone(int count) { engine::Log::info("FirebaseController AddOrSubStone ", count); }
void FirebaseController::AddOrSubProp(int type, int count) {
    engine::Log::info("FirebaseController AddOrSubProp ", type, " ", count);
}
void FirebaseController::Buy(int cents) { engine::Log::info("FirebaseController Buy ", cents); }
void FirebaseController::ExitLevel(int state) { engine::Log::info("FirebaseController ExitLevel ", state); }
