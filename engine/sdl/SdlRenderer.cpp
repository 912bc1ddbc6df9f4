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
constexpr std::array<int, 4> kBubblePixels = {32, 64, 128, 256};
constexpr std::size_t kMaxPlaceholdersPerFile = 8;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Steps of requested placeholder sizes, so a scale animation does not make a new picture every frame.
int sizeStep(float v) {
    static constexpr std::array<int, 14> steps = {8, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024};
    for (int s : steps)
        if (v <= static_cast<float>(s) * 1.05f) return s;
    return steps.back();
}

std::uint64_t textKey(const TextRequest& r) {
    std::uint64_t k = r.key ^ 0x9E3779B97F4A7C15ULL;
    const int width = r.wrap ? static_cast<int>(std::lround(r.width)) : -1;
    k ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) + 0x9E3779B97F4A7C15ULL + (k << 6) + (k >> 2);
    return k;
}

}  // namespace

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
        std::copy(row, row + argb->w, img.pixels.begin() + static_cast<std::ptrdiff_t>(y * argb->w));
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return img;
}

std::shared_ptr<Renderer> createOffscreenRenderer(const Resources& resources, int width, int height) {
    return SdlRenderer::createOffscreen(resources, width, height);
}

std::shared_ptr<SdlRenderer> SdlRenderer::createOffscreen(const Resources& resources, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        Log::error("Render: cannot make the off-screen surface (", SDL_GetError(), ")");
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::error("Render: cannot draw off-screen (", SDL_GetError(), ")");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::shared_ptr<SdlRenderer>(new SdlRenderer(resources, renderer, surface, width, height));
}

std::shared_ptr<SdlRenderer> SdlRenderer::createForWindow(const Resources& resources, SDL_Renderer* renderer, int width,
                                                          int height) {
    SDL_RenderSetLogicalSize(renderer, width, height);
    return std::shared_ptr<SdlRenderer>(new SdlRenderer(resources, renderer, nullptr, width, height));
}

SdlRenderer::SdlRenderer(const Resources& resources, SDL_Renderer* renderer, SDL_Surface* target, int width, int height)
    : resources_(resources), renderer_(renderer), target_(target), width_(width), height_(height), fonts_(resources) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { release(); }

void SdlRenderer::dropTextures() {
    for (auto& [path, f] : files_) {
        if (f.texture) SDL_DestroyTexture(f.texture);
        for (auto& p : f.placeholders) SDL_DestroyTexture(p.texture);
    }
    files_.clear();
    for (auto*& t : bubbles_)
        if (t) SDL_DestroyTexture(t), t = nullptr;
    for (auto& [key, t] : texts_) {
        if (t.face) SDL_DestroyTexture(t.face);
        if (t.outline) SDL_DestroyTexture(t.outline);
    }
    texts_.clear();
}

void SdlRenderer::release() {
    if (!alive_) return;
    dropTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    renderer_ = nullptr;
    target_ = nullptr;
    alive_ = false;
}

// ------------------------------------------------------------------ textures

SDL_Texture* SdlRenderer::makeTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t) {
        Log::error("Render: cannot make a texture (", SDL_GetError(), ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SdlRenderer::FileTexture& SdlRenderer::fileTexture(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    FileTexture f;
    std::optional<std::filesystem::path> file;
    if (Resources::isSafe(path)) file = resources_.resolve(path, kImageExtensions);
    else Log::error("Render: refused the sprite path \"", path, "\"");
    if (file) {
        if (SDL_Surface* s = IMG_Load(file->string().c_str())) {
            f.texture = makeTexture(s);
            f.w = s->w;
            f.h = s->h;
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
        for (const auto& p : file.placeholders)
            if (std::abs(p.w - w) + std::abs(p.h - h) < std::abs(best->w - w) + std::abs(best->h - h)) best = &p;
        return best->texture;
    }
    PixelImage img = paintPlaceholder(path, w, h);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32, img.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Surface* owned = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!owned) return nullptr;
    const std::string initials = placeholderInitials(path);
    const int labelSize = std::max(6, static_cast<int>(std::min(img.width, img.height) * 0.42f));
    if (SDL_Surface* label = fonts_.renderLabel(initials, labelSize)) {
        SDL_Rect at{(img.width - label->w) / 2, (img.height - label->h) / 2, label->w, label->h};
        SDL_SetSurfaceBlendMode(label, SDL_BLENDMODE_BLEND);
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
    if (t) {
        file.placeholders.push_back({w, h, t});
        ++stats_.placeholders;
    }
    return t;
}

SDL_Texture* SdlRenderer::bubbleTexture(BubbleLook look, float screenSize) {
    std::size_t step = 0;
    while (step + 1 < kBubblePixels.size() && static_cast<float>(kBubblePixels[step]) < screenSize) ++step;
    const auto color = static_cast<std::size_t>(std::clamp(static_cast<int>(look.color), 0, kBubbleColorCount - 1));
    const auto kind = static_cast<std::size_t>(std::clamp(static_cast<int>(look.kind), 0, kBubbleKindCount - 1));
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

std::optional<Vec2> SdlRenderer::spriteSize(const Sprite& sprite) {
    if (sprite.rect) return Vec2{sprite.rect->w, sprite.rect->h};
    if (sprite.source == Sprite::Source::Bubble) return Vec2{128, 128};
    if (sprite.source != Sprite::Source::File || !alive_) return std::nullopt;
    const FileTexture& f = fileTexture(sprite.path);
    if (f.missing) return std::nullopt;
    return Vec2{static_cast<float>(f.w), static_cast<float>(f.h)};
}

// ------------------------------------------------------------------ frame

void SdlRenderer::rasterBegin(Color background) {
    if (!target_) {
        // Black bars beside the portrait picture; the picture itself gets the background.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Color bg = sdlColor(background);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_Rect all{0, 0, width_, height_};
        SDL_RenderFillRect(renderer_, &all);
    } else {
        const SDL_Color bg = sdlColor(background);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    }
}

void SdlRenderer::rasterClip(const Rect* screenRect) {
    if (!screenRect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(screenRect->x));
    const int x1 = static_cast<int>(std::ceil(screenRect->x + screenRect->w));
    const int top = static_cast<int>(std::floor(static_cast<float>(height_) - (screenRect->y + screenRect->h)));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(height_) - screenRect->y));
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // nothing shows (an empty rect would lift the clip)
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::evictTexts() {
    // Texts unseen for a while let their textures go.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastFrame + 300 < frame_) {
            if (it->second.face) SDL_DestroyTexture(it->second.face);
            if (it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::present() {
    if (alive_ && !target_) SDL_RenderPresent(renderer_);
}

namespace {
// Writes the PNG and closes the file itself: a write that fails only when the
// buffer is flushed (a full disk) must not count as written.
bool writePng(SDL_Surface* surface, const std::filesystem::path& file) {
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    if (!out) return false;
    const bool saved = IMG_SavePNG_RW(surface, out, 0) == 0;
    const bool closed = SDL_RWclose(out) == 0;
    return saved && closed;
}
}  // namespace

bool SdlRenderer::savePng(const std::filesystem::path& file) {
    if (!alive_) return false;
    if (target_) {
        rasterizeLastFrame();
        return writePng(target_, file);
    }
    SDL_RenderFlush(renderer_);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!shot) return false;
    // The logical size would scale the read; read the whole output as it is shown.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0;
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    const bool ok = read && writePng(shot, file);
    SDL_FreeSurface(shot);
    return ok;
}

// ------------------------------------------------------------------ drawing

void SdlRenderer::drawQuad(const Source& src, const Rect& local, const Affine2& m, Color tint, bool snap) {
    const SDL_Color c = sdlColor(tint);
    if (c.a == 0) return;
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        const Vec2 p0 = m.apply({local.x, local.y});
        const Vec2 p1 = m.apply({local.x + local.w, local.y + local.h});
        SDL_FRect dst{std::min(p0.x, p1.x), static_cast<float>(height_) - std::max(p0.y, p1.y), std::fabs(p1.x - p0.x),
                      std::fabs(p1.y - p0.y)};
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
        SDL_SetTextureColorMod(src.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(src.texture, c.a);
        const SDL_Rect srcRect{static_cast<int>(std::lround(src.rect.x)), static_cast<int>(std::lround(src.rect.y)),
                               static_cast<int>(std::lround(src.rect.w)), static_cast<int>(std::lround(src.rect.h))};
        const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
        if (flip == 0) SDL_RenderCopyF(renderer_, src.texture, &srcRect, &dst);
        else SDL_RenderCopyExF(renderer_, src.texture, &srcRect, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Rotated or skewed: two textured triangles.
    const Vec2 corners[4] = {{local.x, local.y + local.h}, {local.x + local.w, local.y + local.h}, {local.x + local.w, local.y},
                             {local.x, local.y}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = toSdl(m.apply(corners[i]));
        v[i].color = c;
        if (src.texture && src.texW > 0 && src.texH > 0) {
            v[i].tex_coord = {(src.rect.x + uv[i][0] * src.rect.w) / static_cast<float>(src.texW),
                              (src.rect.y + uv[i][1] * src.rect.h) / static_cast<float>(src.texH)};
        } else {
            v[i].tex_coord = {0, 0};
        }
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (src.texture) {
        SDL_SetTextureColorMod(src.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(src.texture, 255);
    }
    SDL_RenderGeometry(renderer_, src.texture, v, 4, indices, 6);
}

void SdlRenderer::drawGradientQuad(const Source& src, const Rect& local, const Affine2& m, Color top, Color bottom) {
    const SDL_Color ct = sdlColor(top), cb = sdlColor(bottom);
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

void SdlRenderer::drawRadial(const Source& src, const Rect& local, const Affine2& m, Color tint, const FillSpec& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const float pi = std::numbers::pi_v<float>;
    const float startAngles[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
    const float start = startAngles[std::clamp(fill.origin, 0, 3)];
    const float sweep = 2 * pi * amount * (fill.clockwise ? -1.0f : 1.0f);
    const float hw = local.w * 0.5f, hh = local.h * 0.5f;
    const Vec2 centre{local.x + hw, local.y + hh};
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
        float rel = (ca - start) * (fill.clockwise ? -1.0f : 1.0f);
        while (rel <= 0) rel += 2 * pi;
        while (rel > 2 * pi) rel -= 2 * pi;
        if (rel < std::fabs(sweep)) passed[passedCount++] = rel;
    }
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

void SdlRenderer::rasterSprite(const Sprite& sprite, const Affine2& m, const Rect& local, Color tint, const FillSpec& fill) {
    if (local.w == 0 || local.h == 0) return;
    const float screenW = std::hypot(m.a, m.b) * std::fabs(local.w);
    const float screenH = std::hypot(m.c, m.d) * std::fabs(local.h);

    Source src;
    if (sprite.source == Sprite::Source::File) {
        FileTexture& f = fileTexture(sprite.path);
        if (!f.missing) {
            src.texture = f.texture;
            src.texW = f.w;
            src.texH = f.h;
            if (sprite.rect) {
                // Sprite rectangles count from the texture's lower-left corner.
                const Rect r = *sprite.rect;
                const float x = std::clamp(r.x, 0.0f, static_cast<float>(f.w));
                const float w = std::clamp(r.w, 0.0f, static_cast<float>(f.w) - x);
                const float yUp = std::clamp(r.y, 0.0f, static_cast<float>(f.h));
                const float h = std::clamp(r.h, 0.0f, static_cast<float>(f.h) - yUp);
                src.rect = {x, static_cast<float>(f.h) - yUp - h, w, h};
            } else {
                src.rect = {0, 0, static_cast<float>(f.w), static_cast<float>(f.h)};
            }
        } else {
            const float wantW = sprite.rect ? sprite.rect->w : screenW;
            const float wantH = sprite.rect ? sprite.rect->h : screenH;
            const int w = sizeStep(wantW), h = sizeStep(wantH);
            src.texture = placeholderTexture(f, sprite.path, w, h);
            src.texW = w;
            src.texH = h;
            src.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        }
        if (!src.texture) return;
    } else if (sprite.source == Sprite::Source::Bubble) {
        src.texture = bubbleTexture(sprite.bubble, std::max(screenW, screenH));
        if (!src.texture) return;
        SDL_QueryTexture(src.texture, nullptr, nullptr, &src.texW, &src.texH);
        src.rect = {0, 0, static_cast<float>(src.texW), static_cast<float>(src.texH)};
    }

    Rect part = local;
    SDL_FRect cut = src.rect;
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    switch (fill.method) {
        case FillSpec::Method::None: break;
        case FillSpec::Method::Horizontal:
            if (amount <= 0) return;
            part.w = local.w * amount;
            cut.w = src.rect.w * amount;
            if (fill.origin == 1) {
                part.x = local.x + local.w - part.w;
                cut.x = src.rect.x + src.rect.w - cut.w;
            }
            break;
        case FillSpec::Method::Vertical:
            if (amount <= 0) return;
            part.h = local.h * amount;
            cut.h = src.rect.h * amount;
            if (fill.origin == 1) part.y = local.y + local.h - part.h;
            else cut.y = src.rect.y + src.rect.h - cut.h;  // the bottom rows of the picture
            break;
        case FillSpec::Method::Radial360:
            if (amount < 1) {
                drawRadial(src, local, m, tint, fill);
                return;
            }
            break;
    }
    src.rect = cut;
    drawQuad(src, part, m, tint, false);
}



void SdlRenderer::rasterText(const TextRequest& request, const Affine2& m, Color color, const TextEffects& effects) {
    if (request.text.empty()) return;
    const std::uint64_t key = textKey(request);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextTexture t;
        fonts_.layout(request, layout_);
        if (SDL_Surface* face = fonts_.render(request, layout_, false)) {
            t.w = face->w;
            t.h = face->h;
            t.face = makeTexture(face);
            SDL_FreeSurface(face);
        }
        if (SDL_Surface* outline = fonts_.render(request, layout_, true)) {
            t.outline = makeTexture(outline);
            SDL_FreeSurface(outline);
        }
        it = texts_.emplace(key, t).first;
    }
    TextTexture& t = it->second;
    t.lastFrame = frame_;
    if (!t.face) return;

    // The block of lines sits in the rectangle by the alignment.
    const float W = request.width, H = request.height;
    const float tw = static_cast<float>(t.w), th = static_cast<float>(t.h);
    const float col = static_cast<float>(anchorColumn(request.alignment)) * 0.5f;
    const float row = static_cast<float>(anchorRow(request.alignment)) * 0.5f;
    const float x0 = -W * 0.5f + (W - tw) * col;
    const float top = H * 0.5f - (H - th) * row;
    const Rect local{x0, top - th, tw, th};
    const bool snap = std::fabs(m.a - 1) < 1e-3f && std::fabs(m.d - 1) < 1e-3f;

    Source face;
    face.texture = t.face;
    face.texW = t.w;
    face.texH = t.h;
    face.rect = {0, 0, tw, th};
    for (int i = 0; i < effects.passCount; ++i) {
        const auto& pass = effects.passes[static_cast<std::size_t>(i)];
        drawQuad(face, {local.x + pass.offset.x, local.y + pass.offset.y, local.w, local.h}, m, pass.color, snap);
    }
    if (t.outline) {
        Source outline = face;
        outline.texture = t.outline;
        drawQuad(outline, local, m, effects.outlineColor, snap);
    }
    if (effects.gradient) drawGradientQuad(face, local, m, effects.gradientTop, effects.gradientBottom);
    else drawQuad(face, local, m, color, snap);
}

// ------------------------------------------------------------------ recording
//
// Off screen, a frame is recorded as it is drawn and turned into pixels when a
// picture is asked for: software blending of a full portrait screen costs far
// more than a frame's budget, and a headless run looks at few of its frames.
// The window draws at once (its renderer does the work on the graphics card).

SdlRenderer::Command& SdlRenderer::record(Command::Kind kind) {
    if (recording_ == commands_.size()) commands_.emplace_back();
    Command& c = commands_[recording_++];
    c.kind = kind;
    return c;
}

void SdlRenderer::beginFrame(Color background) {
    if (!alive_) return;
    ++frame_;
    stats_.sprites = stats_.texts = 0;
    if (frame_ % 120 == 0) evictTexts();
    if (!deferred()) {
        rasterBegin(background);
        return;
    }
    recording_ = 0;
    record(Command::Kind::Begin).color = background;
}

void SdlRenderer::setClip(const Rect* screenRect) {
    if (!alive_) return;
    if (!deferred()) {
        rasterClip(screenRect);
        return;
    }
    Command& c = record(Command::Kind::Clip);
    c.hasClip = screenRect != nullptr;
    if (screenRect) c.local = *screenRect;
}

void SdlRenderer::drawSprite(const Sprite& sprite, const Affine2& m, const Rect& local, Color tint, const FillSpec& fill) {
    if (!alive_) return;
    ++stats_.sprites;
    if (!deferred()) {
        rasterSprite(sprite, m, local, tint, fill);
        return;
    }
    Command& c = record(Command::Kind::Sprite);
    c.sprite = sprite;  // keeps the element's string storage from frame to frame
    c.m = m;
    c.local = local;
    c.color = tint;
    c.fill = fill;
}

void SdlRenderer::fillRect(const Affine2& m, const Rect& local, Color color) {
    drawSprite(Sprite::none(), m, local, color, FillSpec{});
}

void SdlRenderer::drawText(const TextRequest& request, const Affine2& m, Color color, const TextEffects& effects) {
    if (!alive_) return;
    ++stats_.texts;
    if (!deferred()) {
        rasterText(request, m, color, effects);
        return;
    }
    Command& c = record(Command::Kind::Text);
    c.text.assign(request.text);
    c.font.assign(request.font);
    c.request = request;
    c.m = m;
    c.color = color;
    c.effects = effects;
}

void SdlRenderer::endFrame() {
    if (!alive_) return;
    if (!deferred()) {
        SDL_RenderFlush(renderer_);
        return;
    }
    recorded_ = recording_;
    rasterized_ = false;
}

void SdlRenderer::rasterizeLastFrame() {
    if (!alive_ || rasterized_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (recorded_ == 0) rasterBegin({0, 0, 0, 1});
    for (std::size_t i = 0; i < recorded_; ++i) {
        Command& c = commands_[i];
        switch (c.kind) {
            case Command::Kind::Begin: rasterBegin(c.color); break;
            case Command::Kind::Clip: rasterClip(c.hasClip ? &c.local : nullptr); break;
            case Command::Kind::Sprite: rasterSprite(c.sprite, c.m, c.local, c.color, c.fill); break;
            case Command::Kind::Text:
                c.request.text = c.text;
                c.request.font = c.font;
                rasterText(c.request, c.m, c.color, c.effects);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    rasterized_ = true;
}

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
        for (int x = 0; x < img.width; ++x) img.pixels[static_cast<std::size_t>(y * img.width + x)] = row[x] | 0xFF000000u;
    }
    SDL_UnlockSurface(target_);
    return img;
}

Vec2 SdlRenderer::measureText(const TextRequest& request) {
    // Fitters ask every frame; the answer only changes with the text or its width.
    std::uint64_t key = textKey(request);
    if (!request.wrap || request.width <= 0) key ^= 0x5bd1e995ULL;
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    if (measured_.size() > 4096) measured_.clear();
    const Vec2 size = fonts_.measure(request);
    measured_.emplace(key, size);
    return size;
}

}  // namespace engine
