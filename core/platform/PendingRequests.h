#pragma once
// The requests the game has made of the native side and not yet had answered.
// A cloud, ranking, VIP or redeem answer can change progress or grant goods,
// so it counts only as the answer to one of these: while its request is open
// and within its time limit. Anything else arriving is logged and ignored.
//
// One request of each kind is open at a time; a new one replaces the old.
// Time is the engine's monotonic clock, so setting the date back neither
// lengthens nor revives a request.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class RequestKind {
    Redeem,       // a redeem code sent for checking
    Vip,          // the cloud's VIP end date
    CloudLoad,    // a confirmed cloud load: download records, then "ReturnOver"
    CloudLevel,   // the cloud's highest level, asked with the load
    CloudResult,  // the result notice of a confirmed cloud save or load
    Ranking,      // the friends' scores of one level
};

class PendingRequests {
public:
    static constexpr double kLimitSeconds = 120.0;

    // Opens a request of `kind`; its number (1, 2, ... this run).
    static int Open(RequestKind kind, double limitSeconds = kLimitSeconds);
    // The number of the open request of `kind`, if one is open and in time.
    static std::optional<int> Pending(RequestKind kind);
    static bool IsPending(RequestKind kind) { return Pending(kind).has_value(); }
    // An answer arrived: true when a request of `kind` is open (it stays open);
    // otherwise the answer `what` is logged as ignored.
    static bool Accept(RequestKind kind, std::string_view what);
    // The same, and the request ends: its number, or nothing.
    static std::optional<int> Take(RequestKind kind, std::string_view what);
    static void Close(RequestKind kind);
    // Every request forgotten (a restart of the run).
    static void Reset();

    static const char* Name(RequestKind kind);
};
