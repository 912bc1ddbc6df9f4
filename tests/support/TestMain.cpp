#include <gtest/gtest.h>

#include "app/setup/GameSetup.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests check log lines through LogRecorder; echo only the serious ones.
    engine::Log::setEchoLevel(engine::LogKind::Error);
    // The subsystems join the lower layers' registries once, as at start-up.
    RegisterGameParts();
    return RUN_ALL_TESTS();
}
