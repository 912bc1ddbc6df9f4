#pragma once
// The drawing backend seen by widgets and sprites. Everything is given in
// screen space: logical pixels of the portrait screen, origin at the lower
// left, y up. The SDL backend serves both the window and the headless surface.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"

namespace engine {

// Where text (or a grid's block of cells) sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 = left, 1 = centre, 2 = right.
inline int anchorColumn(TextAnchor a) { return static_cast<int>(a) % 3; }
// 0 = upper, 1 = middle, 2 = lower.
inline int anchorRow(TextAnchor a) { return static_cast<int>(a) / 3; }

struct TextRequest {
    std::string_view text;
    std::string_view font;  // the game's font resource name, e.g. "Rounded_Bold_SDF"
    int pixelSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float width = 0;   // the text's rectangle in local units; 0 width: no wrapping
    float height = 0;
    bool wrap = true;
    float lineSpacing = 1;
    int outlinePx = 0;
    bool bold = false;
    // Identifies the text and every style value above but the rectangle;
    // the backend keeps its rendered text under it.
    std::uint64_t key = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size the laid-out text takes (wrapped to the request's width when it wraps).
    virtual Vec2 measureText(const TextRequest& request) = 0;
};

// Copies of a text drawn beneath it (shadow and outline effects).
struct TextEffects {
    struct Pass {
        Vec2 offset;
        Color color;
    };
    static constexpr int kMaxPasses = 8;
    std::array<Pass, kMaxPasses> passes{};
    int passCount = 0;
    Color outlineColor{0, 0, 0, 1};  // colour of the distance-field outline (request.outlinePx)
    // A vertical gradient over the face (a mesh colour effect): when set, the
    // face goes from gradientTop at the text's top to gradientBottom at its
    // bottom, in place of the text's own colour.
    bool gradient = false;
    Color gradientTop{1, 1, 1, 1};
    Color gradientBottom{1, 1, 1, 1};

    void add(Vec2 offset, Color color) {
        if (passCount < kMaxPasses) passes[static_cast<std::size_t>(passCount++)] = {offset, color};
    }
};

struct FillSpec {
    enum class Method { None, Horizontal, Vertical, Radial360 };
    Method method = Method::None;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
};

struct RenderStats {
    int sprites = 0;
    int texts = 0;
    int placeholders = 0;  // distinct placeholder pictures made so far
    std::uint64_t framesRasterized = 0;  // frames (whole or in part) turned into pixels so far
    std::uint64_t pixelsRasterized = 0;  // output pixels those frames covered
};

// What a frame changed against the frame before it, in logical screen pixels
// (origin at the lower left, y up). Nothing changed: no drawing is needed.
struct FrameDamage {
    bool full = true;          // everything is drawn again (first frame, resize, expose)
    std::vector<Rect> rects;   // otherwise the changed rectangles, apart
    bool none() const { return !full && rects.empty(); }
};

class Renderer : public TextMeasurer {
public:
    ~Renderer() override = default;

    virtual Vec2 logicalSize() const = 0;
    virtual void beginFrame(Color background) = 0;
    // Clips what follows to a screen rectangle; null lifts the clip.
    virtual void setClip(const Rect* screenRect) = 0;
    // Draws the sprite over the local rectangle, mapped to the screen by toScreen.
    virtual void drawSprite(const Sprite& sprite, const Affine2& toScreen, const Rect& local, Color tint,
                            const FillSpec& fill = {}) = 0;
    // Draws text laid out in the request's rectangle, centred on the local origin.
    virtual void drawText(const TextRequest& request, const Affine2& toScreen, Color color,
                          const TextEffects& effects) = 0;
    virtual void fillRect(const Affine2& toScreen, const Rect& local, Color color) = 0;
    virtual void endFrame() = 0;

    virtual bool savePng(const std::filesystem::path& file) = 0;
    // The last frame's pixels, where the backend can read them back (off screen); empty otherwise.
    virtual PixelImage capture() { return {}; }
    // The sprite's own size in pixels, when it is known.
    virtual std::optional<Vec2> spriteSize(const Sprite& sprite) = 0;
    // Logical screen to output pixels (both y up): where a drawing's edges fall on real pixels.
    virtual Affine2 outputTransform() const { return {}; }
    // Drops every device resource (the window is going away); later calls draw nothing.
    virtual void release() {}
    // The next frame is drawn whole (a new scene, a lost picture).
    virtual void invalidate() {}
    // A new scene stands: the pictures and texts made for the last one go, and
    // what the new one shows is made again as it is first drawn.
    virtual void releaseSceneResources() {}
    // What the last finished frame changed; backends that do not track it say "everything".
    virtual const FrameDamage& lastDamage() const {
        static const FrameDamage everything;
        return everything;
    }

    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace engine
