/*
 * Converts sprites to and from the short text form used to name them.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite Sprite::parse(std::string_view text, bool* ok) {
    if (ok) *ok = true;
    if (text.empty()) return none();
    constexpr std::string_view kBubble = "bubble:";
    if (text.substr(0, kBubble.size()) != kBubble) return file(std::string(text));

    std::string_view rest = text.substr(kBubble.size());
    // In "bubble:3" there is no second colon, so the colour text is "3" and the kind falls back to
    // "plain".
    const auto colon = rest.find(':');
    const std::string_view colorText = rest.substr(0, colon);
    const std::string_view kindText = colon == std::string_view::npos ? std::string_view("plain") : rest.substr(colon + 1);
    const auto color = parseBubbleColor(colorText);
    const auto kind = parseBubbleKind(kindText);
    if ((!color || !kind) && ok) *ok = false;
    return ofBubble(color.value_or(BubbleColor::Red), kind.value_or(BubbleKind::Plain));
}

std::string Sprite::describe() const {
    switch (source) {
        case Source::None: return "";
        case Source::Bubble: return std::string("bubble:") + bubbleColorName(bubble.color) + ":" + bubbleKindName(bubble.kind);
        case Source::File: break;
    }
    // The cut rectangle is not part of the text, so parsing it again gives the whole picture.
    return path;
}

}  // namespace engine
