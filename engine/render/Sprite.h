#pragma once
// A sprite: a picture by resource path, optionally cut by a rectangle measured
// from the texture's bottom-left corner (as the phone engine measures it), or
// a procedurally drawn bubble. A file that is missing draws as a placeholder.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Affine2.h"
#include "engine/render/BubbleLook.h"

namespace engine {

struct Sprite {
    enum class Source { None, File, Bubble };

    Source source = Source::None;
    std::string path;
    std::optional<Rect> rect;
    BubbleLook bubble;

    static Sprite none() { return {}; }
    static Sprite file(std::string path) {
        Sprite s;
        s.source = Source::File;
        s.path = std::move(path);
        return s;
    }
    static Sprite file(std::string path, Rect cut) {
        Sprite s = file(std::move(path));
        s.rect = cut;
        return s;
    }
    static Sprite ofBubble(BubbleLook look) {
        Sprite s;
        s.source = Source::Bubble;
        s.bubble = look;
        return s;
    }
    static Sprite ofBubble(BubbleColor color, BubbleKind kind = BubbleKind::Plain) { return ofBubble({color, kind}); }

    // "Img/icon" is a file; "bubble:red:stone" (or "bubble:3") a drawn bubble; "" none.
    // A bubble text that does not parse gives a plain red bubble and reports false through ok.
    static Sprite parse(std::string_view text, bool* ok = nullptr);

    bool empty() const { return source == Source::None; }
    std::string describe() const;
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
