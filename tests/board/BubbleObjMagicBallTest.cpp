// Magic balls on the manual clock: a bubble with a glow beneath it sends its
// ball to the bucket of its number, which scores it 2 s after the removal,
// whether or not the bubble is still there.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "engine/Engine.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

struct Ball {
    const char* down;
    int bucket;  // index into MT1, MT2, MT4, MT5; -1: none
};

class MagicBallTest : public GameSceneTest, public ::testing::WithParamInterface<Ball> {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        buckets = recordBuckets();
        ASSERT_EQ(buckets.size(), 4u);
    }
    void runFor(double seconds) { eng().runFor(seconds, kFrame); }
    std::vector<RecordingBucket*> buckets;
};

TEST_P(MagicBallTest, TheBallChargesTheBucketOfItsNumber) {
    const Ball b = GetParam();
    layOut(std::string("A:") + b.down + "  B  .  .  .  .  .  .  .  .  .\n");
    engine::Weak<BubbleObj> bubble(spawner().BubbleArray(0, 0));
    std::vector<std::size_t> held;
    for (RecordingBucket* bucket : buckets) held.push_back(bucket->node().childCount());
    ASSERT_TRUE(bubble->fx().DownBubble_energy_glowObj);
    ASSERT_TRUE(spawner().RemoveBubble({0, 0}));
    step();
    ASSERT_TRUE(bubble) << "its removal plays";
    EXPECT_FALSE(bubble->fx().DownBubble_energy_glowObj) << "the glow went with the ball";
    runFor(1.9);
    EXPECT_FALSE(bubble);  // long gone before its ball arrives
    for (RecordingBucket* bucket : buckets) EXPECT_EQ(bucket->iAddScoreCalls, 0);
    runFor(0.2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buckets[static_cast<std::size_t>(i)]->iAddScoreCalls, i == b.bucket ? 1 : 0);
    }
    runFor(2.5);  // the ball and the burst are gone too
    for (std::size_t i = 0; i < buckets.size(); ++i) EXPECT_EQ(buckets[i]->node().childCount(), held[i]);
}

INSTANTIATE_TEST_SUITE_P(Buckets, MagicBallTest,
                         ::testing::Values(Ball{"MF1", 0}, Ball{"MF2", 1}, Ball{"MF3", 2}, Ball{"MF4", 3},
                                           Ball{"MF", -1}));

}  // namespace
}  // namespace boardtest
