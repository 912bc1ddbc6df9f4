#pragma once
// The purchase front's messages, read strictly and without side effects: a
// message that does not hold together is no purchase (nothing is returned).
//   completion: productId "#" token ["#" marks], marks comma-joined from
//               "test" and "owned"
//   failure:    productId ["#" reason]; the reason "UserCancelled" is a cancel
//   prices:     productId "#" price, entries joined by "|" (broken entries skipped)
// Product ids are letters, digits, "_", "." and "-"; tokens printable ASCII
// without "#"; texts have no control characters. Nothing here needs the engine.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class PurchaseMessages {
public:
    static constexpr std::string_view kCancelReason = "UserCancelled";

    struct Completion {
        std::string productId;
        std::string token;
        bool test = false;
        bool owned = false;
    };
    struct Failure {
        std::string productId;
        std::string reason;
        bool cancelled = false;
    };

    static bool IsProductId(std::string_view id);
    static std::optional<Completion> ParseCompletion(std::string_view text);
    static std::optional<Failure> ParseFailure(std::string_view text);
    static std::map<std::string, std::string, std::less<>> ParsePrices(std::string_view text);
};
