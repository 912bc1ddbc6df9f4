/*
 * Setters store the text's properties and mark the cached key dirty when a change can affect the
 * layout; the key is hashed again only when a request next needs it. Drawing and measuring both
 * build their request from the same fields, so a fitted size matches what is drawn. Colours,
 * fading and copies travel beside the request, outside the key. Without a render system, measuring
 * falls back to an estimate.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextColorEffect.h"

namespace engine::ui {

namespace {
// FNV-1a hashing: each byte is xored in before the multiply. Passing the previous result as h
// chains several fields into one hash, so their order matters.
std::uint64_t mix(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
    return h;
}
template <class T>
std::uint64_t mixValue(std::uint64_t h, T v) {
    // Hashes the value's raw bytes, so T must be a plain type without padding or pointers to its
    // content.
    return mix(h, &v, sizeof v);
}
}  // namespace

namespace {

// The line-break tag of the phone's rich text ("<br>", "<BR>", "<br/>", in any
// case) shows as a line break, wherever the text came from.
std::string BreakTags(const std::string& text) {
    if (text.find('<') == std::string::npos) return text;
    auto is = [&text](std::size_t k, char lower) {
        return k < text.size() && (text[k] == lower || text[k] == static_cast<char>(lower - 'a' + 'A'));
    };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<' && is(i + 1, 'b') && is(i + 2, 'r')) {
            std::size_t k = i + 3;
            while (k < text.size() && text[k] == ' ') ++k;
            // Spaces are accepted before the slash but not after it. Anything that does not close
            // here, such as "<bread>", falls through and is copied unchanged.
            if (k < text.size() && text[k] == '/') ++k;
            if (k < text.size() && text[k] == '>') {
                out.push_back('\n');
                i = k + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace

void Text::setText(std::string text) {
    // Tags are replaced before the comparison, so setting "a<br>b" again matches the stored text
    // with its line break and keeps the key.
    text = BreakTags(text);
    if (text == text_) return;
    text_ = std::move(text);
    touch();
}

void Text::setFont(std::string font) {
    if (font == font_) return;
    font_ = std::move(font);
    touch();
}

void Text::setFontSize(float size) {
    size = std::max(1.0f, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    touch();
}

void Text::setAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    touch();
}

void Text::setWrap(bool wrap) {
    wrap_ = wrap;
    touch();
}

void Text::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    touch();
}

void Text::setStyle(Style style) {
    style_ = std::move(style);
    touch();
}

void Text::setOutlineWidth(float w) {
    style_.outlineWidth = w;
    touch();
}

void Text::setFaceDilate(float d) {
    style_.faceDilate = d;
    touch();
}

int Text::outlinePixels() const {
    // No outline stays at 0, but any positive width gives at least one pixel: 0.3 at size 40 gives
    // 2, and 0.05 at size 32 rounds to 0 and is raised to 1.
    if (style_.outlineWidth <= 0) return 0;
    // The distance-field outline width is a share of the glyph's padding; a
    // stroke of about a sixth of the size at full width looks the same.
    const int px = static_cast<int>(std::lround(style_.outlineWidth * fontSize_ / 6.0f));
    return std::clamp(px, 1, 12);
}

std::uint64_t Text::key() const {
    if (!keyDirty_) return key_;
    std::uint64_t h = 14695981039346656037ULL;
    h = mix(h, text_.data(), text_.size());
    // The separator keeps the end of the text from running into the font name, so "ab" with "c"
    // differs from "a" with "bc".
    h = mixValue(h, '\x1f');
    h = mix(h, font_.data(), font_.size());
    h = mixValue(h, fontSize_);
    h = mixValue(h, static_cast<int>(alignment_));
    h = mixValue(h, wrap_);
    h = mixValue(h, lineSpacing_);
    // The drawn results are hashed, not the raw style: at size 32, widths 0.2 and 0.25 both give 1
    // pixel and share a key. The bold threshold below must stay the same as the one in request.
    h = mixValue(h, outlinePixels());
    h = mixValue(h, style_.faceDilate >= 0.2f);
    key_ = h;
    keyDirty_ = false;
    return key_;
}

TextRequest Text::request(float width, float height) const {
    TextRequest r;
    r.text = text_;
    r.font = font_;
    r.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_)));
    r.alignment = alignment_;
    r.width = width;
    r.height = height;
    r.wrap = wrap_;
    r.lineSpacing = lineSpacing_;
    r.outlinePx = outlinePixels();
    r.bold = style_.faceDilate >= 0.2f;
    r.key = key();
    return r;
}

void Text::draw(Renderer& renderer, const Affine2& toScreen, float alpha) {
    if (text_.empty()) return;
    Color c = color();
    c.a *= alpha;
    TextEffects effects;
    // The first enabled colour effect wins; later ones are ignored.
    for (const auto& comp : node().components())
        if (comp->enabled())
            if (const auto* g = comp->castOnce<TextColorEffect>(Component::kMemoTextColorEffect)) {
                effects.gradient = true;
                effects.gradientTop = g->faceTop();
                effects.gradientBottom = g->faceBottom();
                effects.gradientTop.a *= alpha;
                effects.gradientBottom.a *= alpha;
                // The effect replaces the face colour, so its alpha is what the copies fade with.
                c.a = std::max(effects.gradientTop.a, effects.gradientBottom.a);
                break;
            }
    // Tested after the colour effect, since that may make a text visible whose own colour is
    // transparent.
    if (c.a <= 0) return;
    const Vec2 size = node().size();
    effects.outlineColor = style_.outlineColor;
    effects.outlineColor.a *= c.a;
    collectEffects(node(), c.a, effects);
    renderer.drawText(request(size.x, size.y), toScreen, c, effects);
}

Vec2 Text::preferredSize(float width, bool fitWidth) {
    // Zero width leaves the lines unbounded when the width itself is being fitted; otherwise the
    // text wraps at its current width.
    const TextRequest r = request(fitWidth ? 0 : width, 0);
    if (auto* rs = RenderSystem::of(engine())) return rs->renderer().measureText(r);
    return estimateTextSize(r);
}

// Counts advances character by character and may break inside a word. At size 20, "abc" wrapped to
// width 25 advances 11 a letter, so the third starts a new line; with line spacing 1 the result is
// 22 by 48. Empty text has no lines and no size.
Vec2 estimateTextSize(const TextRequest& request) {
    // About half an em for a Latin letter, a full em for a wide (CJK) one.
    float lineWidth = 0, widest = 0;
    int lines = request.text.empty() ? 0 : 1;
    const float size = static_cast<float>(request.pixelSize);
    for (std::size_t i = 0; i < request.text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(request.text[i]);
        if (ch == '\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
            continue;
        }
        // Only a UTF-8 character's first byte adds an advance; a first byte from 0xE0 up begins a
        // sequence of three or four bytes, counted as wide.
        if ((ch & 0xC0) == 0x80) continue;  // continuation byte
        const float advance = ch >= 0xE0 ? size : size * 0.55f;
        // A line must already hold something before it breaks, so a character wider than the limit
        // does not leave an empty line before it.
        if (request.wrap && request.width > 0 && lineWidth + advance > request.width && lineWidth > 0) {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
        }
        lineWidth += advance;
    }
    widest = std::max(widest, lineWidth);
    return {std::ceil(widest), std::ceil(static_cast<float>(lines) * size * 1.2f * request.lineSpacing)};
}

}  // namespace engine::ui
