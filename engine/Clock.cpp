/*
 * Converts between Unix seconds and calendar fields in a replaceable time zone, formats those
 * fields, and reads the machine's clocks. toLocal adds the zone's offset, splits the sum into days
 * and seconds of the day, and leaves the date to civilFromDays; fromLocal goes back through
 * daysFromCivil. Divisions that can meet moments before 1970 are made to round down.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

// Howard Hinnant's civil-date algorithms.
std::int64_t daysFromCivil(int year, int month, int day) {
    // January and February count as the end of the year before, which puts the leap day last in
    // its year.
    year -= month <= 2;
    // An era is 400 years or 146097 days. The -399 makes the division round down for negative
    // years.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(year - era * 400);
    // March is month 0 here; for April (153 * 1 + 2) / 5 gives the 31 days before it.
    const unsigned doy = (153 * static_cast<unsigned>(month + (month > 2 ? -3 : 9)) + 2) / 5 +
                         static_cast<unsigned>(day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilTime civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing: day 1460 gives 1459 / 365 = 3, still the
    // fourth year, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    CivilTime t;
    t.year = static_cast<int>(y + (m <= 2));
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    // The remainder can be negative before 1970: day -5 gives -1, which becomes 6, a Saturday.
    const std::int64_t wd = (z - 719468 + 4) % 7;  // 1970-01-01 was a Thursday
    t.weekday = static_cast<int>(wd >= 0 ? wd : wd + 7);
    return t;
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    // The month must be at least 1; 13 wraps to January.
    return days[(month - 1) % 12];
}

int SystemTimeZone::offsetSeconds(std::int64_t utcSeconds) const {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

Clock::Clock() : zone_(std::make_shared<SystemTimeZone>()) {}

// Rounds down, not towards zero: -0.5 becomes -1.
std::int64_t Clock::unixSeconds() const { return static_cast<std::int64_t>(std::floor(utcNow())); }

CivilTime Clock::toLocal(double utcSeconds) const {
    const double whole = std::floor(utcSeconds);
    const std::int64_t secs = static_cast<std::int64_t>(whole) + zone_->offsetSeconds(static_cast<std::int64_t>(whole));
    std::int64_t days = secs / 86400;
    std::int64_t rem = secs % 86400;
    // One second before the epoch gives a remainder of -1, which becomes 86399 on day -1, so
    // 23:59:59 on 1969-12-31.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    CivilTime t = civilFromDays(days);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    t.millisecond = static_cast<int>((utcSeconds - whole) * 1000.0);
    return t;
}

std::int64_t Clock::fromLocal(const CivilTime& local) const {
    const std::int64_t asUtc = daysFromCivil(local.year, local.month, local.day) * 86400 + local.hour * 3600 +
                               local.minute * 60 + local.second;
    // Two passes settle the offset across a daylight-saving change.
    std::int64_t guess = asUtc - zone_->offsetSeconds(asUtc);
    guess = asUtc - zone_->offsetSeconds(guess);
    return guess;
}

std::string Clock::format(const CivilTime& t, std::string_view pattern) {
    std::string out;
    auto pad = [&out](int value, int width) {
        // Pads but never cuts: "yy" still writes 2026 in full.
        std::string digits = std::to_string(value);
        while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
        out += digits;
    };
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'y': pad(t.year, static_cast<int>(run)); break;
            case 'M': pad(t.month, static_cast<int>(run)); break;
            case 'd': pad(t.day, static_cast<int>(run)); break;
            case 'H': pad(t.hour, static_cast<int>(run)); break;
            case 'm': pad(t.minute, static_cast<int>(run)); break;
            case 's': pad(t.second, static_cast<int>(run)); break;
            // Three digits whatever the length of the run.
            case 'f': pad(t.millisecond, 3); break;
            // Separators pass through unchanged, but the letters above are read as fields wherever
            // they stand.
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

double SystemClock::utcNow() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::monotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
