#pragma once
// The lives' refill by time and the countdown texts. The map's top bar, the
// lives shop and the flower mode's top bar all recompute the lives from the
// stored refill deadline the same way, here.
#include <cstdint>
#include <string>

namespace LoveTime {

struct Refill {
    int count = 0;               // lives now
    std::int64_t deadline = 0;   // Unix seconds when the count is back at the maximum; 0 when none runs
    int secondsToNext = 0;       // until the next life; 0 when no refill runs
};

// The lives `count` with the stored refill `deadline` at `now`, for a maximum of
// `max` lives refilled one every `perLife` seconds. A count at or above the
// maximum stays as it is. A deadline further ahead than a full refill (the
// clock was set back) counts 0 lives but is answered unchanged, so putting the
// clock right gives back the lives it had; a deadline equal to now still
// counts one life missing.
Refill Compute(int count, std::int64_t deadline, std::int64_t now, int max, int perLife);

// Recomputes "DB_LoveCount" and "DB_FullLoveTime" with the game's maximum and
// refill time, writes both back and answers the seconds to the next life.
int Recalculate();

// "mm:ss" of a span of at most an hour (the refill countdown).
std::string MinutesSeconds(std::int64_t seconds);
// "hh:mm:ss" with whole days folded into the hours (unlimited lives, gifts).
std::string HoursMinutesSeconds(std::int64_t seconds);

}  // namespace LoveTime
