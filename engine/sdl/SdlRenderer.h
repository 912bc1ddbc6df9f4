#pragma once
// The SDL drawing backend. A frame is recorded as it is drawn and compared with
// the frame before it; only what changed is turned into pixels:
// - off screen (headless, screenshots of tests): an RGB888 surface through
//   SDL's software renderer, rasterised whole when a picture is asked for (or,
//   for tests and benchmarks, the changed rectangles at the end of each frame);
// - a window's own surface through the software renderer: the changed
//   rectangles are drawn and only they are shown;
// - a window's accelerated renderer: the whole frame, when anything changed.
// The portrait logical picture is letterboxed and scaled to the output's
// pixels; textures (texts, bubbles, placeholders) are made at that pixel size
// and made again when the output is resized.
#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlFonts.h"

namespace engine {

class Resources;

class SdlRenderer final : public Renderer {
public:
    // The logical picture of width × height drawn into a surface of outputWidth × outputHeight (0: the logical size).
    static std::shared_ptr<SdlRenderer> createOffscreen(const Resources& resources, int width, int height,
                                                        int outputWidth = 0, int outputHeight = 0);
    // Takes ownership of the window's accelerated renderer.
    static std::shared_ptr<SdlRenderer> createAccelerated(const Resources& resources, SDL_Window* window,
                                                          SDL_Renderer* renderer, int width, int height);
    // Draws into the window's own surface with the software renderer; null when SDL cannot.
    static std::shared_ptr<SdlRenderer> createForWindowSurface(const Resources& resources, SDL_Window* window, int width,
                                                               int height);
    ~SdlRenderer() override;

    Vec2 logicalSize() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    void beginFrame(Color background) override;
    void setClip(const Rect* screenRect) override;
    void drawSprite(const Sprite& sprite, const Affine2& toScreen, const Rect& local, Color tint,
                    const FillSpec& fill) override;
    void drawText(const TextRequest& request, const Affine2& toScreen, Color color, const TextEffects& effects) override;
    void fillRect(const Affine2& toScreen, const Rect& local, Color color) override;
    void endFrame() override;
    bool savePng(const std::filesystem::path& file) override;
    std::optional<Vec2> spriteSize(const Sprite& sprite) override;
    Affine2 outputTransform() const override { return toOutput_; }
    Vec2 measureText(const TextRequest& request) override;
    void release() override;
    const FrameDamage& lastDamage() const override { return damage_; }

    // Texture memory the pictures hold now (sprite files and placeholders, 4 bytes a pixel).
    std::uint64_t pictureBytes() const { return pictureBytes_; }

    // Shows in the window what the last frame drew; nothing when nothing changed.
    void present();
    // The output (window or surface) now has this many pixels: textures are
    // made again at the new scale and the next frame is drawn whole.
    void resizeOutput(int outputWidth, int outputHeight);
    // The next frame is drawn whole (the window's picture was lost).
    void invalidate() override { invalidated_ = true; }
    void releaseSceneResources() override;
    // Off screen: rasterise each frame's changed rectangles as it ends, instead
    // of the whole frame when a picture is asked for.
    void setPartialRedraw(bool on) {
        partial_ = on;
        invalidated_ = true;
    }
    // A point in output pixels (from the top left) as a logical screen point.
    Vec2 outputToScreen(Vec2 output) const;
    bool software() const { return mode_ != Mode::Accelerated; }
    // The last frame's pixels (off screen only; rasterises a recorded frame first).
    PixelImage capture() override;
    // Off screen, draws the recorded last frame into the surface now.
    void rasterizeLastFrame();

private:
    enum class Mode { Offscreen, WindowSurface, Accelerated };
    SdlRenderer(const Resources& resources, Mode mode, SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* target,
                int width, int height);

    struct Placeholder {
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
    };
    struct FileTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool missing = false;
        bool opaque = false;  // no pixel lets anything through: drawn without blending
        std::vector<Placeholder> placeholders;
    };
    struct TextTexture {
        SDL_Texture* face = nullptr;
        SDL_Texture* outline = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;
    };
    struct Source {
        SDL_Texture* texture = nullptr;
        SDL_FRect rect{};  // in the texture, rows from the top
        int texW = 0, texH = 0;
        bool opaque = false;
    };

    // A picture shown scaled, by its source and the size it is shown at.
    struct ScaledKey {
        std::uint64_t key = 0;  // 0: none
        int w = 0, h = 0;
    };
    struct ScaledTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };

    struct Command {
        enum class Kind { Clip, Sprite, Text };
        Kind kind = Kind::Sprite;
        Sprite sprite;
        Affine2 m;
        Rect local;
        Color color;
        FillSpec fill;
        bool hasClip = false;  // the clip in force (a Clip command: the one it sets)
        SDL_Rect clip{};       // in output pixels
        SDL_Rect box{};        // what it may touch, in output pixels; empty: nothing
        ScaledKey scaled;      // drawn from a copy made at its shown size
        ScaledKey scaledKey;   // the copy it would be drawn from, once seen two frames running
        bool same = false;     // known to be the last frame's step in its place, unchanged
        std::string text, font;
        // The request's text and font views are left empty: the strings above
        // move with the command when the list grows, so a view kept into them
        // would dangle. textRequest() points a copy of the request at them.
        TextRequest request;
        TextRequest textRequest() const {
            TextRequest r = request;
            r.text = text;
            r.font = font;
            return r;
        }
        TextEffects effects;
        bool sameAs(const Command& o) const;
    };

    // Off screen and drawn whole on request, a frame needs only to know whether
    // it changed; elsewhere each change's rectangle is worked out.
    bool tracksRectangles() const { return mode_ != Mode::Offscreen || partial_; }
    Command& record(Command::Kind kind);
    // The last frame's step in the place of the one just recorded, when it is
    // the same step and what was worked out for it still holds; else null.
    const Command* unchangedStep(const Command& c) const;
    void computeDamage();
    // The boxes of the steps in [now, nowEnd) and the last frame's [before, beforeEnd) that the
    // other list does not have, in order.
    void lineUp(std::size_t now, std::size_t nowEnd, std::size_t before, std::size_t beforeEnd,
                std::vector<SDL_Rect>& raw) const;
    // True when the command's pictures are copied pixel for pixel (no scaling, no turn).
    bool copiedExactly(const Command& c);
    void widenForScaledCopies(SDL_Rect& area);
    // Draws the recorded frame, all of it (area null) or what falls in the area.
    void rasterize(const SDL_Rect* area);
    // The texture and part of it a sprite shows under m (output pixels); false: nothing shows.
    bool resolveSprite(const Sprite& sprite, const Affine2& m, const Rect& local, const FillSpec& fill, Source& src,
                       Rect& part, bool& radial);
    void rasterSprite(const Command& c);
    ScaledKey scaledKeyOf(const Command& c);
    SDL_Texture* scaledTexture(const ScaledKey& key, const Source& src);
    void rasterText(const Command& c);
    TextTexture* textTexture(const TextRequest& request);
    // The text's quad: its matrix to output pixels and its rectangle in texture pixels.
    void placeText(const TextRequest& request, const TextTexture& t, const Affine2& m, Affine2& out, Rect& local) const;
    void evictTexts();
    void setOutput(int outputWidth, int outputHeight);
    SDL_Rect boxOf(const Affine2& outM, const Rect& local) const;
    SDL_Rect clipToOutput(const Rect& screenRect) const;

    FileTexture& fileTexture(const std::string& path);
    SDL_Texture* placeholderTexture(FileTexture& file, const std::string& path, int w, int h);
    SDL_Texture* bubbleTexture(BubbleLook look, float screenSize);
    SDL_Texture* makeTexture(SDL_Surface* surface);
    void drawQuad(const Source& src, const Rect& local, const Affine2& m, Color tint, bool snap);
    // The quad tinted top to bottom (vertex colours).
    void drawGradientQuad(const Source& src, const Rect& local, const Affine2& m, Color top, Color bottom);
    void drawRadial(const Source& src, const Rect& local, const Affine2& m, Color tint, const FillSpec& fill);
    SDL_FPoint toSdl(Vec2 output) const { return {output.x, static_cast<float>(outH_) - output.y}; }
    void dropTextures();
    // The file pictures, their placeholders, texts and scaled copies (not the bubbles).
    void dropSceneTextures();

    const Resources& resources_;
    Mode mode_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // the off-screen surface, or null on a window
    int width_, height_;   // the logical picture
    int outW_ = 0, outH_ = 0;
    float scale_ = 1;      // output pixels per logical pixel
    Affine2 toOutput_;     // logical screen to output pixels, both y up
    SDL_Rect picture_{};   // the picture in the output, rows from the top
    bool alive_ = true;
    bool partial_ = false;
    bool invalidated_ = true;
    bool rasterized_ = false;  // the target holds the last recorded frame
    SdlFonts fonts_;
    SdlFonts::Layout layout_;
    std::unordered_map<std::string, FileTexture> files_;
    static constexpr int kBubbleSizes = 4;
    std::array<SDL_Texture*, kBubbleColorCount * kBubbleKindCount * kBubbleSizes> bubbles_{};
    std::unordered_map<std::uint64_t, TextTexture> texts_;
    std::unordered_map<std::uint64_t, Vec2> measured_;
    static constexpr std::size_t kMaxScaled = 48;
    std::unordered_map<std::uint64_t, ScaledTexture> scaled_;
    std::vector<std::uint64_t> scaledSeen_, scaledSeenNow_;  // scaled pictures of the last frame and this one
    std::uint64_t frame_ = 0;
    // This frame's commands and the last one's, swapped as a frame begins.
    std::vector<Command> commands_, previous_;
    std::size_t recording_ = 0, previousCount_ = 0;
    std::uint64_t pictureBytes_ = 0;
    Color background_{0, 0, 0, 1}, previousBackground_{0, 0, 0, 1};
    bool hasClip_ = false;
    SDL_Rect clip_{};
    std::vector<SDL_Rect> damagePx_;  // the last frame's changed rectangles (output pixels)
    bool damageFull_ = true;
    FrameDamage damage_;
    bool presentPending_ = false;
};

}  // namespace engine
