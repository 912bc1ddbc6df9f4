#include "core/LoveTime.h"

#include <algorithm>
#include <cstdio>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/Log.h"

namespace LoveTime {

Refill Compute(int count, std::int64_t deadline, std::int64_t now, int max, int perLife) {
    Refill r;
    if (count >= max || perLife <= 0) {
        r.count = count;
        return r;
    }
    const std::int64_t d = deadline - now;
    if (d < 0) {
        r.count = max;
        return r;
    }
    // One life missing per started refill period; a deadline of now still counts one.
    const std::int64_t missing = d == 0 ? 1 : (d + perLife - 1) / perLife;
    const std::int64_t left = d - (missing - 1) * perLife;
    // A deadline further ahead than a full refill (the clock was set back)
    // shows no lives and at most one period to the next; it is kept as stored,
    // so the count comes back as soon as the clock is put right.
    if (missing > max) {
        engine::Log::warning("CalcTime: refill deadline ", deadline, " lies beyond a full refill from ", now);
        r.count = 0;
    } else {
        r.count = max - static_cast<int>(missing);
    }
    r.deadline = deadline;
    r.secondsToNext = static_cast<int>(left);
    return r;
}

int Recalculate() {
    DataManager& data = DataManager::Instance();
    const int count = data.GetUserDataI("DB_LoveCount");
    const auto deadline = static_cast<std::int64_t>(data.GetUserDataI("DB_FullLoveTime"));
    const Refill r = Compute(count, deadline, Util::GetNowTime(), data.iLoveMaxAll, LevelManager::Instance().ResTime);
    if (r.count != count) data.SaveUserDate("DB_LoveCount", r.count);
    if (r.deadline != deadline) data.SaveUserStamp("DB_FullLoveTime", r.deadline);
    return r.secondsToNext;
}

namespace {

std::string twoDigits(std::int64_t v) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(v));
    return buffer;
}

}  // namespace

std::string MinutesSeconds(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    return twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

std::string HoursMinutesSeconds(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

}  // namespace LoveTime
