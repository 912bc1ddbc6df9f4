#pragma once
// The SDL drawing backend: an SDL_Renderer on the window (letterboxed to the
// logical portrait size), or the software renderer on an off-screen RGB888
// surface when headless. Both run the same code.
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
    static std::shared_ptr<SdlRenderer> createOffscreen(const Resources& resources, int width, int height);
    // Takes ownership of the window's SDL renderer.
    static std::shared_ptr<SdlRenderer> createForWindow(const Resources& resources, SDL_Renderer* renderer, int width,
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
    Vec2 measureText(const TextRequest& request) override;
    void release() override;

    // Shows the frame in the window.
    void present();
    // The last frame's pixels (off screen only; rasterises a recorded frame first).
    PixelImage capture() override;
    // Off screen, draws the recorded last frame into the surface now.
    void rasterizeLastFrame();

private:
    SdlRenderer(const Resources& resources, SDL_Renderer* renderer, SDL_Surface* target, int width, int height);

    struct Placeholder {
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
    };
    struct FileTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool missing = false;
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
    };

    struct Command {
        enum class Kind { Begin, Clip, Sprite, Text };
        Kind kind = Kind::Begin;
        Sprite sprite;
        Affine2 m;
        Rect local;
        Color color;
        FillSpec fill;
        bool hasClip = false;
        std::string text, font;
        TextRequest request;
        TextEffects effects;
    };

    bool deferred() const { return target_ != nullptr; }
    Command& record(Command::Kind kind);
    void rasterBegin(Color background);
    void rasterClip(const Rect* screenRect);
    void rasterSprite(const Sprite& sprite, const Affine2& m, const Rect& local, Color tint, const FillSpec& fill);
    void rasterText(const TextRequest& request, const Affine2& m, Color color, const TextEffects& effects);
    void evictTexts();

    FileTexture& fileTexture(const std::string& path);
    SDL_Texture* placeholderTexture(FileTexture& file, const std::string& path, int w, int h);
    SDL_Texture* bubbleTexture(BubbleLook look, float screenSize);
    SDL_Texture* makeTexture(SDL_Surface* surface);
    void drawQuad(const Source& src, const Rect& local, const Affine2& m, Color tint, bool snap);
    // The quad tinted top to bottom (vertex colours).
    void drawGradientQuad(const Source& src, const Rect& local, const Affine2& m, Color top, Color bottom);
    void drawRadial(const Source& src, const Rect& local, const Affine2& m, Color tint, const FillSpec& fill);
    SDL_FPoint toSdl(Vec2 screen) const { return {screen.x, static_cast<float>(height_) - screen.y}; }
    void dropTextures();

    const Resources& resources_;
    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // the off-screen surface, or null on a window
    int width_, height_;
    bool alive_ = true;
    SdlFonts fonts_;
    SdlFonts::Layout layout_;
    std::unordered_map<std::string, FileTexture> files_;
    static constexpr int kBubbleSizes = 4;
    std::array<SDL_Texture*, kBubbleColorCount * kBubbleKindCount * kBubbleSizes> bubbles_{};
    std::unordered_map<std::uint64_t, TextTexture> texts_;
    std::unordered_map<std::uint64_t, Vec2> measured_;
    std::uint64_t frame_ = 0;
    std::vector<Command> commands_;
    std::size_t recording_ = 0;  // commands of the frame being drawn
    std::size_t recorded_ = 0;   // commands of the last finished frame
    bool rasterized_ = false;
};

}  // namespace engine
