/*
 * Reads and writes the engine's preference store, checking integers and floats on the way out
 * rather than on the way in. An integer read looks up the key's row with Keys::RangeOf, which
 * decides whether the value is taken as a flag, held to a range or returned as it is. A value that
 * fails its check is reported and replaced by the caller's fallback, while the store keeps it.
 * AddInt builds on GetInt, so it counts on from the checked value. Reports are thinned out by
 * state shared under a lock.
 */
#include "core/TestScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "core/Keys.h"
#include "engine/Log.h"

namespace {
engine::PrefsStore& store() { return engine::Engine::get().prefs(); }

// One report per key and value in a run: a loop over a damaged store logs it
// once, not every frame.
bool firstReport(std::string_view key, const std::string& value) {
    static std::set<std::string> reported;
    static const engine::Engine* run = nullptr;
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    // The set belongs to one engine instance: when the pointer differs from the last call's, the
    // set is emptied and a new run reports again.
    if (run != engine::Engine::tryGet()) {
        run = engine::Engine::tryGet();
        reported.clear();
    }
    // Once 4096 pairs are held, nothing more is inserted or reported, which bounds the memory. The
    // newline keeps "ab" with "c" apart from "a" with "bc".
    return reported.size() < 4096 && reported.insert(std::string(key) + '\n' + value).second;
}

template <class... Parts>
void reportOnce(std::string_view key, const std::string& value, const Parts&... parts) {
    if (firstReport(key, value)) engine::Log::error("TestScript: the stored ", key, " is ", value, parts...);
}

// A flag is set by any stored value other than 0, of whatever kind.
std::optional<int> readFlag(std::string_view key) {
    engine::PrefsStore& s = store();
    // The first kind the store holds decides. With none of them the result is empty, and GetInt
    // uses its fallback.
    if (s.hasInt(key)) return s.getInt(key) != 0 ? 1 : 0;
    if (s.hasLong(key)) return s.getLong(key) != 0 ? 1 : 0;
    if (s.hasFloat(key)) return s.getFloat(key) != 0.0f ? 1 : 0;
    if (s.hasString(key)) {
        const std::string text = s.getString(key);
        double d = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d);
        // Text counts as 0 only when all of it parses as a number equal to zero: "0" and "0.0"
        // give 0, while "0x" and "no" give 1.
        return error == std::errc() && end == text.data() + text.size() && d == 0.0 ? 0 : 1;
    }
    return std::nullopt;
}
}  // namespace

int TestScript::GetInt(std::string_view key, int fallback) const {
    const Keys::KeyRange* range = Keys::RangeOf(key);
    // Flags branch off before the hasInt test below, because a flag may be stored as a kind that
    // test would not find.
    if (range && range->kind == Keys::StoredKind::Flag) return readFlag(key).value_or(fallback);
    if (!store().hasInt(key)) return fallback;
    const int value = store().getInt(key, fallback);
    if (!range) {
        // The empty value makes this one report per key, however often the value changes.
        if (firstReport(key, "")) engine::Log::warning("TestScript: ", key, " has no row in core/Keys; read as it is");
        return value;
    }
    if (range->kind == Keys::StoredKind::Number && (value < range->min || value > range->max)) {
        reportOnce(key, std::to_string(value), ", not from ", range->min, " to ", range->max, "; read as missing (",
                   fallback, ")");
        return fallback;
    }
    return value;
}

int TestScript::GetIntInRange(std::string_view key, int min, int max, int fallback) const {
    // A missing key returns here, so a fallback outside [min, max], such as -1 for 1 to 5, is not
    // reported as a bad stored value.
    if (!store().hasInt(key)) return fallback;
    const int value = GetInt(key, fallback);
    if (value >= min && value <= max) return value;
    reportOnce(key, std::to_string(value), ", not from ", min, " to ", max, "; read as missing (", fallback, ")");
    return fallback;
}

int TestScript::AddInt(std::string_view key, long long delta) {
    const Keys::KeyRange* range = Keys::RangeOf(key);
    long long min = std::numeric_limits<int>::min(), max = std::numeric_limits<int>::max();
    if (range && range->kind == Keys::StoredKind::Number) {
        min = range->min;
        max = range->max;
    }
    // A missing number, or one outside its row's range, counts as 0, and the write below replaces
    // it with a sum started from there.
    const long long before = GetInt(key, 0);
    // Saturating: a sum past the range stops at its end (both fit in 64 bits).
    const long long sum = std::clamp(before + std::clamp<long long>(delta, -(1LL << 40), 1LL << 40), min, max);
    // With a row of 0 to 100 and 95 stored, a delta of 10 stores and returns 100, and a delta of
    // -200 stores 0.
    SetInt(key, static_cast<int>(sum));
    return static_cast<int>(sum);
}

void TestScript::SetInt(std::string_view key, int value) { store().setInt(key, value); }

std::string TestScript::GetString(std::string_view key, std::string_view fallback) const {
    return store().getString(key, fallback);
}
void TestScript::SetString(std::string_view key, std::string_view value) { store().setString(key, value); }

float TestScript::GetFloat(std::string_view key, float fallback) const {
    if (!store().hasFloat(key)) return fallback;
    const float value = store().getFloat(key, fallback);
    const Keys::KeyRange* range = Keys::RangeOf(key);
    // NaN would pass both range comparisons, so isfinite has to catch it; that test also covers
    // keys without a row.
    if (!std::isfinite(value) ||
        (range && range->kind == Keys::StoredKind::Real &&
         (static_cast<double>(value) < static_cast<double>(range->min) ||
          static_cast<double>(value) > static_cast<double>(range->max)))) {
        reportOnce(key, std::to_string(value), ", out of its range; read as missing");
        return fallback;
    }
    return value;
}
void TestScript::SetFloat(std::string_view key, float value) { store().setFloat(key, value); }
bool TestScript::s_HasKey(std::string_view key) const { return store().hasString(key); }
bool TestScript::i_HasKey(std::string_view key) const { return store().hasInt(key); }
bool TestScript::f_HasKey(std::string_view key) const { return store().hasFloat(key); }
