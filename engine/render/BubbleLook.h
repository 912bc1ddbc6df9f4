#pragma once
// What a procedurally drawn bubble looks like: a colour and a kind. The board
// shows every bubble this way, so no bubble art has to ship with the game.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class BubbleColor { None = 0, Red = 1, Yellow = 2, Blue = 3, Green = 4, Purple = 5 };

enum class BubbleKind {
    Plain,
    Stone,
    Ice,
    Air,
    Spike,
    HangPoint,
    Elf,
    Bomb,
    Fire,
    Lightning,
    Wood,
    Frost,
    Laser,
    Rainbow,
};

inline constexpr int kBubbleColorCount = 6;
inline constexpr int kBubbleKindCount = 14;

struct BubbleLook {
    BubbleColor color = BubbleColor::Red;
    BubbleKind kind = BubbleKind::Plain;
    constexpr bool operator==(const BubbleLook&) const = default;
};

const char* bubbleColorName(BubbleColor color);
const char* bubbleKindName(BubbleKind kind);
// By name ("red", "stone") or, for colours, by number ("1" to "5").
std::optional<BubbleColor> parseBubbleColor(std::string_view text);
std::optional<BubbleKind> parseBubbleKind(std::string_view text);

}  // namespace engine
