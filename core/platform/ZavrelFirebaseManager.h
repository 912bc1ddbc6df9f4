#pragma once
// The main analytics manager's level, booster and milestone events. Most go out
// as the analytics service's select-content event, their details in one text:
// "user_id:" id "##level_id:" level "##time:" local time "##start_count:1".
// An event that cannot be built is logged; play goes on.
#include <string>

class ZavrelFirebaseManager {
public:
    static void LevelFail(int level);
    static void LevelQuit(int level);
    static void SeletSkill(int id);
    static void arrive_15();
    // A store purchase completed (the product id only). Written to the log
    // until the analytics events are built; the purchase road calls it first.
    static void BuyProductSuccess(const std::string& productId);

    // The local time as the events write it: "yyyy/MM/dd hh:mm:ss", 12-hour
    // hours without a day-half marker.
    static std::string TimeText();
};

// The second analytics service: the custom event "LevelStart".
class ZavrelUnityAnalyticsManager {
public:
    static void LevelStart(int level);
};
