/*
 * Keeps each purchase token from being granted twice and tracks the purchase requests that are
 * still open. Admit marks a token as in flight, and then either Release gives it back or Fulfil
 * grants the purchase and stores a lasting mark. Requests are a separate record, kept by product
 * id, and end by completion, cancellation or failure.
 */
#include "core/PurchaseLedger.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "core/Keys.h"
#include "core/TestScript.h"
#include "core/platform/PurchaseFront.h"
#include "engine/Engine.h"
#include "engine/Log.h"

// FNV-1a over the token, 64 bits: the mark needs no secrecy beyond not
// keeping the token itself, and must stay the same from build to build.
std::string PurchaseLedger::TokenKey(std::string_view token) {
    std::uint64_t h = 14695981039346656037ull;
    // Bytes are taken as unsigned, so characters above 127 hash alike whether char is signed or
    // not. The 64-bit product is meant to wrap.
    for (unsigned char c : token) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits, padded with zeros, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return Keys::Plain(std::string("DB_PayToken_") + hex);
}

bool PurchaseLedger::IsFulfilled(std::string_view token) {
    return TestScript::Instance().GetInt(TokenKey(token), 0) == 1;
}

bool PurchaseLedger::IsInFlight(std::string_view token) const { return inFlight_.count(TokenKey(token)) > 0; }

PurchaseLedger::Entry PurchaseLedger::Admit(std::string_view token) {
    // The stored mark is asked first, so a token already granted is never put in flight again.
    if (IsFulfilled(token)) return Entry::Fulfilled;
    // The insertion tests and marks in one step; it fails when the token is already in the set.
    if (!inFlight_.insert(TokenKey(token)).second) return Entry::InFlight;
    return Entry::New;
}

void PurchaseLedger::Release(std::string_view token) { inFlight_.erase(TokenKey(token)); }

bool PurchaseLedger::Fulfil(std::string_view token, std::string_view what, const std::function<void()>& fulfilment) {
    const std::string key = TokenKey(token);
    // Taken out before the outcome is known, so after a failure a new delivery can be admitted.
    inFlight_.erase(key);
    if (IsFulfilled(token)) {
        engine::Log::warning("PurchaseLedger: ", what, " was fulfilled already; acknowledged again");
        PurchaseFront::Acknowledge(token);
        return false;
    }
    std::string failure;
    // The mark and the grant are written as one group, so one is not kept without the other.
    const bool done = engine::Engine::get().prefs().group([&] {
        TestScript::Instance().SetInt(key, 1);
        try {
            fulfilment();
        } catch (const std::exception& e) {
            failure = e.what();
            // Thrown on so that the group fails; the text is saved first for the log entry below.
            throw;
        }
    });
    if (!done) {
        engine::Log::error("PurchaseLedger: fulfilling ", what, " failed", failure.empty() ? "" : ": ", failure,
                           "; nothing was kept and the purchase stays open");
        return false;
    }
    engine::Log::info("PurchaseLedger: ", what, " fulfilled");
    // Acknowledged only after the group succeeded. If the game stops in between, the next delivery
    // finds the mark and acknowledges then.
    PurchaseFront::Acknowledge(token);
    return true;
}

int PurchaseLedger::NoteRequest(std::string_view productId, EndedHandler onEnded) {
    const int number = nextRequest_++;
    requested_.emplace(productId);
    open_.push_back({number, std::string(productId), std::move(onEnded)});
    return number;
}

bool PurchaseLedger::WasRequested(std::string_view productId) const { return requested_.count(productId) > 0; }

bool PurchaseLedger::EndRequest(std::string_view productId, Ended how) {
    // Finds the oldest open request: with 4 and 7 open for one product, 4 ends first.
    const auto it =
        std::find_if(open_.begin(), open_.end(), [&](const Request& r) { return r.productId == productId; });
    if (it == open_.end()) return false;
    // Moved out and erased before the handler runs, so the handler may note a new request without
    // disturbing this one.
    Request request = std::move(*it);
    open_.erase(it);
    engine::Log::info("PurchaseLedger: request ", request.number, " for ", request.productId,
                      how == Ended::Cancelled ? " was cancelled" : " failed");
    if (request.onEnded) request.onEnded(request.number, how);
    return true;
}

// Drops the oldest open request without calling its handler. WasRequested still answers true for
// the product.
void PurchaseLedger::CompleteRequest(std::string_view productId) {
    const auto it =
        std::find_if(open_.begin(), open_.end(), [&](const Request& r) { return r.productId == productId; });
    if (it != open_.end()) open_.erase(it);
}
