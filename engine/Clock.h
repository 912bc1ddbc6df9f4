#pragma once
// Wall clock, calendar and time zone. Game time (frames, waits) lives in the
// Engine; this is the clock the game reads for dates and Unix seconds.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct CivilTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 4;  // 0 = Sunday
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(int year, int month, int day);
CivilTime civilFromDays(std::int64_t days);
int daysInMonth(int year, int month);

class TimeZone {
public:
    virtual ~TimeZone() = default;
    // Offset of local time from UTC, in seconds, at the given UTC moment.
    virtual int offsetSeconds(std::int64_t utcSeconds) const = 0;
};

class FixedTimeZone final : public TimeZone {
public:
    explicit FixedTimeZone(int offsetSeconds) : offset_(offsetSeconds) {}
    int offsetSeconds(std::int64_t) const override { return offset_; }

private:
    int offset_;
};

// The machine's own zone (TZ and /etc/localtime).
class SystemTimeZone final : public TimeZone {
public:
    int offsetSeconds(std::int64_t utcSeconds) const override;
};

class Clock {
public:
    Clock();
    virtual ~Clock() = default;

    // Seconds since the Unix epoch, UTC, with sub-second precision.
    virtual double utcNow() const = 0;
    // Milliseconds from an arbitrary start, never going back.
    virtual std::int64_t monotonicMs() const = 0;
    // Called by the frame loop with the game time that passed; the manual clock follows it.
    virtual void onFrame(double /*dt*/) {}

    std::int64_t unixSeconds() const;
    const TimeZone& zone() const { return *zone_; }
    void setZone(std::shared_ptr<const TimeZone> zone) { zone_ = std::move(zone); }

    CivilTime toLocal(double utcSeconds) const;
    CivilTime localNow() const { return toLocal(utcNow()); }
    // Local civil time back to Unix seconds in this clock's zone.
    std::int64_t fromLocal(const CivilTime& local) const;

    // Formats with the patterns the game uses: yyyy, MM, M, dd, d, HH, H, mm, m, ss, s, fff.
    static std::string format(const CivilTime& t, std::string_view pattern);
    std::string formatLocal(double utcSeconds, std::string_view pattern) const {
        return format(toLocal(utcSeconds), pattern);
    }

private:
    std::shared_ptr<const TimeZone> zone_;
};

class SystemClock final : public Clock {
public:
    double utcNow() const override;
    std::int64_t monotonicMs() const override;
};

// A clock that tests set by hand. When following frames it advances with game time.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double utcStart = 1767225600.0 /* 2026-01-01 00:00:00 UTC */,
                         bool followFrames = true)
        : utc_(utcStart), followFrames_(followFrames) {}

    double utcNow() const override { return utc_; }
    std::int64_t monotonicMs() const override { return static_cast<std::int64_t>(mono_ * 1000.0); }
    void onFrame(double dt) override {
        if (followFrames_) advance(dt);
    }

    void set(double utc) { utc_ = utc; }
    void advance(double seconds) {
        utc_ += seconds;
        if (seconds > 0) mono_ += seconds;
    }
    void setFollowFrames(bool on) { followFrames_ = on; }

private:
    double utc_;
    double mono_ = 0.0;
    bool followFrames_;
};

}  // namespace engine
