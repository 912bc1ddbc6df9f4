/*
 * Paints pictures on the CPU by measuring, for each pixel, a signed distance to a shape (negative
 * inside), turning it into a soft edge with cover and blending the shape's colour with over.
 * paintBubble maps pixels to a square from -1 to 1 with y up, and paintPixel stacks the layers
 * there from back to front, so the order of the over calls decides what hides what.
 * paintPlaceholder uses the same helpers in plain pixel units, with a colour hashed from the name.
 * Both finish each pixel with pack, and no state is kept between pixels or calls.
 */
#include "engine/render/BubblePainter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {

namespace {

struct RGBA {
    float r = 0, g = 0, b = 0, a = 0;
};

RGBA rgb(float r, float g, float b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
RGBA scaled(RGBA c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }
RGBA lerp(RGBA a, RGBA b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Source over destination, straight alpha.
void over(RGBA& dst, RGBA src, float coverage) {
    const float sa = std::clamp(src.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    // Dividing by the combined alpha keeps the colour straight. Half-covered white over an empty
    // pixel stays white with alpha 0.5, and over opaque black it becomes 0.5 grey with alpha 1.
    const float oa = sa + dst.a * (1 - sa);
    if (oa <= 0) return;
    dst.r = (src.r * sa + dst.r * dst.a * (1 - sa)) / oa;
    dst.g = (src.g * sa + dst.g * dst.a * (1 - sa)) / oa;
    dst.b = (src.b * sa + dst.b * dst.a * (1 - sa)) / oa;
    dst.a = oa;
}

// The edge is a ramp aa wide, centred on the outline: distance 0 gives 0.5, -aa/2 gives 1 and
// +aa/2 gives 0. Both arguments must be in the same units, and aa must be above zero.
float cover(float signedDistance, float aa) { return std::clamp(0.5f - signedDistance / aa, 0.0f, 1.0f); }

float sdSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    // h is how far along the segment the nearest point lies, held to the ends. A segment of zero
    // length uses h = 0, which makes this the distance to a and avoids dividing by zero. The
    // result is never negative, so callers subtract half a thickness to get a line with an inside.
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).length();
}

template <std::size_t N>
float sdPolygon(Vec2 p, const std::array<Vec2, N>& v) {
    float d = (p - v[0]).length();
    float s = 1;
    // j trails i and starts at the last corner, so the closing edge is measured too. The sign
    // flips at each edge that a horizontal ray from p crosses; an odd count leaves p inside and
    // the result negative, which also works for notched outlines such as the bolt.
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        d = std::min(d, sdSegment(p, v[j], v[i]));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y;
        const float cross = (v[j].x - v[i].x) * (p.y - v[i].y) - (v[j].y - v[i].y) * (p.x - v[i].x);
        if ((c1 && c2 && cross > 0) || (!c1 && !c2 && cross < 0)) s = -s;
    }
    return s * d;
}

// An ellipse's distance, close enough for small tilted highlights.
float sdEllipse(Vec2 p, Vec2 centre, Vec2 radii, float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vec2 d = p - centre;
    // Turning the point back by the angle puts it in the ellipse's own axes, so positive degrees
    // tilt the shape counter-clockwise with y up.
    const float x = d.x * std::cos(rad) + d.y * std::sin(rad);
    const float y = -d.x * std::sin(rad) + d.y * std::cos(rad);
    // k is 1 on the outline and grows in proportion outwards. Scaling by the smaller radius
    // understates distances along the long axis: with radii 0.30 and 0.15, a point 0.6 out on the
    // long axis gives 0.15 instead of 0.3. Both radii must be above zero.
    const float k = std::sqrt((x * x) / (radii.x * radii.x) + (y * y) / (radii.y * radii.y));
    return (k - 1) * std::min(radii.x, radii.y);
}

// A lit sphere of radius r at the origin: the colour at p (light from the upper left).
RGBA shadeSphere(RGBA base, Vec2 p, float r) {
    // Pixels of the soft edge can lie just outside the sphere; capping q at 1 keeps the square
    // root below from going negative.
    const float q = std::min(1.0f, (p.x * p.x + p.y * p.y) / (r * r));
    const float nz = std::sqrt(1 - q);
    const float nx = p.x / r, ny = p.y / r;
    constexpr float lx = -0.45f, ly = 0.55f, lz = 0.70f;
    const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    // The light vector is close to unit length, so brightness runs from 0.55 in shadow to about
    // 1.15 facing the light, and scaled caps the channels at 1.
    RGBA c = scaled(base, 0.55f + 0.6f * diffuse);
    // A soft darker band at the rim gives the bubble its edge.
    const float rim = std::clamp((std::sqrt(q) - 0.82f) / 0.18f, 0.0f, 1.0f);
    c = lerp(c, scaled(base, 0.45f), rim * 0.8f);
    c.a = base.a;
    return c;
}

RGBA kindBase(BubbleLook look) {
    const Color b = bubbleBaseColor(look.color);
    return {b.r, b.g, b.b, 1};
}

// scale shrinks and moves both highlights together to suit a smaller body. They are not clipped to
// the body, so they have to land within it.
void glossy(RGBA& px, Vec2 p, float aa, float scale) {
    over(px, rgb(255, 255, 255, 0.75f), cover(sdEllipse(p, {-0.33f * scale, 0.42f * scale}, {0.30f * scale, 0.15f * scale}, 35), aa));
    over(px, rgb(255, 255, 255, 0.55f), cover((p - Vec2{0.36f * scale, -0.40f * scale}).length() - 0.07f * scale, aa));
}

RGBA paintPixel(BubbleLook look, Vec2 p, float aa) {
    RGBA px;
    // The margin of 0.06 leaves room for the outer half of the soft edge, which is 1.2 / size wide
    // and so fits from 20 pixels up.
    const float r = 0.94f;
    const float d = p.length() - r;
    const RGBA base = kindBase(look);

    // Kinds with a body of their own are painted completely in their case. The rest share the
    // default case, a glossy sphere in the bubble's colour with an emblem chosen by a second
    // switch.
    switch (look.kind) {
        case BubbleKind::Stone: {
            const RGBA stone = rgb(128, 122, 116);
            over(px, shadeSphere(stone, p, r), cover(d, aa));
            const std::array<std::array<Vec2, 2>, 4> cracks = {{{{{-0.5f, 0.4f}, {-0.05f, 0.05f}}},
                                                                  {{{-0.05f, 0.05f}, {0.2f, -0.55f}}},
                                                                  {{{-0.05f, 0.05f}, {0.55f, 0.25f}}},
                                                                  {{{0.2f, -0.55f}, {0.45f, -0.62f}}}}};
            // 10 is farther than any point in the square can be from the lines, so the first min
            // always replaces it. The smallest distance joins the cracks into one shape, which is
            // blended once and so doesn't darken where they meet.
            float crack = 10;
            for (const auto& c : cracks) crack = std::min(crack, sdSegment(p, c[0], c[1]) - 0.035f);
            over(px, rgb(60, 55, 52), cover(crack, aa) * cover(d, aa));
            over(px, rgb(255, 255, 255, 0.35f), cover(sdEllipse(p, {-0.35f, 0.45f}, {0.25f, 0.12f}, 35), aa));
            break;
        }
        case BubbleKind::Ice: {
            // Ice without a colour stays pale blue; otherwise a quarter of the bubble's colour is
            // mixed in. The alpha set below passes through shadeSphere and leaves the body
            // slightly see-through.
            RGBA ice = lerp(rgb(190, 235, 255), base, look.color == BubbleColor::None ? 0.0f : 0.25f);
            ice.a = 0.9f;
            over(px, shadeSphere(ice, p, r), cover(d, aa));
            float facets = 10;
            for (int i = 0; i < 3; ++i) {
                // Three full diameters 60 degrees apart make six arms, turned by 0.3 radians so
                // that none lies level.
                const float ang = static_cast<float>(i) * std::numbers::pi_v<float> / 3 + 0.3f;
                const Vec2 dir{std::cos(ang) * 0.7f, std::sin(ang) * 0.7f};
                facets = std::min(facets, sdSegment(p, dir * -1.0f, dir) - 0.02f);
            }
            over(px, rgb(255, 255, 255, 0.7f), cover(facets, aa) * cover(d, aa));
            // Taking the absolute value turns the disc's distance into a ring: this one covers d
            // from -0.06 to 0, which is radius 0.88 to 0.94.
            over(px, rgb(240, 250, 255), cover(std::fabs(d + 0.03f) - 0.03f, aa));
            glossy(px, p, aa, 1);
            break;
        }
        case BubbleKind::Air: {
            over(px, rgb(200, 230, 255, 0.22f), cover(d, aa));
            over(px, rgb(235, 248, 255, 0.9f), cover(std::fabs(d + 0.05f) - 0.05f, aa));
            glossy(px, p, aa, 1);
            break;
        }
        case BubbleKind::Spike: {
            const float core = 0.70f;
            float spikes = 10;
            for (int i = 0; i < 8; ++i) {
                const float ang = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
                const Vec2 dir{std::cos(ang), std::sin(ang)};
                const Vec2 side{-dir.y, dir.x};
                // The base corners are about 0.63 from the centre, inside the core of 0.70 painted
                // afterwards, so the core hides where the spikes join it.
                const std::array<Vec2, 3> tri = {dir * 0.98f, dir * 0.6f + side * 0.2f, dir * 0.6f - side * 0.2f};
                spikes = std::min(spikes, sdPolygon(p, tri));
            }
            over(px, rgb(170, 170, 180), cover(spikes, aa));
            over(px, shadeSphere(rgb(110, 110, 125), p, core), cover(p.length() - core, aa));
            glossy(px, p, aa, 0.75f);
            break;
        }
        case BubbleKind::HangPoint: {
            // The band reaches from radius 0.42 to 0.82, and the hole in the middle stays
            // transparent because nothing else is painted there.
            const float ring = std::fabs(p.length() - 0.62f) - 0.2f;
            over(px, shadeSphere(rgb(175, 180, 190), p, 0.82f), cover(ring, aa));
            over(px, rgb(90, 95, 105), cover(std::fabs(p.length() - 0.62f) - 0.02f, aa) * cover(ring, aa) * 0.6f);
            over(px, rgb(255, 255, 255, 0.5f), cover(sdEllipse(p, {-0.4f, 0.5f}, {0.16f, 0.07f}, 40), aa));
            break;
        }
        case BubbleKind::Bomb: {
            const float core = 0.80f;
            // The body sits a little low to make room for the fuse. The fuse is painted first and
            // starts inside the body's circle, so the body covers its lower end.
            const Vec2 c{0, -0.1f};
            over(px, rgb(150, 110, 70), cover(sdSegment(p, {0.35f, 0.55f}, {0.55f, 0.85f}) - 0.06f, aa));
            over(px, shadeSphere(rgb(55, 55, 70), p - c, core), cover((p - c).length() - core, aa));
            const float spark = (p - Vec2{0.58f, 0.88f}).length() - 0.1f;
            over(px, rgb(255, 210, 60), cover(spark, aa));
            over(px, rgb(255, 255, 255, 0.5f), cover(sdEllipse(p, {-0.3f, 0.25f}, {0.22f, 0.1f}, 35), aa));
            break;
        }
        case BubbleKind::Rainbow: {
            const float ang = std::atan2(p.y, p.x);
            // The angle becomes 0 to 6, and the remainder keeps the sector within 0 to 4 even at
            // exactly 6. Adding 1 then skips None: straight to the right, hue is 3 and the colour
            // is value 4, Green.
            const float hue = (ang / (2 * std::numbers::pi_v<float>) + 0.5f) * 6;
            const int sector = static_cast<int>(hue) % 5;
            const RGBA seg = kindBase({static_cast<BubbleColor>(sector + 1), BubbleKind::Plain});
            over(px, shadeSphere(seg, p, r), cover(d, aa));
            glossy(px, p, aa, 1);
            break;
        }
        default: {
            over(px, shadeSphere(base, p, r), cover(d, aa));
            glossy(px, p, aa, 1);
            // Emblem layers are multiplied by this so that they end at the bubble's edge.
            const float inside = cover(d, aa);
            switch (look.kind) {
                case BubbleKind::Elf: {
                    for (float ex : {-0.25f, 0.25f}) {
                        over(px, rgb(30, 25, 35), cover((p - Vec2{ex, 0.05f}).length() - 0.11f, aa));
                        over(px, rgb(255, 255, 255), cover((p - Vec2{ex - 0.03f, 0.09f}).length() - 0.035f, aa));
                    }
                    // max keeps only what lies in both shapes: a thin ring around (0, -0.12) and
                    // the half-plane below y = -0.2, which leaves the lower arc.
                    const float smile = std::max(std::fabs((p - Vec2{0, -0.12f}).length() - 0.25f) - 0.035f, p.y + 0.2f);
                    over(px, rgb(30, 25, 35), cover(smile, aa));
                    break;
                }
                case BubbleKind::Fire: {
                    const std::array<Vec2, 6> flame = {Vec2{0, 0.62f},  Vec2{0.3f, 0.05f},   Vec2{0.28f, -0.3f},
                                                       Vec2{0, -0.48f}, Vec2{-0.28f, -0.3f}, Vec2{-0.3f, 0.05f}};
                    over(px, rgb(255, 120, 20), cover(sdPolygon(p, flame) - 0.04f, aa) * inside);
                    // Scaling the point up by 1.8 draws the same flame 1.8 times smaller, set low
                    // inside the outer one. Distances grow by the same factor, so aa is scaled
                    // too, or the inner edge would come out sharper than the others.
                    over(px, rgb(255, 230, 90), cover(sdPolygon(p * 1.8f - Vec2{0, -0.35f}, flame), aa * 1.8f) * inside);
                    break;
                }
                case BubbleKind::Lightning: {
                    const std::array<Vec2, 6> bolt = {Vec2{0.12f, 0.65f},  Vec2{-0.3f, -0.02f}, Vec2{-0.02f, -0.02f},
                                                      Vec2{-0.14f, -0.65f}, Vec2{0.3f, 0.08f},  Vec2{0.02f, 0.08f}};
                    // Subtracting 0.06 grows the bolt on all sides; painted first, the larger dark
                    // copy shows as an outline around the bright one.
                    over(px, rgb(60, 40, 0, 0.6f), cover(sdPolygon(p, bolt) - 0.06f, aa) * inside);
                    over(px, rgb(255, 235, 60), cover(sdPolygon(p, bolt), aa) * inside);
                    break;
                }
                case BubbleKind::Wood: {
                    over(px, rgb(60, 170, 60), cover(sdEllipse(p, {0, 0}, {0.52f, 0.26f}, 40), aa) * inside);
                    over(px, rgb(30, 100, 30), cover(sdSegment(p, {-0.38f, -0.32f}, {0.38f, 0.32f}) - 0.025f, aa) * inside);
                    break;
                }
                case BubbleKind::Frost: {
                    float flake = 10;
                    for (int i = 0; i < 3; ++i) {
                        // The extra quarter turn stands the first arm upright.
                        const float ang = static_cast<float>(i) * std::numbers::pi_v<float> / 3 + std::numbers::pi_v<float> / 2;
                        const Vec2 dir{std::cos(ang) * 0.58f, std::sin(ang) * 0.58f};
                        flake = std::min(flake, sdSegment(p, dir * -1.0f, dir) - 0.045f);
                    }
                    over(px, rgb(40, 70, 120, 0.5f), cover(flake - 0.04f, aa) * inside);
                    over(px, rgb(245, 252, 255), cover(flake, aa) * inside);
                    break;
                }
                case BubbleKind::Laser: {
                    // Only the height is measured, so the beam has no ends of its own and inside
                    // cuts it at the bubble's edge. The glow before it reaches 0.2 from the centre
                    // line, the core 0.1.
                    const float beam = std::fabs(p.y) - 0.1f;
                    over(px, rgb(255, 80, 80, 0.5f), cover(beam - 0.1f, aa) * inside);
                    over(px, rgb(255, 250, 250), cover(beam, aa) * inside);
                    break;
                }
                default: break;
            }
        }
    }
    return px;
}

std::uint32_t pack(RGBA c) {
    // Clamping before rounding keeps each channel within 0 to 255, so it cannot spill into its
    // neighbour's bits; 0.5 becomes 128.
    auto ch = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

}  // namespace

Color bubbleBaseColor(BubbleColor color) {
    switch (color) {
        case BubbleColor::Red: return {0.90f, 0.22f, 0.24f, 1};
        case BubbleColor::Yellow: return {0.98f, 0.80f, 0.16f, 1};
        case BubbleColor::Blue: return {0.20f, 0.50f, 0.95f, 1};
        case BubbleColor::Green: return {0.28f, 0.76f, 0.30f, 1};
        case BubbleColor::Purple: return {0.64f, 0.32f, 0.88f, 1};
        case BubbleColor::None: break;
    }
    // None and values outside the enum end here, in a pale grey.
    return {0.85f, 0.87f, 0.90f, 1};
}

PixelImage paintBubble(BubbleLook look, int size) {
    // Limiting the size first keeps size * size within int and the divisions by size valid.
    size = std::clamp(size, 4, 1024);
    PixelImage img{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size))};
    // A pixel is 2 / size wide in these coordinates, so the edge ramp spans 1.2 pixels at any
    // size.
    const float aa = 2.4f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples are taken at pixel centres. With size 4 the first pixel is at (-0.75, 0.75),
            // so row 0 is the top of the picture.
            const Vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1,
                         1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2};
            img.pixels[static_cast<std::size_t>(y * size + x)] = pack(paintPixel(look, p, aa));
        }
    return img;
}

Color placeholderColor(std::string_view name) {
    // This is the 32-bit FNV-1a hash; it relies on unsigned wrap-around. The same name gives the
    // same colour on each run, and the cast to unsigned char keeps that true where char is signed.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // A hue from the name at a calm saturation, so neighbours differ but none shouts.
    const float hue = static_cast<float>(h % 360u);
    const float s = 0.45f, v = 0.78f;
    const float c = v * s;
    // HSV to RGB: c is the spread between the strongest and weakest channel, x the middle one and
    // m the grey added to all three. Hue 90 gives x = c / 2 and about (0.60, 0.78, 0.43).
    const float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
    const float m = v - c;
    float r = 0, g = 0, b = 0;
    if (hue < 60) r = c, g = x;
    else if (hue < 120) r = x, g = c;
    else if (hue < 180) g = c, b = x;
    else if (hue < 240) g = x, b = c;
    else if (hue < 300) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, 1};
}

PixelImage paintPlaceholder(std::string_view name, int width, int height) {
    width = std::clamp(width, 1, 2048);
    height = std::clamp(height, 1, 2048);
    PixelImage img{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    const Color base = placeholderColor(name);
    const RGBA fill{base.r, base.g, base.b, 1};
    const RGBA rim = scaled(fill, 0.6f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float radius = std::min(w, h) * 0.18f;
    // Very small pictures still get a rim one pixel wide.
    const float border = std::max(1.0f, std::min(w, h) * 0.04f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance to a rounded rectangle filling the picture.
            const float px = std::fabs(static_cast<float>(x) + 0.5f - w * 0.5f) - (w * 0.5f - radius);
            const float py = std::fabs(static_cast<float>(y) + 0.5f - h * 0.5f) - (h * 0.5f - radius);
            // Near a corner both offsets are positive and their length rounds it; elsewhere the
            // larger offset decides. In a 100 by 100 picture the radius is 18, so the middle pixel
            // of the left edge has an offset of 17.5 and d = -0.5, just inside.
            const float outside = Vec2{std::max(px, 0.0f), std::max(py, 0.0f)}.length() + std::min(std::max(px, py), 0.0f);
            const float d = outside - radius;
            RGBA out;
            over(out, rim, cover(d, 1.0f));
            // Adding border moves the outline inwards, so the fill leaves the rim visible around
            // it.
            over(out, fill, cover(d + border, 1.0f));
            img.pixels[static_cast<std::size_t>(y * width + x)] = pack(out);
        }
    return img;
}

std::string placeholderInitials(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // A dot at the very start is not taken as an extension, so a name such as ".png" keeps its
    // letters.
    if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    std::string words[2];
    int count = 0;
    std::string current;
    // Ends the current run of letters. Empty runs are skipped, so repeated separators add no word,
    // and words after the second are dropped.
    auto flush = [&] {
        if (!current.empty() && count < 2) words[count++] = current;
        current.clear();
    };
    for (char c : name) {
        // Digits and signs both split words, so "btn2close" gives "BC".
        if (std::isalpha(static_cast<unsigned char>(c))) current += c;
        else flush();
    }
    // A name that ends in a letter still has its last word open here.
    flush();
    if (count == 0) return "?";
    std::string out;
    if (count == 1) {
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(words[0][0])));
        if (words[0].size() > 1) out += static_cast<char>(std::tolower(static_cast<unsigned char>(words[0][1])));
    } else {
        for (const auto& w : words) out += static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    }
    return out;
}

}  // namespace engine
