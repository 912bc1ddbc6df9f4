#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests check log lines through LogRecorder; echo only the serious ones.
    engine::Log::setEchoLevel(engine::LogKind::Error);
    return RUN_ALL_TESTS();
}
