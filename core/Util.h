#pragma once
// Clock and date helpers, and a few small services many windows use: the
// open-window test, the touch hit test, sprites by path, the map-tile list.
//
// Points in time are Unix seconds (UTC), 64-bit. Day strings are "yyyyMMdd" in
// the device's time zone. `Util` has no state of its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

// A sprite as a texture path and the rectangle cut from it (from the texture's
// bottom-left corner), with its pivot; the image widgets draw it.
struct ResourceSprite {
    std::string path;
    float x = 0, y = 0, width = 0, height = 0;
    engine::Vec2 pivot{0.5f, 0.5f};
};

class Util {
public:
    // ---- clock
    // Now, in whole Unix seconds, rounded to the nearest second (ties to even).
    static std::int64_t GetNowTime();
    // The same as decimal text.
    static std::string GetTimeStamp();
    // The day suffix of per-day keys: the network day when it is known (and the
    // remote test switch is off), else the device's date.
    static std::string GetNowTime_Day();
    // The day of the last network answer, "0" before the first.
    static std::string getInterNetTime();
    // Whether online-only features may act now: the network day is known and is
    // the device's date (always true off the phone platforms and in test packs).
    static bool CheckOnline();

    // ---- dates
    // The device's date as "yyyyMMdd".
    static std::string DeviceDay();
    // Local date and time of Unix seconds given as text; nothing for text that
    // is not a whole number or lies outside years 1 to 9999.
    static std::optional<engine::CivilTime> StampToDateTime(std::string_view seconds);
    static std::optional<engine::CivilTime> GetTimeChange(std::string_view seconds) { return StampToDateTime(seconds); }
    // Unix seconds of local midnight of a day "yyyyMMdd"; nothing (and a logged
    // error) for text that is no such day.
    static std::optional<std::int64_t> StringToIntTime(std::string_view day);
    // Seconds from now to the device's next local midnight.
    static std::int64_t getAdd1Time();
    // Yesterday's device date "yyyyMMdd".
    static std::string GetLast_Day();
    // The local minute, second and millisecond as one number "mmssfff".
    static int GetNowTime_FF();
    // A local date and time under a bare key (no profile prefix), as "yyyy-MM-dd HH:mm:ss".
    static void SaveDateTimeInPlayerPrefs(std::string_view key, const engine::CivilTime& time);
    // The one stored there, or the current local time when the key is missing or unreadable.
    static engine::CivilTime GetDateTimeInPlayerPrefs(std::string_view key);

    // ---- small services
    // A forced tutorial step runs.
    static bool GetbForced_guidance();
    // Any pop-up window of the fixed list is open (touch handlers hold back meanwhile).
    static bool GetNowOpenUI();
    // The object under a touch: the one whose 2D collider holds the main
    // camera's world point for the screen point (logical pixels from the lower
    // left), by the physics world's point test. Null when nothing is there,
    // when there is no camera, or when x lies beyond 5000.
    static engine::Node* TouchChecker(engine::Vec2 screen);
    // A sprite cut from the texture at the path: rectangle (0, 0, width, height), pivot at its centre.
    static ResourceSprite GetResourcesSprite(std::string_view path, float width, float height);
    // Whether a map tile name ("map_" chapter "_" row "_" column) has a picture of its own.
    static bool CheckMapImage(std::string_view name);
};
