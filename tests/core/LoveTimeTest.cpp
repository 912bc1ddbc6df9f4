// The lives' refill from the stored deadline, and the countdown texts.
#include <gtest/gtest.h>

#include "core/LoveTime.h"

namespace {

// Checks the refill arithmetic as pure functions: the current time is passed in, so no clock or
// store is needed. Compute turns a count and a deadline into lives, seconds to the next life and
// the deadline to keep, and the two text functions format such seconds.
constexpr std::int64_t kNow = 1'800'000'000;

// With 5 lives at most and 1800 s each, every started 1800 s before the deadline is one missing
// life. 2700 s means two missing, so 3 lives and 2700 - 1800 = 900 s to the next. A deadline equal
// to now still counts as pending. One too far ahead gives 0 lives, never fewer.
TEST(LoveTimeTest, RefillFromTheDeadline) {
    const struct {
        const char* name;
        int count;
        std::int64_t ahead;  // deadline - now; 0 with noDeadline
        bool noDeadline;
        int lives, toNext;
        std::int64_t keptAhead;  // the stored deadline afterwards, from now; -1: cleared
    } cases[] = {
        {"three lives, 2,700 s to go", 3, 2700, false, 3, 900, 2700},
        {"four lives, 1,800 s to go", 4, 1800, false, 4, 1800, 1800},
        {"one second later", 4, 1799, false, 4, 1799, 1799},
        {"deadline equal to now", 4, 0, false, 4, 0, 0},
        {"deadline just passed", 4, -1, false, 5, 0, -1},
        {"passed while away", 1, -86400, false, 5, 0, -1},
        {"no lives, a full refill to go", 0, 9000, false, 0, 1800, 9000},
        {"clock set back a day", 2, 86400, false, 0, 1800, 86400},
        {"clock set back years", 2, 400'000'000, false, 0, 400, 400'000'000},
        {"35 lives after a reward", 35, 0, true, 35, 0, -1},
        {"full", 5, 1200, false, 5, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate flag is needed because an offset of 0 is a case of its own: the deadline that
        // equals now.
        const std::int64_t deadline = c.noDeadline ? 0 : kNow + c.ahead;
        const LoveTime::Refill r = LoveTime::Compute(c.count, deadline, kNow, 5, 1800);
        EXPECT_EQ(r.count, c.lives);
        EXPECT_EQ(r.secondsToNext, c.toNext);
        EXPECT_EQ(r.deadline, c.keptAhead < 0 ? 0 : kNow + c.keptAhead);
        EXPECT_GE(r.count, 0);
    }
}

// The short form drops whole hours: 93784 s is 26 h, 3 min and 4 s, so it reads "03:04". The long
// form lets hours pass 24 and 99, and negative seconds read as zero.
TEST(LoveTimeTest, CountdownTexts) {
    const struct {
        std::int64_t seconds;
        const char* minutes;
        const char* hours;
    } cases[] = {
        {900, "15:00", "00:15:00"},      {59, "00:59", "00:00:59"},       {1800, "30:00", "00:30:00"},
        {93784, "03:04", "26:03:04"},    {360000, "00:00", "100:00:00"},  {0, "00:00", "00:00:00"},
        {-5, "00:00", "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(LoveTime::MinutesSeconds(c.seconds), c.minutes);
        EXPECT_EQ(LoveTime::HoursMinutesSeconds(c.seconds), c.hours);
    }
}

}  // namespace
