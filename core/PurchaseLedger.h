#pragma once
// The purchase ledger: the one wallet operation through which every completed
// real-money purchase is fulfilled, whichever road brought it (the wallet's
// native message, the purchase front, a redeem answer).
//
// A purchase is known by its token (a redeem answer by a token of its own).
// Its life here:
//   Admit      -> New: the token is now in flight; the road waits (a frame on
//                 the native road, half a second on the front's) and then
//                 calls Fulfil. Fulfilled: acknowledge it again, nothing else.
//                 InFlight: another delivery of it is on its way; ignore it.
//   Fulfil     -> one grouped write: the token's mark and everything the
//                 fulfilment writes land together or not at all. Only once
//                 that write has committed is the token acknowledged to the
//                 store; a fulfilment that throws keeps nothing and leaves the
//                 purchase open (unacknowledged, so the store delivers it again).
//   Release    -> the road gave up before Fulfil; nothing kept, not acknowledged.
// The token itself is never stored or logged: its mark is kept under a digest.
//
// The ledger also keeps this run's purchase requests: the products asked for
// (a completion from the purchase front is taken only for one of those, or
// for one the store reports owned and unacknowledged), and each request's
// caller, told when its purchase fails or is cancelled.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"

class PurchaseLedger : public Singleton<PurchaseLedger> {
public:
    enum class Entry { New, Fulfilled, InFlight };
    enum class Ended { Failed, Cancelled };
    // Told when its purchase request failed or was cancelled.
    using EndedHandler = std::function<void(int request, Ended how)>;

    // ---- fulfilment
    Entry Admit(std::string_view token);
    void Release(std::string_view token);
    // Marks the token and runs `fulfilment` in one grouped write; true when it
    // committed (the token is then acknowledged). `what` names the purchase in
    // the log lines (product id or pay key, never the token).
    bool Fulfil(std::string_view token, std::string_view what, const std::function<void()>& fulfilment);
    static bool IsFulfilled(std::string_view token);
    std::size_t TokensInFlight() const { return inFlight_.size(); }
    bool IsInFlight(std::string_view token) const;

    // ---- this run's requests
    // Records a request for `productId`; returns its number (1, 2, ...).
    int NoteRequest(std::string_view productId, EndedHandler onEnded);
    bool WasRequested(std::string_view productId) const;
    const std::set<std::string, std::less<>>& ProductsRequested() const { return requested_; }
    // The store answered the oldest open request for `productId` with a failure
    // or a cancel: its caller is told. False when no request of it was open.
    bool EndRequest(std::string_view productId, Ended how);
    // A completion answered the oldest open request for `productId`.
    void CompleteRequest(std::string_view productId);
    std::size_t OpenRequests() const { return open_.size(); }

    // The preference key holding a token's mark.
    static std::string TokenKey(std::string_view token);

private:
    friend class Singleton<PurchaseLedger>;
    PurchaseLedger() = default;

    struct Request {
        int number;
        std::string productId;
        EndedHandler onEnded;
    };
    std::set<std::string, std::less<>> inFlight_;  // token digests
    std::set<std::string, std::less<>> requested_;
    std::vector<Request> open_;
    int nextRequest_ = 1;
};
