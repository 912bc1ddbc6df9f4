#include "core/Util.h"

#include "engine/Engine.h"

std::int64_t Util::GetNowTime() { return engine::Engine::get().clock().unixSeconds(); }

std::string Util::GetNowTime_Day() {
    if (bNetDayKnown && !sNetDay.empty()) return sNetDay;
    auto& clock = engine::Engine::get().clock();
    return clock.formatLocal(clock.utcNow(), "yyyyMMdd");
}

std::string Util::getInterNetTime() { return sNetTime; }
