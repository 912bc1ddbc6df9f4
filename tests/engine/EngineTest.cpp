#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"

namespace {

struct Counting final : engine::EngineSystem {
    int lateUpdates = 0;
    void lateUpdate(engine::Engine&, float) override { ++lateUpdates; }
};

// Adds a system on first use from inside the frame, as a lazily made system would.
struct Adding final : engine::EngineSystem {
    void preUpdate(engine::Engine& e) override {
        for (int i = 0; i < 8 && !e.system<Counting>(); ++i) e.addSystem<Counting>();
    }
};

class EngineSystemsTest : public testsupport::EngineTest {};

TEST_F(EngineSystemsTest, SystemAddedDuringAFrameJoinsItsRemainingPhases) {
    eng().addSystem<Adding>();
    eng().step(0.02f);
    ASSERT_NE(eng().system<Counting>(), nullptr);
    EXPECT_EQ(eng().system<Counting>()->lateUpdates, 1);
    eng().step(0.02f);
    EXPECT_EQ(eng().system<Counting>()->lateUpdates, 2);
}

}  // namespace
