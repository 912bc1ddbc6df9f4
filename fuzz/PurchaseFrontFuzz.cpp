// libFuzzer target for the purchase front's messages: any bytes, as a
// completion, a failure or a price list, must be read without a crash, and
// whatever is read must hold together (fields without separators or control
// characters, and the same reading again from its own text form).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/StoreProducts.h"
#include "core/platform/PurchaseMessages.h"

namespace {

// No control characters and no field separator; an id not even a list's.
bool clean(std::string_view text, bool id) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f || c == '#' || (id && c == '|')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto c = PurchaseMessages::ParseCompletion(text)) {
        if (c->productId.empty() || c->token.empty() || !clean(c->productId, true) || !clean(c->token, false)) __builtin_trap();
        std::string marks;
        if (c->test) marks = "test";
        if (c->owned) marks += marks.empty() ? "owned" : ",owned";
        const auto again = PurchaseMessages::ParseCompletion(c->productId + "#" + c->token + (marks.empty() ? "" : "#" + marks));
        if (!again || again->productId != c->productId || again->token != c->token || again->test != c->test ||
            again->owned != c->owned)
            __builtin_trap();
        // The way back to a pay key takes any id and never throws.
        if (const auto key = StoreProducts::PayKeyOf(c->productId))
            if (StoreProducts::ProductIdOf(*key) != c->productId) __builtin_trap();
    }

    if (const auto f = PurchaseMessages::ParseFailure(text)) {
        if (f->productId.empty() || !clean(f->productId, true)) __builtin_trap();
        if (f->cancelled != (f->reason == PurchaseMessages::kCancelReason)) __builtin_trap();
    }

    for (const auto& [id, price] : PurchaseMessages::ParsePrices(text)) {
        if (id.empty() || price.empty() || !clean(id, true)) __builtin_trap();
        for (unsigned char ch : price)
            if (ch < 0x20 || ch == 0x7f || ch == '|') __builtin_trap();
    }
    return 0;
}
