/*
 * Draws frames from a recorded list of commands and redraws only where a frame differs from the
 * one before. The draw calls between beginFrame and endFrame append commands with the output box
 * each covers; endFrame compares the list with the previous one, and rasterize replays it inside
 * the changed rectangles or over everything. Sprites pass through resolveSprite to a quad or a
 * radial fan, texts through cached textures laid out at output size. Textures belong to renderer_,
 * so a resize drops them and sets invalidated_, which forces a whole redraw. Screen coordinates
 * have y up, SDL's have y down.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/BubblePainter.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

const std::vector<std::string> kImageExtensions = {".png", ".jpg", ".jpeg", ".bmp"};
// Kept in ascending order: bubbleTexture stops at the first size not smaller than the bubble on
// screen. A bubble 70 pixels wide uses 128; one wider than 256 stretches the 256 picture. The
// position in this table is also part of the slot number in bubbles_, so it has to stay below
// kBubbleSizes.
constexpr std::array<int, 4> kBubblePixels = {32, 64, 128, 256};
constexpr std::size_t kMaxPlaceholdersPerFile = 8;

// Clamped before scaling, so a colour above 1 stays at 255 instead of wrapping round in eight
// bits. 0.5 gives 127.5 and rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Four bytes a pixel, widened to 64 bits before multiplying so that large pictures do not overflow
// an int. A 2048 × 2048 picture counts 16 MiB.
std::uint64_t bytesOf(int w, int h) { return static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4; }

// A placeholder is made at the size it is shown at (a few sizes a file: a
// scale animation then stretches the nearest).
int placeholderPixels(float v) { return std::clamp(static_cast<int>(std::lround(v)), 1, 2048); }

// The key under which a text's texture and its measured size are kept. Only the request's own key
// and the wrap width go in, so anything else that changes the look of the text has to be part of
// r.key. Widths are rounded: 200.2 and 200.4 share an entry, 200.6 does not.
std::uint64_t textKey(const TextRequest& r) {
    std::uint64_t k = r.key ^ 0x9E3779B97F4A7C15ULL;
    // Unwrapped text takes -1 whatever its width, so a box that merely grows does not lay it out
    // again.
    const int width = r.wrap ? static_cast<int>(std::lround(r.width)) : -1;
    // The cast through 32 bits turns -1 into 0xFFFFFFFF rather than 64 set bits. The shifts of k
    // make the result depend on both values together, not on a plain exclusive or.
    k ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) + 0x9E3779B97F4A7C15ULL + (k << 6) + (k >> 2);
    return k;
}

// True when every pixel of the picture is fully opaque.
bool isOpaque(SDL_Surface* s) {
    // Without an alpha channel, a palette or a colour key, nothing shows through.
    if (!s->format->Amask && !s->format->palette && !SDL_HasColorKey(s)) return true;
    // One known format lets a single loop read alpha from the top byte, whatever the file held.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // Answering false when unsure costs only speed, as the picture is then blended. A wrong true
    // would have drawQuad copy see-through pixels as solid ones.
    if (!argb) return false;
    bool opaque = true;
    SDL_LockSurface(argb);
    // The break inside leaves only the row; the test of opaque here ends the whole scan at the
    // first pixel that is not solid.
    for (int y = 0; y < argb->h && opaque; ++y) {
        // Rows are stepped by the pitch, in bytes, because a surface may pad its rows beyond the
        // width times four.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

bool emptyRect(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// A miss becomes the all-zero rectangle, which emptyRect recognises, so callers can store the
// result as a box without testing for overlap first.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

// An empty rectangle adds nothing, not even its position. This is what lets an all-zero rectangle
// start a running union, as the tiles in reduceDamageRects do, without pulling the result towards
// the origin.
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (emptyRect(a)) return b;
    if (emptyRect(b)) return a;
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Widened before multiplying, and 0 for a rectangle with a zero or negative side, so two negative
// sides cannot pass for a positive area.
long long area(const SDL_Rect& r) { return emptyRect(r) ? 0 : static_cast<long long>(r.w) * r.h; }

// Pixels of slack around what a command covers: filtering and rounding may
// touch a pixel beyond the exact edge.
constexpr int kDamageMargin = 2;
// At most this many rectangles are drawn apart; beyond this share of the picture, the whole picture is drawn.
constexpr std::size_t kMaxDamageRects = 12;
constexpr double kFullDamageShare = 0.6;

// Many small changes apart (sparkles, a cloud of particles) are drawn as a few
// rectangles, not as the whole picture: the two whose union adds the least
// become one until few enough are left. Past kManyDamageRects that search would
// cost more than it saves: the changes are first gathered by the tile of an 8 × 8
// grid over the picture their centre lies in.
constexpr std::size_t kManyDamageRects = 48;
// A picture shown over more than this many times the output's pixels is cut to what reaches the output.
constexpr float kCropShare = 2.0f;

// Rectangles are only ever joined here, so what is left still covers every pixel the input
// covered. With 12 or fewer the list is untouched, 13 to 48 go straight to the pairwise joining,
// and more are first cut to at most 64, one a tile.
void reduceDamageRects(std::vector<SDL_Rect>& rects, const SDL_Rect& picture) {
    if (rects.size() <= kMaxDamageRects) return;
    if (rects.size() > kManyDamageRects) {
        constexpr int kTiles = 8;
        std::array<SDL_Rect, kTiles * kTiles> tiles{};
        for (const SDL_Rect& r : rects) {
            // For a picture 800 wide at x 0, a rectangle at 390 and 20 wide has its centre at 400,
            // so 400 * 8 / 800 puts it in column 4. The clamp keeps a centre on the far edge in
            // the last column, and the 1 guards the division for a picture without width.
            const int cx = std::clamp((r.x + r.w / 2 - picture.x) * kTiles / std::max(1, picture.w), 0, kTiles - 1);
            const int cy = std::clamp((r.y + r.h / 2 - picture.y) * kTiles / std::max(1, picture.h), 0, kTiles - 1);
            SDL_Rect& t = tiles[static_cast<std::size_t>(cy * kTiles + cx)];
            // The union takes in whole rectangles, not just their part in the tile, so a tile's
            // result may reach over its neighbours.
            t = unite(t, r);
        }
        rects.clear();
        for (const SDL_Rect& t : tiles)
            if (!emptyRect(t)) rects.push_back(t);
    }
    while (rects.size() > kMaxDamageRects) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // The pixels the union would add beyond the two themselves. Two 10 × 10 squares at
                // x 0 and x 20 unite to 30 × 10, which is 300 - 100 - 100 = 100 extra pixels.
                const long long waste = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        // bj is larger than bi, since j starts at i + 1, so erasing it afterwards does not move
        // the entry just enlarged.
        rects[bi] = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

// Only what would be drawn is compared: gradient colours count when the gradient is on, and passes
// up to passCount. Leftovers in the unused part of a reused command therefore cannot cause a
// redraw.
bool sameEffects(const TextEffects& a, const TextEffects& b) {
    if (a.passCount != b.passCount || !(a.outlineColor == b.outlineColor) || a.gradient != b.gradient) return false;
    if (a.gradient && (!(a.gradientTop == b.gradientTop) || !(a.gradientBottom == b.gradientBottom))) return false;
    for (int i = 0; i < a.passCount; ++i) {
        const auto& p = a.passes[static_cast<std::size_t>(i)];
        const auto& q = b.passes[static_cast<std::size_t>(i)];
        if (!(p.offset == q.offset) || !(p.color == q.color)) return false;
    }
    return true;
}

// Exact on purpose of the comparison: with a tolerance, something creeping by tiny steps could be
// taken as unchanged frame after frame and stay where it was first drawn. A NaN equals nothing and
// so counts as a change.
bool sameMatrix(const Affine2& a, const Affine2& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

}  // namespace

// Returns the picture as ARGB pixels, top row first and without padding between rows, or nothing
// when the file cannot be read or converted. Needs no renderer.
std::optional<PixelImage> readImageFile(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return std::nullopt;
    PixelImage img{argb->w, argb->h, std::vector<std::uint32_t>(static_cast<std::size_t>(argb->w * argb->h))};
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        // Copied row by row because the surface's pitch may be wider than its pixels, while the
        // result is packed.
        std::copy(row, row + argb->w, img.pixels.begin() + static_cast<std::ptrdiff_t>(y * argb->w));
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return img;
}

std::shared_ptr<Renderer> createOffscreenRenderer(const Resources& resources, int width, int height) {
    return SdlRenderer::createOffscreen(resources, width, height);
}

// An output size of zero or less means the logical size. The constructor only stores its
// arguments; resizeOutput then makes the surface and its renderer. If that fails the result is
// null, and the destructor frees whatever had been made.
std::shared_ptr<SdlRenderer> SdlRenderer::createOffscreen(const Resources& resources, int width, int height,
                                                          int outputWidth, int outputHeight) {
    // setOutput divides by the logical size, so neither side may be zero.
    width = std::max(1, width);
    height = std::max(1, height);
    auto r = std::shared_ptr<SdlRenderer>(
        new SdlRenderer(resources, Mode::Offscreen, nullptr, nullptr, nullptr, width, height));
    r->resizeOutput(outputWidth > 0 ? outputWidth : width, outputHeight > 0 ? outputHeight : height);
    if (!r->renderer_) return nullptr;
    return r;
}

// Takes over the caller's SDL_Renderer: release destroys it, so the caller must not. The window is
// only borrowed. If the output size cannot be read, w and h stay 0 and resizeOutput raises them to
// 1.
std::shared_ptr<SdlRenderer> SdlRenderer::createAccelerated(const Resources& resources, SDL_Window* window,
                                                            SDL_Renderer* renderer, int width, int height) {
    auto r = std::shared_ptr<SdlRenderer>(
        new SdlRenderer(resources, Mode::Accelerated, window, renderer, nullptr, width, height));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    r->resizeOutput(w, h);
    return r;
}

// The size asked of the window is only a first value; resizeOutput replaces it with the size of
// the surface it really gets. Null when no renderer could be made on that surface.
std::shared_ptr<SdlRenderer> SdlRenderer::createForWindowSurface(const Resources& resources, SDL_Window* window,
                                                                 int width, int height) {
    auto r = std::shared_ptr<SdlRenderer>(
        new SdlRenderer(resources, Mode::WindowSurface, window, nullptr, nullptr, width, height));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    r->resizeOutput(w, h);
    if (!r->renderer_) return nullptr;
    return r;
}

// Leaves the scale and output unset: nothing can be drawn until a factory has called resizeOutput.
// The factories pass a null target, which only the off-screen mode fills in later.
SdlRenderer::SdlRenderer(const Resources& resources, Mode mode, SDL_Window* window, SDL_Renderer* renderer,
                         SDL_Surface* target, int width, int height)
    : resources_(resources),
      mode_(mode),
      window_(window),
      renderer_(renderer),
      target_(target),
      width_(width),
      height_(height),
      fonts_(resources) {}

SdlRenderer::~SdlRenderer() { release(); }

// Lets go of pictures, placeholders, texts and scaled copies but keeps the bubbles. Has to run
// while renderer_ still exists. The scaled copies must go together with their source pictures:
// their keys hash the source texture's address, and a new texture at the same address would find
// an old copy.
void SdlRenderer::dropSceneTextures() {
    for (auto& [path, f] : files_) {
        if (f.texture) SDL_DestroyTexture(f.texture);
        for (auto& p : f.placeholders) SDL_DestroyTexture(p.texture);
    }
    files_.clear();
    pictureBytes_ = 0;
    for (auto& [key, t] : texts_) {
        if (t.face) SDL_DestroyTexture(t.face);
        if (t.outline) SDL_DestroyTexture(t.outline);
    }
    texts_.clear();
    for (auto& [key, t] : scaled_) SDL_DestroyTexture(t.texture);
    scaled_.clear();
    scaledBytes_ = 0;
    scaledSeen_.clear();
    scaledSeenNow_.clear();
}

// The bubble slots are set to null as well, since bubbleTexture takes any other value as a picture
// already made.
void SdlRenderer::dropTextures() {
    dropSceneTextures();
    for (auto*& t : bubbles_)
        if (t) SDL_DestroyTexture(t), t = nullptr;
}

// Frees what belongs to one screen, for use when the game moves to another. Bubbles stay, as they
// are painted by look and not loaded for a screen, and are left out of the figure logged.
void SdlRenderer::releaseSceneResources() {
    if (!alive_) return;
    // A screen's pictures are most of the game's memory; kept from screen to
    // screen they add up level after level. The few a new screen shares with
    // the old one are read again, once, as it is first drawn.
    long long bytes = 0;
    // Four bytes a pixel for each texture that exists; a null one, such as a text without an
    // outline, adds nothing. A 1024 × 1024 texture counts 4 MB.
    auto size = [&bytes](SDL_Texture* t) {
        int w = 0, h = 0;
        if (t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0) bytes += 4LL * w * h;
    };
    std::size_t pictures = 0;
    for (auto& [path, f] : files_) {
        if (f.texture) ++pictures, size(f.texture);
        for (auto& p : f.placeholders) size(p.texture);
    }
    for (auto& [key, t] : texts_) size(t.face), size(t.outline);
    for (auto& [key, t] : scaled_) size(t.texture);
    // Read before the drop, which empties both maps.
    const std::size_t texts = texts_.size(), scaled = scaled_.size();
    dropSceneTextures();
    // The recorded commands still carry scaled keys made from the destroyed textures. Marking the
    // frame invalid keeps unchangedStep from handing them on and has the next frame drawn whole.
    invalidated_ = true;
    Log::info("Render: the last screen's ", pictures, " pictures, ", texts, " texts and ", scaled,
              " scaled copies let go (", bytes / (1024 * 1024), " MB)");
}

// Runs once, guarded by alive_, so calling it before the destructor is fine. The order matters:
// textures go before their renderer, and the renderer before the surface it draws into. Afterwards
// the frame and drawing calls return early on alive_.
void SdlRenderer::release() {
    if (!alive_) return;
    dropTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    renderer_ = nullptr;
    target_ = nullptr;
    alive_ = false;
}

// Also the second half of construction. If the surface or renderer cannot be made, the error is
// logged and renderer_ stays null, yet setOutput still runs, so the scale is valid and later calls
// have something to divide by.
void SdlRenderer::resizeOutput(int outputWidth, int outputHeight) {
    if (!alive_) return;
    outputWidth = std::max(1, outputWidth);
    outputHeight = std::max(1, outputHeight);
    // Textures belong to their renderer and are made at the output's scale: all go.
    dropTextures();
    switch (mode_) {
        case Mode::Offscreen: {
            // The software renderer points into target_, so it is destroyed first.
            if (renderer_) SDL_DestroyRenderer(renderer_);
            if (target_) SDL_FreeSurface(target_);
            renderer_ = nullptr;
            // This format has no alpha channel: its top byte is unused, which is why capture sets
            // it.
            target_ = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGB888);
            if (!target_) {
                Log::error("Render: cannot make the off-screen surface (", SDL_GetError(), ")");
                break;
            }
            renderer_ = SDL_CreateSoftwareRenderer(target_);
            if (!renderer_) Log::error("Render: cannot draw off-screen (", SDL_GetError(), ")");
            break;
        }
        case Mode::WindowSurface: {
            // The window's surface is made anew at its new size; the old one and its renderer are gone.
            if (renderer_) SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            // The window owns this surface. It is not kept in target_, so release does not free
            // it.
            SDL_Surface* surface = SDL_GetWindowSurface(window_);
            if (!surface) {
                Log::error("Render: cannot draw into the window (", SDL_GetError(), ")");
                break;
            }
            // The pixels go into this surface, so its own size replaces the one passed in.
            outputWidth = surface->w;
            outputHeight = surface->h;
            renderer_ = SDL_CreateSoftwareRenderer(surface);
            if (!renderer_) Log::error("Render: cannot draw into the window (", SDL_GetError(), ")");
            break;
        }
        case Mode::Accelerated: break;
    }
    // Blending is the resting state the drawing code counts on: what switches it off for a clear
    // or a solid fill switches it on again. A new renderer starts without it.
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    setOutput(outputWidth, outputHeight);
}

void SdlRenderer::setOutput(int outputWidth, int outputHeight) {
    outW_ = outputWidth;
    outH_ = outputHeight;
    // The largest picture of the logical shape that fits, centred; bars beside it.
    scale_ = std::min(static_cast<float>(outW_) / static_cast<float>(width_),
                      static_cast<float>(outH_) / static_cast<float>(height_));
    // A logical 640 × 960 on a 1280 × 1080 output gets the scale min(2, 1.125) = 1.125 and a
    // picture of 720 × 1080 at x 280, with bars of 280 on either side. The min keeps rounding from
    // going a pixel past the output.
    const int pw = std::min(outW_, static_cast<int>(std::lround(static_cast<float>(width_) * scale_)));
    const int ph = std::min(outH_, static_cast<int>(std::lround(static_cast<float>(height_) * scale_)));
    picture_ = {(outW_ - pw) / 2, (outH_ - ph) / 2, pw, ph};
    // toOutput_ keeps y up, so its offset is the height of the bar below the picture, not
    // picture_.y. With an odd pixel to spare the two differ: a picture 100 high in an output of
    // 101 has y 0 and a bottom bar of 1.
    toOutput_ = {scale_, 0, 0, scale_, static_cast<float>(picture_.x),
                 static_cast<float>(outH_ - picture_.y - picture_.h)};
    invalidated_ = true;
    rasterized_ = false;
}

// The inverse of toOutput_ with the y flip undone first, for a point counted from the output's top
// left. With a 640 × 960 screen in a 1280 × 1080 output, (640, 540) gives (360 / 1.125, 540 /
// 1.125) = (320, 480), the middle of the screen.
Vec2 SdlRenderer::outputToScreen(Vec2 output) const {
    return {(output.x - toOutput_.tx) / scale_, (static_cast<float>(outH_) - output.y - toOutput_.ty) / scale_};
}

// The output pixels a local rectangle may touch once transformed, with y turned down, a margin
// added and the result cut to the picture. For an output 600 high and no transform, {10, 20, 30,
// 40} covers x 10 to 40 and rows 540 to 580, and the margin of 2 makes it {8, 538, 34, 44}.
SDL_Rect SdlRenderer::boxOf(const Affine2& outM, const Rect& local) const {
    const Vec2 corners[4] = {outM.apply({local.x, local.y}), outM.apply({local.x + local.w, local.y}),
                             outM.apply({local.x + local.w, local.y + local.h}), outM.apply({local.x, local.y + local.h})};
    // All four corners are needed: under a rotation any of them can be the outermost.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Huge or broken transforms give the whole picture rather than an overflow.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return picture_;
    const float limit = 1e6f;
    x0 = std::clamp(x0, -limit, limit), x1 = std::clamp(x1, -limit, limit);
    y0 = std::clamp(y0, -limit, limit), y1 = std::clamp(y1, -limit, limit);
    const int left = static_cast<int>(std::floor(x0)) - kDamageMargin;
    const int right = static_cast<int>(std::ceil(x1)) + kDamageMargin;
    const int top = static_cast<int>(std::floor(static_cast<float>(outH_) - y1)) - kDamageMargin;
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(outH_) - y0)) + kDamageMargin;
    return intersect({left, top, right - left, bottom - top}, picture_);
}

// Rounds outwards to whole pixels, so a clip edge between two pixels keeps both. Two corners are
// enough because toOutput_ only scales and moves. A negative size gives an empty clip, under which
// nothing is drawn. No damage margin is added, since this limits drawing and does not predict it.
SDL_Rect SdlRenderer::clipToOutput(const Rect& screenRect) const {
    const Vec2 p0 = toOutput_.apply({screenRect.x, screenRect.y});
    const Vec2 p1 = toOutput_.apply({screenRect.x + screenRect.w, screenRect.y + screenRect.h});
    const int x0 = static_cast<int>(std::floor(p0.x));
    const int x1 = static_cast<int>(std::ceil(p1.x));
    const int top = static_cast<int>(std::floor(static_cast<float>(outH_) - p1.y));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(outH_) - p0.y));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

// ------------------------------------------------------------------ textures

SDL_Texture* SdlRenderer::makeTexture(SDL_Surface* surface) {
    // A null surface gives null, so callers can pass on a failed step. The pixels are copied into
    // the texture: the surface stays the caller's to free, and the memory behind it may go
    // afterwards.
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t) {
        Log::error("Render: cannot make a texture (", SDL_GetError(), ")");
        return nullptr;
    }
    // Set outright, because SDL otherwise takes the mode from the surface, and one without alpha
    // would come out unblended and could not be faded.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Loads a picture on first use and remembers the outcome either way, so a missing or unreadable
// file is looked for once and not every frame. The entry lasts until the scene's textures are
// dropped. With missing set, texture is null and placeholders take its place.
SdlRenderer::FileTexture& SdlRenderer::fileTexture(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    FileTexture f;
    std::optional<std::filesystem::path> file;
    // A refused path leaves file empty and goes on as a missing picture.
    if (Resources::isSafe(path)) file = resources_.resolve(path, kImageExtensions);
    else Log::error("Render: refused the sprite path \"", path, "\"");
    if (file) {
        if (SDL_Surface* s = IMG_Load(file->string().c_str())) {
            f.texture = makeTexture(s);
            f.w = s->w;
            f.h = s->h;
            // Read from the surface while it is still there; the pixels of a texture are not
            // easily read back.
            f.opaque = isOpaque(s);
            if (f.texture) pictureBytes_ += bytesOf(f.w, f.h);
            SDL_FreeSurface(s);
        } else {
            Log::error("Render: cannot read the sprite \"", path, "\" (", IMG_GetError(), ")");
        }
    }
    if (!f.texture) {
        // Every screen stays complete without shipped art: a placeholder stands in.
        f.missing = true;
        if (!file) Log::info("Render: no sprite \"", path, "\"; a placeholder stands in");
    }
    return files_.emplace(path, std::move(f)).first->second;
}

SDL_Texture* SdlRenderer::placeholderTexture(FileTexture& file, const std::string& path, int w, int h) {
    for (const auto& p : file.placeholders)
        if (p.w == w && p.h == h) return p.texture;
    if (file.placeholders.size() >= kMaxPlaceholdersPerFile) {
        // Enough sizes made: the nearest one stretches.
        const Placeholder* best = &file.placeholders.front();
        // Nearness is the sum of both differences. Asked for 80 × 70 with 64 × 64 and 100 × 100 at
        // hand, the first is 16 + 6 = 22 away and the second 20 + 30 = 50, so the smaller one is
        // stretched.
        for (const auto& p : file.placeholders)
            if (std::abs(p.w - w) + std::abs(p.h - h) < std::abs(best->w - w) + std::abs(best->h - h)) best = &p;
        return best->texture;
    }
    PixelImage img = paintPlaceholder(path, w, h);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32, img.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // The first surface only points at img.pixels. The conversion gives one with pixels of its
    // own, onto which the label is drawn.
    SDL_Surface* owned = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!owned) return nullptr;
    const std::string initials = placeholderInitials(path);
    // 0.42 of the shorter side, but at least 6: a 100 × 60 placeholder gets a label of 25 pixels.
    // Without a label the placeholder is still made, just with no initials.
    const int labelSize = std::max(6, static_cast<int>(std::min(img.width, img.height) * 0.42f));
    if (SDL_Surface* label = fonts_.renderLabel(initials, labelSize)) {
        SDL_Rect at{(img.width - label->w) / 2, (img.height - label->h) / 2, label->w, label->h};
        SDL_SetSurfaceBlendMode(label, SDL_BLENDMODE_BLEND);
        // The same label is drawn twice: first black and faint, shifted right and down by a
        // sixteenth of its size, then in its own colour on top. The modulation stays on the
        // surface, so it is put back before the second copy.
        SDL_SetSurfaceColorMod(label, 0, 0, 0);
        SDL_SetSurfaceAlphaMod(label, 90);
        SDL_Rect shadow{at.x + std::max(1, labelSize / 16), at.y + std::max(1, labelSize / 16), at.w, at.h};
        SDL_BlitSurface(label, nullptr, owned, &shadow);
        SDL_SetSurfaceColorMod(label, 255, 255, 255);
        SDL_SetSurfaceAlphaMod(label, 255);
        SDL_BlitSurface(label, nullptr, owned, &at);
        SDL_FreeSurface(label);
    }
    SDL_Texture* t = makeTexture(owned);
    SDL_FreeSurface(owned);
    // Only a finished texture is remembered, under the size asked for. After a failure the caller
    // draws nothing and the next request tries again.
    if (t) {
        file.placeholders.push_back({w, h, t});
        ++stats_.placeholders;
        pictureBytes_ += bytesOf(w, h);
    }
    return t;
}

// Picks the painted size by how large the bubble is shown and paints each picture on first use. If
// making the texture fails, the slot stays null and the next call tries once more.
SDL_Texture* SdlRenderer::bubbleTexture(BubbleLook look, float screenSize) {
    std::size_t step = 0;
    while (step + 1 < kBubblePixels.size() && static_cast<float>(kBubblePixels[step]) < screenSize) ++step;
    // Colour and kind are clamped because they index the array: a value out of range takes the
    // nearest valid slot instead of reading beyond it.
    const auto color = static_cast<std::size_t>(std::clamp(static_cast<int>(look.color), 0, kBubbleColorCount - 1));
    const auto kind = static_cast<std::size_t>(std::clamp(static_cast<int>(look.kind), 0, kBubbleKindCount - 1));
    // Colours hold runs of kinds, and kinds hold runs of sizes, so each combination has a slot to
    // itself.
    SDL_Texture*& slot = bubbles_[(color * kBubbleKindCount + kind) * kBubbleSizes + step];
    if (slot) return slot;
    PixelImage img = paintBubble(look, kBubblePixels[step]);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32, img.width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888)) {
        slot = makeTexture(s);
        SDL_FreeSurface(s);
    }
    return slot;
}

// A sprite with its own rectangle answers from it without touching the file, even if that file is
// missing. Otherwise a file sprite is loaded here if it was not yet. Nothing is returned for a
// missing picture, as a placeholder has no size of its own.
std::optional<Vec2> SdlRenderer::spriteSize(const Sprite& sprite) {
    if (sprite.rect) return Vec2{sprite.rect->w, sprite.rect->h};
    if (sprite.source == Sprite::Source::Bubble) return Vec2{128, 128};
    if (sprite.source != Sprite::Source::File || !alive_) return std::nullopt;
    const FileTexture& f = fileTexture(sprite.path);
    if (f.missing) return std::nullopt;
    return Vec2{static_cast<float>(f.w), static_cast<float>(f.h)};
}

// ------------------------------------------------------------------ frame

void SdlRenderer::evictTexts() {
    // Texts unseen for a while let their textures go.
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last used in frame 100 goes in frame 401 at the earliest. As beginFrame calls
        // this every 120 frames, an unused texture really lasts 301 to 420 frames.
        if (it->second.lastFrame + 300 < frame_) {
            if (it->second.face) SDL_DestroyTexture(it->second.face);
            if (it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Compares what was asked for, not what was worked out from it: box, scaled, scaledKey and same
// are left out. Two clip steps are equal when their clips are, since the other fields of a clip
// step are leftovers. A field added to Command that changes the drawing has to be compared here,
// or its changes will not be redrawn.
bool SdlRenderer::Command::sameAs(const Command& o) const {
    if (kind != o.kind || hasClip != o.hasClip) return false;
    if (hasClip && !SDL_RectEquals(&clip, &o.clip)) return false;
    if (kind == Kind::Clip) return true;
    if (!sameMatrix(m, o.m) || !(local == o.local) || !(color == o.color)) return false;
    if (kind == Kind::Sprite) {
        return sprite == o.sprite && fill.method == o.fill.method && fill.origin == o.fill.origin &&
               fill.amount == o.fill.amount && fill.clockwise == o.fill.clockwise;
    }
    // The strings are compared through the command's own copies, because drawText empties the
    // views inside request.
    const TextRequest& a = request;
    const TextRequest& b = o.request;
    return text == o.text && font == o.font && a.pixelSize == b.pixelSize && a.alignment == b.alignment &&
           a.width == b.width && a.height == b.height && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
           a.outlinePx == b.outlinePx && a.bold == b.bold && a.key == b.key && sameEffects(effects, o.effects);
}

// Takes the next slot of the list and stamps it with the current clip. Slots are reused from
// earlier frames to keep their string storage, so only the derived fields are cleared here; the
// caller must set every field that sameAs reads for its kind.
SdlRenderer::Command& SdlRenderer::record(Command::Kind kind) {
    // The list is not shrunk between frames. recording_ is its real length, and entries past it
    // are old.
    if (recording_ == commands_.size()) commands_.emplace_back();
    Command& c = commands_[recording_++];
    c.kind = kind;
    c.hasClip = hasClip_;
    c.clip = clip_;
    c.box = {0, 0, 0, 0};
    c.scaled = {};
    c.scaledKey = {};
    c.same = false;
    return c;
}

// Finds the last frame's command in the same position if it is equal, so its box can be taken
// over. Call it only after the fields sameAs reads are filled in. A step shifted by one inserted
// before it is not found here and works out its box anew; lineUp pairs it later.
const SdlRenderer::Command* SdlRenderer::unchangedStep(const Command& c) const {
    // After a resize or a dropped texture the last frame's boxes and keys are stale.
    if (invalidated_) return nullptr;
    // record has already counted this command, hence the minus one.
    const std::size_t slot = recording_ - 1;
    if (slot >= previousCount_ || !previous_[slot].sameAs(c)) return nullptr;
    return &previous_[slot];
}

void SdlRenderer::beginFrame(Color background) {
    if (!alive_) return;
    ++frame_;
    stats_.sprites = stats_.texts = 0;
    if (frame_ % 120 == 0) evictTexts();
    // The two lists change places, so the new frame writes over the one from two frames ago and no
    // storage is given up. previousCount_ below must take over recording_ before it is set to 0,
    // or the old list would seem empty.
    std::swap(commands_, previous_);
    std::swap(scaledSeen_, scaledSeenNow_);
    scaledSeenNow_.clear();
    // drawSprite looks these keys up with a binary search, which needs them sorted.
    std::sort(scaledSeen_.begin(), scaledSeen_.end());
    // Copies are dropped only when there are too many or they take too much memory, and then only
    // those not used for more than two frames: one last used in frame 10 goes in frame 13. A
    // dropped copy that is needed again is remade by rasterize.
    if (scaled_.size() > kMaxScaled || scaledBytes_ > kMaxScaledBytes) {
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            if (it->second.lastFrame + 2 < frame_) {
                scaledBytes_ -= it->second.bytes;
                SDL_DestroyTexture(it->second.texture);
                it = scaled_.erase(it);
            } else {
                ++it;
            }
        }
    }
    previousCount_ = recording_;
    previousBackground_ = background_;
    recording_ = 0;
    background_ = background;
    // A clip does not carry over into the next frame.
    hasClip_ = false;
}

// Null lifts the clip. The state is changed before record because record copies it into the
// command. The step itself draws nothing and has an empty box; the commands after it each carry
// the clip, so they can be redrawn without replaying this one.
void SdlRenderer::setClip(const Rect* screenRect) {
    if (!alive_) return;
    hasClip_ = screenRect != nullptr;
    if (screenRect) clip_ = clipToOutput(*screenRect);
    record(Command::Kind::Clip);
}

void SdlRenderer::drawSprite(const Sprite& sprite, const Affine2& m, const Rect& local, Color tint, const FillSpec& fill) {
    if (!alive_) return;
    ++stats_.sprites;
    Command& c = record(Command::Kind::Sprite);
    c.sprite = sprite;  // keeps the element's string storage from frame to frame
    c.m = m;
    c.local = local;
    c.color = tint;
    c.fill = fill;
    // Most steps are the last frame's: what they cover is known already.
    if (const Command* before = unchangedStep(c)) {
        c.same = true;
        c.box = before->box;
        c.scaledKey = before->scaledKey;
    } else {
        // A sprite with no alpha or no size keeps an empty box and is skipped when drawing, but it
        // stays in the list, so the frame in which it becomes visible differs and is redrawn.
        if (tint.a > 0 && local.w != 0 && local.h != 0) c.box = boxOf(toOutput_ * m, local);
        if (c.hasClip) c.box = intersect(c.box, c.clip);
        if (tracksRectangles() && !emptyRect(c.box)) c.scaledKey = scaledKeyOf(c);
    }
    // A picture shown scaled at the same size two frames running gets a copy
    // made at that size, drawn pixel for pixel from then on.
    if (const ScaledKey& k = c.scaledKey; k.key) {
        // The first frame only notes the key and draws with filtering; the second finds it in
        // scaledSeen_ and asks for the copy. A sprite in a scale animation has a new key each
        // frame and so makes no copies.
        scaledSeenNow_.push_back(k.key);
        if (std::binary_search(scaledSeen_.begin(), scaledSeen_.end(), k.key) || scaled_.count(k.key)) c.scaled = k;
    }
}

// A sprite with no source: resolveSprite leaves its texture null, and drawQuad then fills a plain
// rectangle. Solid fills thus share the recording and damage code of pictures.
void SdlRenderer::fillRect(const Affine2& m, const Rect& local, Color color) {
    drawSprite(Sprite::none(), m, local, color, FillSpec{});
}

// Records a text and works out what it covers. The strings are copied into the command and the
// views in its request emptied, since the caller's text need not outlive the call. An empty text
// is still recorded, with an empty box, so that the old letters are cleared where it replaces
// some.
void SdlRenderer::drawText(const TextRequest& request, const Affine2& m, Color color, const TextEffects& effects) {
    if (!alive_) return;
    ++stats_.texts;
    Command& c = record(Command::Kind::Text);
    c.text.assign(request.text);
    c.font.assign(request.font);
    c.request = request;
    c.request.text = {};
    c.request.font = {};
    c.local = {};  // unused by a text; cleared so that the slot's last use cannot make it differ
    c.m = m;
    c.color = color;
    c.effects = effects;
    if (request.text.empty()) return;
    if (const Command* before = unchangedStep(c)) {
        c.same = true;
        c.box = before->box;
        // Still shown: its texture is not one to let go.
        if (auto it = texts_.find(textKey(c.textRequest())); it != texts_.end()) it->second.lastFrame = frame_;
        return;
    }
    if (!tracksRectangles()) {
        // Drawn whole when a picture is asked for: whether it changed is all that counts.
        c.box = c.hasClip ? intersect(picture_, c.clip) : picture_;
        return;
    }
    // What a text covers is known once it is laid out: its texture is made now.
    const TextRequest placed = c.textRequest();
    const TextTexture* t = textTexture(placed);
    // Without a face texture rasterText draws nothing, so the box stays empty.
    if (!t || !t->face) return;
    Affine2 out;
    Rect quad;
    placeText(placed, *t, m, out, quad);
    SDL_Rect box = boxOf(out, quad);
    // Each pass draws the text again at an offset, so its box is added. The quad is in output
    // pixels and the offset is not, hence the scale: (2, -2) at scale 1.5 moves the box by (3,
    // -3).
    for (int i = 0; i < effects.passCount; ++i) {
        const Vec2 o = effects.passes[static_cast<std::size_t>(i)].offset * scale_;
        box = unite(box, boxOf(out, {quad.x + o.x, quad.y + o.y, quad.w, quad.h}));
    }
    c.box = c.hasClip ? intersect(box, c.clip) : box;
}

// True when drawing just a piece of the command gives the same pixels as that piece of the whole.
// That holds for solid fills and for copies pixel for pixel, not for what is filtered, turned or
// flipped. The tolerances must match those of drawQuad, which decides what really is copied. May
// load or lay out what the command needs.
bool SdlRenderer::copiedExactly(const Command& c) {
    if (c.kind == Command::Kind::Text) {
        const TextRequest request = c.textRequest();
        const TextTexture* t = textTexture(request);
        // A text that cannot be drawn has no pixels to get wrong.
        if (!t) return true;
        Affine2 out;
        Rect quad;
        placeText(request, *t, c.m, out, quad);
        return std::fabs(out.b) < 1e-6f && std::fabs(out.c) < 1e-6f && std::fabs(out.a - 1) < 1e-3f &&
               std::fabs(out.d - 1) < 1e-3f && !c.effects.gradient;
    }
    const Affine2 m = toOutput_ * c.m;
    if (std::fabs(m.b) >= 1e-6f || std::fabs(m.c) >= 1e-6f) return false;
    if (c.sprite.source == Sprite::Source::None) return true;
    if (m.a <= 0 || m.d <= 0) return false;  // flipped
    if (c.scaled.key) return true;
    if (c.sprite.source == Sprite::Source::Bubble || c.fill.method != FillSpec::Method::None) return false;
    // The same test drawQuad makes: less than a pixel from the source's size on both sides means
    // an unfiltered copy.
    const float w = std::fabs(m.a * c.local.w), h = std::fabs(m.d * c.local.h);
    FileTexture& f = fileTexture(c.sprite.path);
    if (!f.missing) {
        const float tw = c.sprite.rect ? c.sprite.rect->w : static_cast<float>(f.w);
        const float th = c.sprite.rect ? c.sprite.rect->h : static_cast<float>(f.h);
        return std::fabs(w - tw) < 1 && std::fabs(h - th) < 1;
    }
    if (c.sprite.rect) return false;
    // A placeholder is copied exactly if one of this size exists or there is still room to make
    // it. With all eight sizes taken and none matching, the nearest is stretched and must be drawn
    // whole.
    const int pw = placeholderPixels(w), ph = placeholderPixels(h);
    const bool made = std::any_of(f.placeholders.begin(), f.placeholders.end(),
                                  [&](const Placeholder& p) { return p.w == pw && p.h == ph; });
    return made || f.placeholders.size() < kMaxPlaceholdersPerFile;
}

void SdlRenderer::widenForScaledCopies(SDL_Rect& area) {
    // A scaled or turned picture cut by the area's edge would be sampled a
    // little differently from the whole one: such pictures are drawn whole.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < recording_; ++i) {
            const Command& c = commands_[i];
            if (c.kind == Command::Kind::Clip || emptyRect(c.box)) continue;
            SDL_Rect inside{};
            // Only a box cut by the edge matters: one outside the area is not drawn and one inside
            // is drawn whole.
            if (!SDL_IntersectRect(&c.box, &area, &inside) || SDL_RectEquals(&inside, &c.box)) continue;
            if (copiedExactly(c)) continue;
            // An area {0, 0, 50, 50} cutting a turned picture at {40, 40, 30, 30} becomes {0, 0,
            // 70, 70}. The larger area may now cut another picture, so the list is gone through
            // again. This ends, as a box once taken in is not cut again.
            area = unite(area, c.box);
            grew = true;
        }
    }
}

// Pairs the steps of this frame in [now, nowEnd) with those of the last in [before, beforeEnd) and
// adds to raw the boxes of the steps left without a partner. Old boxes count as much as new ones:
// where something vanished, what lay behind has to be drawn.
void SdlRenderer::lineUp(std::size_t now, std::size_t nowEnd, std::size_t before, std::size_t beforeEnd,
                         std::vector<SDL_Rect>& raw) const {
    // How far ahead a step is looked for in the other list. Any pairing that keeps the order is
    // sound: the steps left unpaired are redrawn, and outside them both lists draw the same.
    constexpr std::size_t kLookAhead = 48;
    // A frame where most steps changed (the board moving) would search in vain at every step: after
    // this many vain searches the rest is paired in place, as the same number of steps would be.
    constexpr int kVainSearches = 256;
    int vain = 0;
    auto add = [&](const SDL_Rect& r) {
        if (!emptyRect(r)) raw.push_back(r);
    };
    while (now < nowEnd && before < beforeEnd) {
        // The same flag was set against the slot of equal number, so it may be trusted only while
        // both positions agree. Once the lists have shifted, the full comparison decides.
        if ((now == before && commands_[now].same) || commands_[now].sameAs(previous_[before])) {
            ++now, ++before;
            continue;
        }
        std::size_t dropped = 0, added = 0;
        // The nearest match wins. With A B C before and B C now, B is found one step ahead in the
        // old list, so dropped is 1, A's box is added and B and C pair up again.
        for (std::size_t k = 1; k <= kLookAhead && vain < kVainSearches && !dropped && !added; ++k) {
            if (before + k < beforeEnd && commands_[now].sameAs(previous_[before + k])) dropped = k;
            else if (now + k < nowEnd && commands_[now + k].sameAs(previous_[before])) added = k;
        }
        if (dropped) {
            for (; dropped > 0; --dropped) add(previous_[before++].box);
        } else if (added) {
            for (; added > 0; --added) add(commands_[now++].box);
        } else {
            // No match nearby: the step is taken as changed in place, and both the box it had and
            // the one it has now are redrawn.
            ++vain;
            add(commands_[now++].box);
            add(previous_[before++].box);
        }
    }
    // Whatever is left when one list runs out was added or dropped at the end.
    for (; now < nowEnd; ++now) add(commands_[now].box);
    for (; before < beforeEnd; ++before) add(previous_[before].box);
}

// Turns the difference between the two lists into rectangles, in output pixels in damagePx_ for
// drawing and in screen units in damage_. Run once a frame by endFrame: it uses up invalidated_,
// so a second call would miss a requested full redraw.
void SdlRenderer::computeDamage() {
    damagePx_.clear();
    // The old picture is of no use after a resize or dropped textures, when there was no earlier
    // list, or under another background colour.
    damageFull_ = invalidated_ || previousCount_ == 0 || !(background_ == previousBackground_);
    invalidated_ = false;
    if (!damageFull_) {
        std::vector<SDL_Rect>& raw = damagePx_;
        // Between the common start and end, the two lists are lined up again past what was added or
        // dropped (a bubble popped, a text appeared), so that only those steps and the ones that really
        // changed count, not everything drawn after the first change.
        std::size_t head = 0;
        // The common end may not reach into the common start. With two equal steps now and three
        // before, head is 2 and tail must stay 0, which leaves the third old step to be redrawn as
        // dropped.
        const std::size_t shorter = std::min(recording_, previousCount_);
        while (head < shorter && (commands_[head].same || commands_[head].sameAs(previous_[head]))) ++head;
        std::size_t tail = 0;
        while (tail < shorter - head && commands_[recording_ - 1 - tail].sameAs(previous_[previousCount_ - 1 - tail]))
            ++tail;
        lineUp(head, recording_ - tail, head, previousCount_ - tail, raw);
        // A rectangle that grew is tried again against the rest at once, and passes go on until
        // none merges: a pass costs the square of the count, not its cube.
        for (bool merged = true; merged && raw.size() > 1;) {
            merged = false;
            for (std::size_t i = 0; i < raw.size(); ++i)
                for (std::size_t j = i + 1; j < raw.size();) {
                    const SDL_Rect u = unite(raw[i], raw[j]);
                    // Overlapping rectangles are joined, and so are near ones whose union is at
                    // most a quarter larger than both. Two 10 × 10 squares at x 0 and 12 unite to
                    // 220 pixels, within 250, and become one; at x 0 and 20 it would be 300, and
                    // they stay apart.
                    if (SDL_HasIntersection(&raw[i], &raw[j]) || area(u) <= (area(raw[i]) + area(raw[j])) * 5 / 4) {
                        raw[i] = u;
                        raw.erase(raw.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                        j = i + 1;
                    } else {
                        ++j;
                    }
                }
        }
        reduceDamageRects(raw, picture_);
        // Comes after the joining, because a union formed later could again cut through a scaled
        // picture. The widened rectangles may overlap; that does no harm, as each is cleared to
        // the background before it is drawn.
        for (SDL_Rect& r : raw) widenForScaledCopies(r);
        long long covered = 0;
        for (const SDL_Rect& r : raw) covered += area(r);
        // For a picture of 800 × 600 the limit is 288000 pixels. Overlaps count twice, as they
        // would be drawn twice.
        if (static_cast<double>(covered) > kFullDamageShare * static_cast<double>(area(picture_))) damageFull_ = true;
    }
    damage_.full = damageFull_;
    damage_.rects.clear();
    if (damageFull_) {
        damagePx_.clear();
        return;
    }
    for (const SDL_Rect& r : damagePx_) {
        // The lower edge in rows becomes the lower y on screen: a is the bottom left corner and b
        // the top right, so width and height come out positive.
        const Vec2 a = outputToScreen({static_cast<float>(r.x), static_cast<float>(r.y + r.h)});
        const Vec2 b = outputToScreen({static_cast<float>(r.x + r.w), static_cast<float>(r.y)});
        damage_.rects.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
    }
}

// Works out the damage and, by mode, draws it now or leaves it for later. Window modes only mark
// the picture as pending; present shows it.
void SdlRenderer::endFrame() {
    if (!alive_) return;
    computeDamage();
    if (damage_.none()) return;  // nothing to draw: the picture stands
    switch (mode_) {
        case Mode::Offscreen:
            // Drawing only the changes needs the last frame's pixels in target_. If that frame was
            // never turned into pixels, the whole picture is drawn instead.
            if (partial_ && rasterized_ && !damageFull_) {
                for (const SDL_Rect& r : damagePx_) rasterize(&r);
            } else if (partial_) {
                rasterize(nullptr);
            } else {
                rasterized_ = false;  // turned into pixels when a picture is asked for
                return;
            }
            rasterized_ = true;
            break;
        case Mode::WindowSurface:
            // The window's surface keeps its pixels from frame to frame, so redrawing the changes
            // is enough.
            if (damageFull_) rasterize(nullptr);
            else
                for (const SDL_Rect& r : damagePx_) rasterize(&r);
            presentPending_ = true;
            break;
        case Mode::Accelerated:
            // After SDL_RenderPresent the back buffer's contents are undefined, so there is no old
            // picture to add to.
            rasterize(nullptr);
            presentPending_ = true;
            break;
    }
}

// Replays the recorded commands over one area of the output, or over all of it when area is null.
// The area is filled with the background first, since the commands blend onto what is there. Only
// commands whose box meets the area are drawn, in their recorded order, so what lies on top stays
// on top.
void SdlRenderer::rasterize(const SDL_Rect* area) {
    if (!renderer_) return;
    const SDL_Color bg = sdlColor(background_);
    // The background must replace the old pixels, not mix with them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (!area) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // One clear: the picture's colour, or black bars and the picture filled over them.
        const bool bars = picture_.w != outW_ || picture_.h != outH_;
        if (bars) SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        else SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
        if (bars) {
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(renderer_, &picture_);
        }
    } else {
        SDL_RenderSetClipRect(renderer_, area);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, area);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // clipped and current mirror the clip set in the renderer, so that SDL is called only when it
    // changes. Code in the loop that alters the clip has to restore it to these values.
    bool clipped = area != nullptr;
    SDL_Rect current = area ? *area : SDL_Rect{};
    for (std::size_t i = 0; i < recording_; ++i) {
        const Command& c = commands_[i];
        if (c.kind == Command::Kind::Clip || emptyRect(c.box)) continue;
        if (area && !SDL_HasIntersection(&c.box, area)) continue;
        if (c.scaled.key && !scaled_.count(c.scaled.key)) {
            // Made now, before the clip: making it draws into it and then returns to the picture.
            Source src;
            Rect part;
            bool radial = false;
            // If the copy cannot be made nothing is lost: rasterSprite then draws from the
            // original picture.
            if (resolveSprite(c.sprite, toOutput_ * c.m, c.local, c.fill, src, part, radial) && src.texture)
                scaledTexture(c.scaled, src);
            SDL_RenderSetClipRect(renderer_, clipped ? &current : nullptr);
        }
        // The command's own clip, within the area drawn.
        bool wantClip = c.hasClip || area;
        SDL_Rect want = c.hasClip ? (area ? intersect(c.clip, *area) : c.clip) : (area ? *area : SDL_Rect{});
        // The command's clip and the area do not meet, so no pixel of it could show.
        if (wantClip && emptyRect(want)) continue;
        if (wantClip != clipped || (wantClip && !SDL_RectEquals(&want, &current))) {
            SDL_RenderSetClipRect(renderer_, wantClip ? &want : nullptr);
            clipped = wantClip;
            current = want;
        }
        if (c.kind == Command::Kind::Sprite) rasterSprite(c);
        else rasterText(c);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL queues its drawing. Without the flush, capture and writePng could read target_ before
    // the pixels are in it.
    SDL_RenderFlush(renderer_);
    ++stats_.framesRasterized;
    // Qualified because the parameter hides the function of the same name.
    stats_.pixelsRasterized += static_cast<std::uint64_t>(engine::area(area ? *area : SDL_Rect{0, 0, outW_, outH_}));
}

// Shows what endFrame drew, once: a second call, or one after a frame without changes, does
// nothing. For the window's surface only the damaged rectangles are sent, taken from the last
// endFrame.
void SdlRenderer::present() {
    if (!alive_ || !presentPending_) return;
    presentPending_ = false;
    if (mode_ == Mode::Accelerated) {
        SDL_RenderPresent(renderer_);
    } else if (mode_ == Mode::WindowSurface) {
        if (damageFull_ || damagePx_.empty()) SDL_UpdateWindowSurface(window_);
        else SDL_UpdateWindowSurfaceRects(window_, damagePx_.data(), static_cast<int>(damagePx_.size()));
    }
}

// The delayed drawing for off-screen frames that were only recorded. Call it after endFrame and
// before the next beginFrame, which swaps the list away and sets its length to 0. rasterized_
// makes repeated calls free.
void SdlRenderer::rasterizeLastFrame() {
    if (!alive_ || rasterized_) return;
    rasterize(nullptr);
    rasterized_ = true;
}

namespace {
// Writes the PNG and closes the file itself: a write that fails only when the
// buffer is flushed (a full disk) must not count as written.
bool writePng(SDL_Surface* surface, const std::filesystem::path& file) {
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    if (!out) return false;
    // The 0 leaves the stream open, so the close below can be checked; it runs even when saving
    // failed, so the file is not left open.
    const bool saved = IMG_SavePNG_RW(surface, out, 0) == 0;
    const bool closed = SDL_RWclose(out) == 0;
    return saved && closed;
}
}  // namespace

// Writes the last recorded frame. Off-screen it is already in target_ or drawn there now. With a
// window, the frame is redrawn whole and read back from the renderer, bars included.
bool SdlRenderer::savePng(const std::filesystem::path& file) {
    if (!alive_ || !renderer_) return false;
    // What the screen shown costs in picture textures, for the memory figures.
    Log::info("Render: pictures hold ", pictureBytes_ / 1024, " KiB of textures (", files_.size(), " files, ",
              stats_.placeholders, " placeholders)");
    if (mode_ == Mode::Offscreen) {
        rasterizeLastFrame();
        return writePng(target_, file);
    }
    // A screenshot is the whole frame, drawn now, as it is about to be shown.
    rasterize(nullptr);
    presentPending_ = true;
    // All pixels were just redrawn, so the next present must send the whole surface and not only
    // the last damage.
    damageFull_ = true;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outW_, outH_, 32, SDL_PIXELFORMAT_RGB888);
    if (!shot) return false;
    // Read before anything is presented, while the back buffer still holds the frame.
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0;
    const bool ok = read && writePng(shot, file);
    SDL_FreeSurface(shot);
    return ok;
}

// The last frame's pixels, for the off-screen mode only: with a window there is no target_ and the
// image comes back empty.
PixelImage SdlRenderer::capture() {
    PixelImage img;
    if (!alive_ || !target_) return img;
    rasterizeLastFrame();
    img.width = target_->w;
    img.height = target_->h;
    img.pixels.resize(static_cast<std::size_t>(img.width * img.height));
    SDL_LockSurface(target_);
    for (int y = 0; y < img.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(target_->pixels) + y * target_->pitch);
        // The target's top byte carries no alpha, so it is set to 255 to make the result opaque
        // ARGB.
        for (int x = 0; x < img.width; ++x) img.pixels[static_cast<std::size_t>(y * img.width + x)] = row[x] | 0xFF000000u;
    }
    SDL_UnlockSurface(target_);
    return img;
}

// ------------------------------------------------------------------ drawing

void SdlRenderer::drawQuad(const Source& src, const Rect& local, const Affine2& m, Color tint, bool snap) {
    const SDL_Color c = sdlColor(tint);
    // Fully transparent after rounding: an alpha below about 0.002 draws nothing.
    if (c.a == 0) return;
    // Without rotation or skew SDL's plain copy or fill does the job; it needs an upright
    // rectangle, so the rest goes through triangles.
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        const Vec2 p0 = m.apply({local.x, local.y});
        const Vec2 p1 = m.apply({local.x + local.w, local.y + local.h});
        // The corners may arrive in either order when the transform mirrors. min and fabs give a
        // proper rectangle, and the larger y becomes its top row.
        SDL_FRect dst{std::min(p0.x, p1.x), static_cast<float>(outH_) - std::max(p0.y, p1.y), std::fabs(p1.x - p0.x),
                      std::fabs(p1.y - p0.y)};
        // A texture 100 wide to be shown at 100.6 is drawn 100 wide on whole pixels, which keeps
        // it sharp. Only pictures within one pixel on both sides qualify.
        if (src.texture && std::fabs(dst.w - src.rect.w) < 1 && std::fabs(dst.h - src.rect.h) < 1) {
            // Within a pixel of the texture's own size: copied pixel for pixel.
            dst.w = src.rect.w;
            dst.h = src.rect.h;
            snap = true;
        }
        if (snap) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        if (!src.texture) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            // An opaque fill needs no blending, which is far quicker in software.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer_, &dst);
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
        // Tint and alpha stay on the texture after the call, so they are set before each copy; the
        // same texture may have been drawn in another colour just before.
        SDL_SetTextureColorMod(src.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(src.texture, c.a);
        // A backdrop that lets nothing through is copied, not blended.
        if (src.opaque) SDL_SetTextureBlendMode(src.texture, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect srcRect{static_cast<int>(std::lround(src.rect.x)), static_cast<int>(std::lround(src.rect.y)),
                               static_cast<int>(std::lround(src.rect.w)), static_cast<int>(std::lround(src.rect.h))};
        // dst has lost the sign of the scale, so a mirrored transform is passed on as a flip.
        const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
        if (flip == 0) SDL_RenderCopyF(renderer_, src.texture, &srcRect, &dst);
        else SDL_RenderCopyExF(renderer_, src.texture, &srcRect, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Rotated or skewed: two textured triangles.
    const Vec2 corners[4] = {{local.x, local.y + local.h}, {local.x + local.w, local.y + local.h}, {local.x + local.w, local.y},
                             {local.x, local.y}};
    // In the order of the corners, from the top left clockwise. Texture rows count downwards, so
    // the top edge takes 0.
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = toSdl(m.apply(corners[i]));
        v[i].color = c;
        if (src.texture && src.texW > 0 && src.texH > 0) {
            // Scaled to the whole texture, as triangles take coordinates from 0 to 1: a part at x
            // 64 and 64 wide in a texture of 256 runs from 0.25 to 0.5.
            v[i].tex_coord = {(src.rect.x + uv[i][0] * src.rect.w) / static_cast<float>(src.texW),
                              (src.rect.y + uv[i][1] * src.rect.h) / static_cast<float>(src.texH)};
        } else {
            v[i].tex_coord = {0, 0};
        }
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (src.texture) {
        // The tint sits in the vertices here, so the texture's own modulation is put back to
        // neutral.
        SDL_SetTextureColorMod(src.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(src.texture, 255);
    }
    SDL_RenderGeometry(renderer_, src.texture, v, 4, indices, 6);
}

// Like the turned case of drawQuad, but with one colour along the top and another along the
// bottom, blended between by SDL. The run spans the whole of local, so a text of several lines
// gets one gradient over the block, not one a line.
void SdlRenderer::drawGradientQuad(const Source& src, const Rect& local, const Affine2& m, Color top, Color bottom) {
    const SDL_Color ct = sdlColor(top), cb = sdlColor(bottom);
    // One visible end is enough to draw.
    if (ct.a == 0 && cb.a == 0) return;
    // Corners from the top left, clockwise; y is up, so the top edge is y + h.
    const Vec2 corners[4] = {{local.x, local.y + local.h}, {local.x + local.w, local.y + local.h}, {local.x + local.w, local.y},
                             {local.x, local.y}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = toSdl(m.apply(corners[i]));
        v[i].color = i < 2 ? ct : cb;
        v[i].tex_coord = {0, 0};
        if (src.texture && src.texW > 0 && src.texH > 0)
            v[i].tex_coord = {(src.rect.x + uv[i][0] * src.rect.w) / static_cast<float>(src.texW),
                              (src.rect.y + uv[i][1] * src.rect.h) / static_cast<float>(src.texH)};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (src.texture) {
        SDL_SetTextureColorMod(src.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(src.texture, 255);
    }
    SDL_RenderGeometry(renderer_, src.texture, v, 4, indices, 6);
}

// Draws the part of a picture swept by an angle, as a fan of triangles from the centre to the
// rectangle's edge. amount is the share of a full turn, origin the side it starts from. Zero draws
// nothing.
void SdlRenderer::drawRadial(const Source& src, const Rect& local, const Affine2& m, Color tint, const FillSpec& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const float pi = std::numbers::pi_v<float>;
    const float startAngles[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
    const float start = startAngles[std::clamp(fill.origin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise sweep is negative. A quarter
    // clockwise from the top starts at π/2, sweeps -π/2 and ends at 0, on the right.
    const float sweep = 2 * pi * amount * (fill.clockwise ? -1.0f : 1.0f);
    const float hw = local.w * 0.5f, hh = local.h * 0.5f;
    const Vec2 centre{local.x + hw, local.y + hh};
    // Where a ray from the centre leaves the rectangle: the nearer of the distances to its upright
    // and its level sides. For half sides 50 and 25, a ray at 45° meets them at about 70.7 and
    // 35.4, so it ends at (25, 25). The huge value stands for a side the ray runs parallel to.
    auto boundary = [&](float a) {
        const float co = std::cos(a), si = std::sin(a);
        const float tx = std::fabs(co) > 1e-6f ? hw / std::fabs(co) : 1e30f;
        const float ty = std::fabs(si) > 1e-6f ? hh / std::fabs(si) : 1e30f;
        const float t = std::min(tx, ty);
        return Vec2{centre.x + co * t, centre.y + si * t};
    };
    // The fan's rim: the start, every corner passed, and the end.
    std::array<float, 8> angles{};
    std::size_t count = 0;
    angles[count++] = start;
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    std::array<float, 4> passed{};
    std::size_t passedCount = 0;
    for (float ca : cornerAngles) {
        // How far the sweep travels before it meets this corner, brought into a range above 0 and
        // up to a full turn. In a square, starting at the top and going clockwise, the top right
        // corner lies at (π/4 - π/2) * -1 = π/4. Without the corners the fan would cut straight
        // across them.
        float rel = (ca - start) * (fill.clockwise ? -1.0f : 1.0f);
        while (rel <= 0) rel += 2 * pi;
        while (rel > 2 * pi) rel -= 2 * pi;
        // Strictly less, so a corner exactly at the end is not added twice. At most four pass,
        // giving six rim points, which fit the arrays below.
        if (rel < std::fabs(sweep)) passed[passedCount++] = rel;
    }
    // Each triangle joins neighbouring rim points, so they must be in the order of the sweep or
    // the fan would fold over itself.
    for (std::size_t i = 1; i < passedCount; ++i)  // at most four: a plain insertion sort
        for (std::size_t j = i; j > 0 && passed[j] < passed[j - 1]; --j) std::swap(passed[j], passed[j - 1]);
    for (std::size_t i = 0; i < passedCount; ++i) angles[count++] = start + passed[i] * (fill.clockwise ? -1.0f : 1.0f);
    angles[count++] = start + sweep;

    const SDL_Color c = sdlColor(tint);
    auto vertex = [&](Vec2 p) {
        SDL_Vertex v;
        v.position = toSdl(m.apply(p));
        v.color = c;
        if (src.texture && src.texW > 0 && src.texH > 0 && local.w > 0 && local.h > 0) {
            // Taken from the point's place in the rectangle, so the picture stands still while the
            // sweep uncovers it. The second value counts from the top.
            const float u = (p.x - local.x) / local.w, w = (local.y + local.h - p.y) / local.h;
            v.tex_coord = {(src.rect.x + u * src.rect.w) / static_cast<float>(src.texW),
                           (src.rect.y + w * src.rect.h) / static_cast<float>(src.texH)};
        } else {
            v.tex_coord = {0, 0};
        }
        return v;
    };
    std::array<SDL_Vertex, 9> verts{};
    std::array<int, 24> indices{};
    verts[0] = vertex(centre);
    for (std::size_t i = 0; i < count; ++i) verts[i + 1] = vertex(boundary(angles[i]));
    int n = 0;
    // One triangle between each two rim points, with vertex 0 as the centre: six points make five
    // triangles and 15 indices.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        indices[static_cast<std::size_t>(n++)] = 0;
        indices[static_cast<std::size_t>(n++)] = static_cast<int>(i + 1);
        indices[static_cast<std::size_t>(n++)] = static_cast<int>(i + 2);
    }
    if (src.texture) {
        SDL_SetTextureColorMod(src.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(src.texture, 255);
    }
    SDL_RenderGeometry(renderer_, src.texture, verts.data(), static_cast<int>(count + 1), indices.data(), n);
}

// Finds the texture and the part of it to draw, and in part the local rectangle it goes to. False
// means nothing to draw. True with a null texture is a solid fill. With radial set, src holds the
// whole picture and part is not filled in; the caller draws the full local rectangle through
// drawRadial.
bool SdlRenderer::resolveSprite(const Sprite& sprite, const Affine2& m, const Rect& local, const FillSpec& fill, Source& src,
                                Rect& part, bool& radial) {
    radial = false;
    if (local.w == 0 || local.h == 0) return false;
    // The lengths of the transformed axes, so the size is right for a turned sprite too: 1.2 and
    // 1.6 make a factor of 2.
    const float screenW = std::hypot(m.a, m.b) * std::fabs(local.w);
    const float screenH = std::hypot(m.c, m.d) * std::fabs(local.h);

    if (sprite.source == Sprite::Source::File) {
        FileTexture& f = fileTexture(sprite.path);
        if (!f.missing) {
            src.texture = f.texture;
            src.opaque = f.opaque;
            src.texW = f.w;
            src.texH = f.h;
            if (sprite.rect) {
                // Sprite rectangles count from the texture's lower-left corner.
                const Rect r = *sprite.rect;
                // A rectangle reaching outside the texture is trimmed to it, and may end up empty.
                const float x = std::clamp(r.x, 0.0f, static_cast<float>(f.w));
                const float w = std::clamp(r.w, 0.0f, static_cast<float>(f.w) - x);
                const float yUp = std::clamp(r.y, 0.0f, static_cast<float>(f.h));
                const float h = std::clamp(r.h, 0.0f, static_cast<float>(f.h) - yUp);
                // Turned to rows from the top: the lowest 64 rows of a texture 256 high, y 0 and h
                // 64, start at row 192.
                src.rect = {x, static_cast<float>(f.h) - yUp - h, w, h};
            } else {
                src.rect = {0, 0, static_cast<float>(f.w), static_cast<float>(f.h)};
            }
        } else {
            // With a rectangle the placeholder takes the rectangle's size, not the size shown, so
            // sprites of one sheet do not use up the few sizes a file may have.
            const float wantW = sprite.rect ? sprite.rect->w : screenW;
            const float wantH = sprite.rect ? sprite.rect->h : screenH;
            src.texture = placeholderTexture(f, sprite.path, placeholderPixels(wantW), placeholderPixels(wantH));
            if (!src.texture) return false;
            // Asked of the texture, as it may be the nearest existing size and not the one wanted.
            SDL_QueryTexture(src.texture, nullptr, nullptr, &src.texW, &src.texH);
            src.rect = {0, 0, static_cast<float>(src.texW), static_cast<float>(src.texH)};
        }
        if (!src.texture) return false;
    } else if (sprite.source == Sprite::Source::Bubble) {
        src.texture = bubbleTexture(sprite.bubble, std::max(screenW, screenH));
        if (!src.texture) return false;
        SDL_QueryTexture(src.texture, nullptr, nullptr, &src.texW, &src.texH);
        src.rect = {0, 0, static_cast<float>(src.texW), static_cast<float>(src.texH)};
    }

    part = local;
    SDL_FRect cut = src.rect;
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    switch (fill.method) {
        case FillSpec::Method::None: break;
        // The target and the source are cut by the same share, so the picture is uncovered and not
        // squeezed. At 0.25 of a width of 200, 50 units show: the left ones, or with origin 1 the
        // right ones, from local.x + 150.
        case FillSpec::Method::Horizontal:
            if (amount <= 0) return false;
            part.w = local.w * amount;
            cut.w = src.rect.w * amount;
            if (fill.origin == 1) {
                part.x = local.x + local.w - part.w;
                cut.x = src.rect.x + src.rect.w - cut.w;
            }
            break;
        // Here target and source count in opposite directions. With origin 1 the top stays: part
        // moves up while cut already starts at the top row. Otherwise part stays at the bottom and
        // cut moves down to the last rows.
        case FillSpec::Method::Vertical:
            if (amount <= 0) return false;
            part.h = local.h * amount;
            cut.h = src.rect.h * amount;
            if (fill.origin == 1) part.y = local.y + local.h - part.h;
            else cut.y = src.rect.y + src.rect.h - cut.h;  // the bottom rows of the picture
            break;
        case FillSpec::Method::Radial360:
            // A full circle is the plain rectangle and goes on as one, so it can be cropped and
            // copied exactly.
            radial = amount < 1;
            if (radial) return true;
            break;
    }
    src.rect = cut;
    return cropToOutput(m, src, part);
}

bool SdlRenderer::cropToOutput(const Affine2& m, Source& src, Rect& part) const {
    // A picture blown up far past the output (a haze over the whole map) is cut
    // to the source pixels that reach the output: scaled whole it would take a
    // copy, and SDL a scratch surface, of many times the window's pixels.
    if (!src.texture || m.a <= 0 || m.d <= 0 || std::fabs(m.b) >= 1e-6f || std::fabs(m.c) >= 1e-6f || part.w <= 0 ||
        part.h <= 0 || src.rect.w <= 0 || src.rect.h <= 0)
        return true;
    // Upright and not mirrored from here on, so two edges an axis describe the picture on the
    // output.
    const float x0 = m.tx + m.a * part.x, x1 = x0 + m.a * part.w;
    const float y0 = m.ty + m.d * part.y, y1 = y0 + m.d * part.h;  // output rows up
    const auto outW = static_cast<float>(outW_), outH = static_cast<float>(outH_);
    // On an output of 800 × 600 the limit is 960000 pixels: a picture shown at 1200 × 800 is left
    // as it is, one at 2000 × 1000 goes on to be cut.
    if ((x1 - x0) * (y1 - y0) <= kCropShare * outW * outH) return true;
    if (x0 >= 0 && y0 >= 0 && x1 <= outW && y1 <= outH) return true;
    const float visX0 = std::max(x0, 0.0f), visX1 = std::min(x1, outW);
    const float visY0 = std::max(y0, 0.0f), visY1 = std::min(y1, outH);
    // Nothing of it reaches the output.
    if (visX0 >= visX1 || visY0 >= visY1) return false;
    // Whole source pixels, so the cut is drawn exactly as that part of the picture.
    const float left = src.rect.x, top = src.rect.y, right = left + src.rect.w, bottom = top + src.rect.h;
    // A source 100 wide shown 2000 wide from x -630 on an output of 800: the visible part runs
    // from 31.5 to 71.5 source pixels, widened to 31 and 72. So 41 columns are drawn instead of
    // 100.
    const float u0 = std::max(left, std::floor(left + (visX0 - x0) / (x1 - x0) * src.rect.w));
    const float u1 = std::min(right, std::ceil(left + (visX1 - x0) / (x1 - x0) * src.rect.w));
    // Source rows run down and y1 is the top edge, so the distance is measured from y1.
    const float v0 = std::max(top, std::floor(top + (y1 - visY1) / (y1 - y0) * src.rect.h));
    const float v1 = std::min(bottom, std::ceil(top + (y1 - visY0) / (y1 - y0) * src.rect.h));
    if (u0 >= u1 || v0 >= v1) return false;
    const float localTop = part.y + part.h;
    // Worked out from the rounded source edges, not the visible ones, so each source pixel lands
    // where it would in the uncut picture. The cut may therefore stick out of the output by up to
    // one source pixel.
    const Rect cut{part.x + (u0 - left) / src.rect.w * part.w, localTop - (v1 - top) / src.rect.h * part.h,
                   (u1 - u0) / src.rect.w * part.w, (v1 - v0) / src.rect.h * part.h};
    part = cut;
    src.rect = {u0, v0, u1 - u0, v1 - v0};
    return true;
}



// Resolves the command again when it is drawn rather than keeping the texture in it, then picks
// the fan, the scaled copy or the plain quad.
void SdlRenderer::rasterSprite(const Command& c) {
    const Affine2 m = toOutput_ * c.m;
    Source src;
    Rect part;
    bool radial = false;
    if (!resolveSprite(c.sprite, m, c.local, c.fill, src, part, radial)) return;
    if (radial) {
        drawRadial(src, c.local, m, c.color, c.fill);
        return;
    }
    if (c.scaled.key) {
        // The copy has the rounded size of part, so drawQuad sees a match within a pixel and
        // copies it unfiltered. If there is none, src still holds the original.
        if (SDL_Texture* t = scaledTexture(c.scaled, src)) {
            src.texture = t;
            src.texW = c.scaled.w;
            src.texH = c.scaled.h;
            src.rect = {0, 0, static_cast<float>(c.scaled.w), static_cast<float>(c.scaled.h)};
        }
    }
    drawQuad(src, part, m, c.color, false);
}

// Identifies a copy of this picture at the size it is shown, or returns key 0 where a copy is of
// no use: on the accelerated path, for solid fills, turned, mirrored or radial sprites, and for
// pictures already at their own size. Loads the texture if needed.
SdlRenderer::ScaledKey SdlRenderer::scaledKeyOf(const Command& c) {
    ScaledKey k;
    const Affine2 m = toOutput_ * c.m;
    if (mode_ == Mode::Accelerated || c.sprite.source == Sprite::Source::None || m.a <= 0 || m.d <= 0 ||
        std::fabs(m.b) >= 1e-6f || std::fabs(m.c) >= 1e-6f)
        return k;
    Source src;
    Rect part;
    bool radial = false;
    if (!resolveSprite(c.sprite, m, c.local, c.fill, src, part, radial) || radial || !src.texture) return k;
    const float w = m.a * std::fabs(part.w), h = m.d * std::fabs(part.h);
    if (std::fabs(w - src.rect.w) < 1 && std::fabs(h - src.rect.h) < 1) return k;  // copied as it is
    k.w = std::max(1, static_cast<int>(std::lround(w)));
    k.h = std::max(1, static_cast<int>(std::lround(h)));
    // No copies beyond 4096 a side; such a picture is scaled each time it is drawn.
    if (k.w > 4096 || k.h > 4096) return {};
    const auto ix = [](float v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::lround(v))); };
    // The texture's address stands for the picture, so a key is good only as long as that texture
    // lives.
    std::uint64_t key = reinterpret_cast<std::uintptr_t>(src.texture);
    for (std::uint64_t v : {ix(src.rect.x), ix(src.rect.y), ix(src.rect.w), ix(src.rect.h),
                            static_cast<std::uint64_t>(k.w), static_cast<std::uint64_t>(k.h)})
        key = (key ^ v) * 0x100000001B3ULL + 0x9E3779B97F4A7C15ULL;
    // The lowest bit is forced on because 0 means no copy.
    k.key = key | 1;
    return k;
}

// Returns the copy for this key, making it from src on first use. Making it switches the render
// target and the drawing state, so rasterize does it before it settles the command's clip. Null
// when the texture cannot be made.
SDL_Texture* SdlRenderer::scaledTexture(const ScaledKey& k, const Source& src) {
    if (auto it = scaled_.find(k.key); it != scaled_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, k.w, k.h);
    if (!t) return nullptr;
    // The picture scaled once into a texture of the size it is shown at.
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied as it is, alpha included. Blended onto the clear texture, a half transparent white
    // would be stored as grey and then be darkened again when the copy is drawn.
    SDL_SetTextureBlendMode(src.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(src.texture, 255);
    const SDL_Rect from{static_cast<int>(std::lround(src.rect.x)), static_cast<int>(std::lround(src.rect.y)),
                        static_cast<int>(std::lround(src.rect.w)), static_cast<int>(std::lround(src.rect.h))};
    const SDL_Rect to{0, 0, k.w, k.h};
    SDL_RenderCopy(renderer_, src.texture, &from, &to);
    // The source is shared with other commands, which expect it to blend.
    SDL_SetTextureBlendMode(src.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const std::uint64_t bytes = bytesOf(k.w, k.h);
    scaledBytes_ += bytes;
    scaled_.emplace(k.key, ScaledTexture{t, frame_, bytes});
    return t;
}

// The texture of a text, made on first use and marked as used in this frame. The entry is kept
// under the request as asked, not as shrunk, since callers look it up by what they asked for. Null
// only without a renderer; an entry may still have no face.
SdlRenderer::TextTexture* SdlRenderer::textTexture(const TextRequest& asked) {
    if (!renderer_) return nullptr;
    const std::uint64_t key = textKey(asked);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        // A text too large for its box shrinks until it fits, as the phone's best fit does.
        const TextRequest request = fonts_.fitted(asked);
        // Laid out and drawn at the output's pixel size, so it is shown unscaled.
        TextRequest sized = request;
        if (scale_ != 1) {
            // A 20 pixel font at scale 1.5 is drawn at 30. Size and outline stay at least 1, so a
            // small window cannot make a thin outline vanish.
            sized.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(request.pixelSize) * scale_)));
            sized.width = request.width * scale_;
            sized.height = request.height * scale_;
            if (request.outlinePx > 0)
                sized.outlinePx = std::max(1, static_cast<int>(std::lround(static_cast<float>(request.outlinePx) * scale_)));
        }
        TextTexture t;
        // Stays 0 for text that is unscaled or does not wrap, which turns the widening below off.
        std::size_t logicalLines = 0;
        if (scale_ != 1 && request.wrap && request.width > 0) {
            fonts_.layout(request, layout_);
            logicalLines = layout_.lines.size();
        }
        // layout_ is one buffer shared by all calls: each layout overwrites it, so the render
        // calls must follow the layout they belong to.
        fonts_.layout(sized, layout_);
        // Glyphs do not scale quite evenly: where the text at this size would
        // break into more lines than the layout was measured with, it gets a
        // little more room, keeping the lines the screen was laid out for.
        for (int widen = 0; widen < 3 && logicalLines > 0 && layout_.lines.size() > logicalLines; ++widen) {
            // Three rounds of 3 % add at most about 9.3 % to the width; after that an extra line
            // is accepted.
            sized.width *= 1.03f;
            fonts_.layout(sized, layout_);
        }
        if (SDL_Surface* face = fonts_.render(sized, layout_, false)) {
            t.w = face->w;
            t.h = face->h;
            t.face = makeTexture(face);
            SDL_FreeSurface(face);
        }
        if (SDL_Surface* outline = fonts_.render(sized, layout_, true)) {
            // No size is kept for the outline: rasterText draws it with the face's, so the two
            // surfaces have to be of equal size.
            t.outline = makeTexture(outline);
            SDL_FreeSurface(outline);
        }
        // Stored even when nothing could be drawn, so that such a text is not laid out again every
        // frame.
        it = texts_.emplace(key, t).first;
    }
    it->second.lastFrame = frame_;
    return &it->second;
}

// Finds where a text's texture goes: local is its rectangle in output pixels around the middle of
// the request's box, and out maps that to the output. The division by scale_ cancels the one in
// toOutput_, so with an unscaled m the factor is 1.5 * 1 / 1.5 = 1 and the glyphs are copied
// unfiltered.
void SdlRenderer::placeText(const TextRequest& request, const TextTexture& t, const Affine2& m, Affine2& out,
                            Rect& local) const {
    // The block of lines sits in the rectangle by the alignment, in the texture's pixels.
    out = toOutput_ * m * Affine2::scaling(1 / scale_, 1 / scale_);
    const float W = request.width * scale_, H = request.height * scale_;
    const float tw = static_cast<float>(t.w), th = static_cast<float>(t.h);
    const float col = static_cast<float>(anchorColumn(request.alignment)) * 0.5f;
    const float row = static_cast<float>(anchorRow(request.alignment)) * 0.5f;
    // For a box 300 wide and a text of 100, col 0, 0.5 and 1 give -150, -50 and 50. A text wider
    // than its box makes the difference negative and sticks out evenly when centred.
    const float x0 = -W * 0.5f + (W - tw) * col;
    const float top = H * 0.5f - (H - th) * row;
    local = {x0, top - th, tw, th};
}

// Draws from back to front: the passes, which are the letters again in another colour and place,
// then the outline, then the face itself. Another order would cover the letters.
void SdlRenderer::rasterText(const Command& c) {
    const TextRequest request = c.textRequest();
    if (request.text.empty()) return;
    TextTexture* found = textTexture(request);
    if (!found || !found->face) return;
    const TextTexture& t = *found;
    Affine2 m;
    Rect local;
    placeText(request, t, c.m, m, local);
    const TextEffects& effects = c.effects;
    // At its own size the text is moved to whole pixels, so the glyphs stay sharp. A turned text
    // is not affected, since drawQuad snaps only upright ones.
    const bool snap = std::fabs(m.a - 1) < 1e-3f && std::fabs(m.d - 1) < 1e-3f;

    Source face;
    face.texture = t.face;
    face.texW = t.w;
    face.texH = t.h;
    face.rect = {0, 0, local.w, local.h};
    for (int i = 0; i < effects.passCount; ++i) {
        const auto& pass = effects.passes[static_cast<std::size_t>(i)];
        const Vec2 o = pass.offset * scale_;
        drawQuad(face, {local.x + o.x, local.y + o.y, local.w, local.h}, m, pass.color, snap);
    }
    if (t.outline) {
        Source outline = face;
        outline.texture = t.outline;
        drawQuad(outline, local, m, effects.outlineColor, snap);
    }
    if (effects.gradient) drawGradientQuad(face, local, m, effects.gradientTop, effects.gradientBottom);
    else drawQuad(face, local, m, c.color, snap);
}

// The size a text takes, in the request's own units and not the output's. That is why the answers
// outlast a resize or dropped textures, and why this works without a renderer.
Vec2 SdlRenderer::measureText(const TextRequest& request) {
    // Fitters ask every frame; the answer only changes with the text or its width.
    std::uint64_t key = textKey(request);
    if (!request.wrap || request.width <= 0) key ^= 0x5bd1e995ULL;
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    // Emptied as a whole when it grows past 4096 entries, which bounds its memory when texts keep
    // changing, such as a running score.
    if (measured_.size() > 4096) measured_.clear();
    const Vec2 size = fonts_.measure(request);
    measured_.emplace(key, size);
    return size;
}

}  // namespace engine
