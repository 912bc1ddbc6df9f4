/*
 * Turns bubble colours and kinds into words and back through two tables indexed by enum value, so
 * the order of each table must match its enum. Parsing ignores letter case and gives nullopt for a
 * word it doesn't find, while naming a value outside its table falls back to "none" or "plain".
 */
#include "engine/render/BubbleLook.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
constexpr std::array<const char*, kBubbleColorCount> kColorNames = {"none", "red", "yellow", "blue", "green", "purple"};
constexpr std::array<const char*, kBubbleKindCount> kKindNames = {
    "plain", "stone", "ice", "air", "spike", "hangpoint", "elf", "bomb", "fire", "lightning", "wood", "frost", "laser",
    "rainbow"};

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const char* bubbleColorName(BubbleColor color) {
    // A negative value becomes a huge size_t in this cast, so the single upper check below catches
    // it too.
    const auto i = static_cast<std::size_t>(color);
    return i < kColorNames.size() ? kColorNames[i] : "none";
}

const char* bubbleKindName(BubbleKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kKindNames.size() ? kKindNames[i] : "plain";
}

std::optional<BubbleColor> parseBubbleColor(std::string_view text) {
    // A lone digit is the enum value itself, so "3" gives Blue; "6" is left to the name search and
    // fails there.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '5') return static_cast<BubbleColor>(text[0] - '0');
    for (std::size_t i = 0; i < kColorNames.size(); ++i)
        if (sameWord(text, kColorNames[i])) return static_cast<BubbleColor>(i);
    return std::nullopt;
}

std::optional<BubbleKind> parseBubbleKind(std::string_view text) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
        if (sameWord(text, kKindNames[i])) return static_cast<BubbleKind>(i);
    return std::nullopt;
}

}  // namespace engine
