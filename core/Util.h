#pragma once
// Clock and date helpers of the game.
#include <cstdint>
#include <string>

class Util {
public:
    // Unix seconds, UTC.
    static std::int64_t GetNowTime();
    // Today as "yyyyMMdd": the network day when it is known, else the device's.
    static std::string GetNowTime_Day();
    // The day of the last network answer, "0" before the first.
    static std::string getInterNetTime();

    // The network day as the start-up's time request left it.
    static inline bool bNetDayKnown = false;
    static inline std::string sNetDay;       // "yyyyMMdd"
    static inline std::string sNetTime = "0";
};
