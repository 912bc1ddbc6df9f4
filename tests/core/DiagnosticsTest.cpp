// Phone or tablet, the frame counter, today's date.
#include "core/DateTimeUtils.h"
#include "core/PadCamera.h"
#include "core/bubblefps.h"
#include "tests/support/GameFixture.h"

namespace {

class DiagnosticsTest : public testsupport::EngineTest {};

TEST_F(DiagnosticsTest, PhoneOrTabletByDiagonal) {
    EXPECT_TRUE(PadCamera::isPhone(1080, 1920, 440));   // about 5 inches
    EXPECT_FALSE(PadCamera::isPhone(1536, 2048, 264));  // about 9.7 inches
    EXPECT_TRUE(PadCamera::isPhone(1536, 2048, 0));     // density unknown
}

TEST_F(DiagnosticsTest, FrameCounterShowsZeroUntilHalfASecondHasPassed) {
    auto* fps = eng().createNode("fps")->addComponent<bubblefps>();
    eng().runFor(0.4);
    EXPECT_EQ(fps->m_FPS, 0);
    eng().runFor(0.5);
    EXPECT_GT(fps->m_FPS, 30);
}

TEST_F(DiagnosticsTest, TodayIsTheLocalDate) {
    clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
    clock().set(1767225600.0);
    EXPECT_TRUE(DateTimeUtils::isToday(engine::CivilTime{2026, 1, 1, 23, 0}));
    EXPECT_FALSE(DateTimeUtils::isToday(engine::CivilTime{2025, 12, 31, 23, 0}));
}

}  // namespace
