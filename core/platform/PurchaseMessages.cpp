/*
 * Parses the store's text messages into structs, checking every field against a length limit and a
 * permitted set of characters. Completions and failures are all or nothing, so one bad field
 * rejects the message, while a price list merely skips its bad entries. The parsers log nothing
 * and report failure through an empty result, leaving the caller to decide.
 */
#include "core/platform/PurchaseMessages.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/TextSplit.h"

namespace {

constexpr std::size_t kMaxProductId = 100;
constexpr std::size_t kMaxToken = 4096;
constexpr std::size_t kMaxPrice = 64;

// Tokens are printable ASCII; anything else is not a store's.
bool isToken(std::string_view token) {
    if (token.empty() || token.size() > kMaxToken) return false;
    // The bounds exclude space and DEL as well as control characters; taking unsigned char keeps
    // bytes from 0x80 up from turning negative and passing a comparison wrongly.
    return std::all_of(token.begin(), token.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

bool isPrice(std::string_view price) {
    if (price.empty() || price.size() > kMaxPrice) return false;
    // Looser than a token: spaces and bytes from 0x80 up pass, so a UTF-8 currency sign is
    // accepted. The limit of 64 counts bytes, not characters.
    return std::none_of(price.begin(), price.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

bool PurchaseMessages::IsProductId(std::string_view id) {
    if (id.empty() || id.size() > kMaxProductId) return false;
    return std::all_of(id.begin(), id.end(), [](unsigned char c) {
        // std::isalnum needs a value in unsigned char range, hence the parameter type.
        return std::isalnum(c) || c == '_' || c == '.' || c == '-';
    });
}

std::optional<PurchaseMessages::Completion> PurchaseMessages::ParseCompletion(std::string_view text) {
    const std::vector<std::string_view> fields = SplitText(text, '#');
    // "gems#abc#test" has three fields and sets test; "gems" alone has no token and is rejected.
    if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
    if (!IsProductId(fields[0]) || !isToken(fields[1])) return std::nullopt;
    Completion c;
    c.productId = std::string(fields[0]);
    c.token = std::string(fields[1]);
    if (fields.size() == 3 && !fields[2].empty()) {
        for (std::string_view mark : SplitText(fields[2], ',')) {
            if (mark == "test") c.test = true;
            else if (mark == "owned") c.owned = true;
            else return std::nullopt;
        }
    }
    return c;
}

std::optional<PurchaseMessages::Failure> PurchaseMessages::ParseFailure(std::string_view text) {
    const std::size_t at = text.find('#');
    const std::string_view id = text.substr(0, at);
    if (!IsProductId(id)) return std::nullopt;
    Failure f;
    f.productId = std::string(id);
    if (at != std::string_view::npos) {
        const std::string_view reason = text.substr(at + 1);
        if (!reason.empty() && !isPrice(reason)) return std::nullopt;  // the same bounds as a short text
        f.reason = std::string(reason);
    }
    f.cancelled = f.reason == kCancelReason;
    return f;
}

std::map<std::string, std::string, std::less<>> PurchaseMessages::ParsePrices(std::string_view text) {
    std::map<std::string, std::string, std::less<>> prices;
    if (text.empty()) return prices;
    for (std::string_view entry : SplitText(text, '|')) {
        const std::size_t at = entry.find('#');
        if (at == std::string_view::npos) continue;
        const std::string_view id = entry.substr(0, at);
        const std::string_view price = entry.substr(at + 1);
        if (!IsProductId(id) || !isPrice(price)) continue;
        prices.emplace(std::string(id), std::string(price));
    }
    return prices;
}

