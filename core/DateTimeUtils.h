#pragma once
#include "engine/Clock.h"
#include "engine/Engine.h"

struct DateTimeUtils {
    // Whether the local date of `dt` is today's.
    static bool isToday(const engine::CivilTime& dt) {
        const engine::CivilTime now = engine::Engine::get().clock().localNow();
        return dt.year == now.year && dt.month == now.month && dt.day == now.day;
    }
};
