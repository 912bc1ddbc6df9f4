/*
 * Keeps one slot per request kind, holding a number and a deadline, in a singleton that the static
 * functions share. Opening fills the slot, and accepting or taking an answer first goes through
 * the pending check, which is also where an overdue slot gets emptied. No timer runs, so expiry
 * takes effect when a kind is next asked about.
 */
#include "core/platform/PendingRequests.h"

#include <array>

#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

struct Slot {
    int number = 0;  // 0: none open
    std::int64_t deadlineMs = 0;
};

// Ranking must stay the last enumerator, because its value sizes the slot array.
constexpr std::size_t kKinds = static_cast<std::size_t>(RequestKind::Ranking) + 1;

// Per run: a fresh engine (a restart in tests) starts with nothing open.
class OpenRequests : public Singleton<OpenRequests> {
public:
    std::array<Slot, kKinds> slots{};
    int nextNumber = 1;
};

Slot& slot(RequestKind kind) { return OpenRequests::Instance().slots[static_cast<std::size_t>(kind)]; }
std::int64_t nowMs() { return engine::Engine::get().clock().monotonicMs(); }

}  // namespace

const char* PendingRequests::Name(RequestKind kind) {
    switch (kind) {
        case RequestKind::Redeem: return "redeem check";
        case RequestKind::Vip: return "VIP date";
        case RequestKind::CloudLoad: return "cloud load";
        case RequestKind::CloudLevel: return "cloud level";
        case RequestKind::CloudResult: return "cloud result";
        case RequestKind::Ranking: return "ranking";
    }
    return "request";
}

int PendingRequests::Open(RequestKind kind, double limitSeconds) {
    Slot& s = slot(kind);
    // One counter serves every kind, so a replacement never shares its predecessor's number.
    s.number = OpenRequests::Instance().nextNumber++;
    s.deadlineMs = nowMs() + static_cast<std::int64_t>(limitSeconds * 1000.0);
    return s.number;
}

std::optional<int> PendingRequests::Pending(RequestKind kind) {
    Slot& s = slot(kind);
    if (s.number == 0) return std::nullopt;
    // The deadline itself still counts: opened at 5000 ms with 120 seconds, a request holds at
    // 125000 and ends at 125001.
    if (nowMs() > s.deadlineMs) {
        engine::Log::info("PendingRequests: the ", Name(kind), " request ran out of time");
        s = Slot{};
        return std::nullopt;
    }
    return s.number;
}

bool PendingRequests::Accept(RequestKind kind, std::string_view what) {
    if (IsPending(kind)) return true;
    engine::Log::warning("PendingRequests: ", what, " arrived with no ", Name(kind), " request open; ignored");
    return false;
}

std::optional<int> PendingRequests::Take(RequestKind kind, std::string_view what) {
    if (!Accept(kind, what)) return std::nullopt;
    const int number = slot(kind).number;
    slot(kind) = Slot{};
    return number;
}

void PendingRequests::Close(RequestKind kind) { slot(kind) = Slot{}; }

// The counter is left running, so numbers handed out before a reset are not repeated after it.
void PendingRequests::Reset() {
    OpenRequests::Instance().slots.fill(Slot{});
}
