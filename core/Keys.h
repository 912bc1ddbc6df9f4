#pragma once
// How player-value keys are composed. Every key family of the game is built
// one of these ways; joining is plain concatenation.
#include <string>
#include <string_view>
#include <vector>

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

// ---- what each stored key may hold
//
// Every key the game reads has a row below (core/Keys.cpp), found by its stem:
// the name without the "168" prefix and without the day, id or other suffix
// the key families above add. The store's reads go through it, so a value out
// of its row (a hostile or damaged store) never reaches the game:
//  - a Number outside [min, max] is logged and read as missing (the caller's
//    fallback, 0 for a balance or counter);
//  - a Flag reads 1 when it holds any value other than 0, of any stored kind
//    (the text "1", the real 1.0, 2 or -1 all mean claimed), 0 when it holds 0;
//  - a Real outside [min, max] or not finite is logged and read as missing;
//  - a Text is read as it is stored (a NUL and all).
// TestScript::AddInt adds to a Number with saturation at its row's bounds.
// A new key is a new row here; a data test checks that every key named in the
// sources has one.
enum class StoredKind { Number, Flag, Real, Text };
enum class Suffix {
    Digits,  // nothing, or an id or day: digits, '_' and '-'
    Any,     // any text after the stem (a kind name, a hex token)
};
struct KeyRange {
    std::string_view stem;
    StoredKind kind;
    long long min = 0;
    long long max = 0;
    Suffix suffix = Suffix::Digits;
};
// The row of a full key ("168" prefix or not), or null when none fits.
const KeyRange* RangeOf(std::string_view key);
// Every row, for the data test.
const std::vector<KeyRange>& Ranges();

}  // namespace Keys
