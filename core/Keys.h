#pragma once
// How player-value keys are composed. Every key family of the game is built
// one of these ways; joining is plain concatenation.
#include <string>
#include <string_view>

namespace Keys {

// "168" + name: one value per player.
std::string Plain(std::string_view name);
// "168" + name + today's day string ("yyyyMMdd", the network day when known).
std::string PerDay(std::string_view name);
// "168" + name + the day of the last network answer ("0" before the first).
std::string PerNetDay(std::string_view name);
// "168" + name + month + "_" + day, without leading zeros: "DB_zaixian_3_5".
std::string PerMonthDay(std::string_view name, int month, int day);
// The same for today's local month and day.
std::string PerMonthDayToday(std::string_view name);
// "168" + name + identifier (level id, booster id, item number).
std::string PerObject(std::string_view name, long long id);
std::string PerObject(std::string_view name, std::string_view id);
// name + the device's date "yyyyMMdd", unprefixed: a key per device day.
// The zero-padding keeps 11 January ("20270111") apart from 1 November ("20271101").
std::string PerDeviceDay(std::string_view name);
// A bare name, for the few unprefixed keys.
inline std::string Unprefixed(std::string_view name) { return std::string(name); }

}  // namespace Keys
