/*
 * Lays out text and rasterises it with SDL_ttf, choosing a face for each character. A request goes
 * through decode, which fills chars_ with code points, byte offsets and faces; layout then cuts
 * these into lines of same-face runs, and render draws the runs into a surface. Faces are indices
 * into faces_, and opened fonts are cached by face, size, outline and weight. chars_, advance_ and
 * scratch_ are shared work buffers that the next call overwrites, so the class is not reentrant
 * and a Layout refers back to the text of its own request.
 */
#include "engine/sdl/SdlFonts.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

constexpr const char* kFallbackResource = "Font/fallback";
constexpr const char* kLastResortFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::string_view kSystemFonts = "/usr/share/fonts/";

// Marks that sit on the character before them (and must stay in its run and line).
bool isMark(std::uint32_t cp) {
    // Hangul vowel and final jamo count as marks too, so a syllable spelled out in jamo is not
    // split across lines.
    return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
           (cp >= 0x0E47 && cp <= 0x0E4E) || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           (cp >= 0x3099 && cp <= 0x309A) || (cp >= 0x1160 && cp <= 0x11FF);
}

bool isSpace(std::uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0; }

// Scripts written without spaces between words: a line may break around any of their characters.
bool isWide(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Punctuation that must not start a line.
bool noBreakBefore(std::uint32_t cp) {
    // canBreakBefore asks this ahead of its wide-script rule, so the ideographic full stop U+3002
    // stays with the character before it although it is wide itself.
    switch (cp) {
        case ',': case '.': case '!': case '?': case ')': case ':': case ';':
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F:
        case 0x300D: case 0x300F: case 0xFF09: case 0x3011: case 0x30FC:
            return true;
        default: return false;
    }
}

// Gives the four-letter script tag SDL_ttf shapes with. Hangul and kana overlap the ranges of
// isWide and must be tested before it: U+3042 is "Kana", and would otherwise come out as "Hani".
// Digits, punctuation and unlisted scripts end up as "Latn".
const char* scriptOf(std::uint32_t cp) {
    if (cp >= 0x0E00 && cp <= 0x0E7F) return "Thai";
    if (cp >= 0x0400 && cp <= 0x052F) return "Cyrl";
    if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F)) return "Hang";
    if (cp >= 0x3040 && cp <= 0x30FF) return "Kana";
    if (isWide(cp)) return "Hani";
    return "Latn";
}

// Packs the face into bits 0 to 15, the size from bit 16, the outline from bit 32 and bold into
// bit 40. Face 2 at 32 pixels, plain, gives 32 * 65536 + 2 = 2097154. Keys stay distinct while
// face and size are below 65536 and the outline is below 256.
std::uint64_t fontKey(int face, int px, int outline, bool bold) {
    return static_cast<std::uint64_t>(face) | (static_cast<std::uint64_t>(px) << 16) |
           (static_cast<std::uint64_t>(outline) << 32) | (static_cast<std::uint64_t>(bold ? 1 : 0) << 40);
}

// White coverage of src laid over dst: the stronger alpha wins, so glyphs that
// touch do not darken each other's edges.
void compositeMax(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    SDL_Surface* s = src;
    // The loop reads alpha from the top byte of each pixel, so other formats are converted to ARGB
    // first.
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    SDL_LockSurface(dst);
    for (int y = 0; y < s->h; ++y) {
        const int ty = y + dy;
        // Rows and columns that fall outside dst are skipped, so dx and dy may be negative.
        if (ty < 0 || ty >= dst->h) continue;
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < s->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= dst->w) continue;
            const std::uint32_t a = in[x] >> 24;
            if (a > (out[tx] >> 24)) out[tx] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(s);
    // Only the converted copy is freed here; src still belongs to the caller.
    if (s != src) SDL_FreeSurface(s);
}

}  // namespace

SdlFonts::SdlFonts(const Resources& resources) : resources_(resources) {
    if (TTF_Init() != 0) {
        Log::error("Text: SDL_ttf did not start (", TTF_GetError(), "); texts will not show");
        return;
    }
    // When SDL_ttf fails to start this stays false: font() then returns null, layouts come out
    // empty and the destructor does not call TTF_Quit.
    ttfReady_ = true;
    fallback_ = loadFaces(kFallbackResource);
    // This only records the path. Whether the file opens shows when font() first needs it.
    if (fallback_.empty()) fallback_.push_back(addFace(kLastResortFace, 0));
}

SdlFonts::~SdlFonts() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

// Returns the index of a face, adding it only if the same file and index are not known yet.
// Families that list the same face therefore share its opened fonts and its failed flag.
int SdlFonts::addFace(const std::string& file, long index) {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].file == file && faces_[i].index == index) return static_cast<int>(i);
    faces_.push_back({file, index, false});
    return static_cast<int>(faces_.size() - 1);
}

std::vector<int> SdlFonts::loadFaces(std::string_view resource) {
    std::vector<int> out;
    // A missing asset gives an empty list without a message; family() logs that case itself, and
    // the constructor has a last-resort face.
    if (!resources_.exists(resource)) return out;
    const auto json = resources_.loadJson(resource);
    if (!json || !json->is_object() || !json->contains("faces") || !(*json)["faces"].is_array()) {
        Log::error("Text: the font asset \"", resource, "\" has no list of faces");
        return out;
    }
    // A bad entry is skipped by itself, and the faces after it still count. The order of the list
    // is kept, because it is the order of preference in faceFor.
    for (const auto& f : (*json)["faces"]) {
        if (!f.is_object() || !f.contains("file") || !f["file"].is_string()) continue;
        const std::string file = f["file"].get<std::string>();
        // Picks one face of a font file that holds several; a missing or non-integer index means
        // the first.
        const long index = f.contains("index") && f["index"].is_number_integer() ? f["index"].get<long>() : 0;
        std::string path;
        if (!file.empty() && file.front() == '/') {
            // System faces only from the font folder; anything else stays inside the resources.
            if (file.compare(0, kSystemFonts.size(), kSystemFonts) != 0 || file.find("..") != std::string::npos) {
                Log::error("Text: the font asset \"", resource, "\" names a face outside the font folder: ", file);
                continue;
            }
            path = file;
        } else if (auto resolved = resources_.resolve(file)) {
            path = resolved->string();
        } else {
            Log::error("Text: the font asset \"", resource, "\" names a missing face: ", file);
            continue;
        }
        out.push_back(addFace(path, index));
    }
    return out;
}

// Looks a family up by name and loads it on first use. A family whose asset is missing is cached
// as well, with no faces, so its error is logged once and its texts go to the fallback faces.
SdlFonts::Family& SdlFonts::family(std::string_view name) {
    std::string key(name);
    auto it = families_.find(key);
    if (it != families_.end()) return it->second;
    Family fam;
    // A request without a font name gets a family with no faces of its own, and that is not an
    // error.
    if (!name.empty()) {
        const std::string resource = "Font/" + key;
        if (resources_.exists(resource)) fam.faces = loadFaces(resource);
        else Log::error("Text: no font asset \"", resource, "\"; its texts use the fallback faces");
    }
    return families_.emplace(std::move(key), std::move(fam)).first->second;
}

// Opens a face at a size and style on first use and returns the cached font afterwards. The font
// stays owned by this class, so callers must not close it. Null means the face is unusable.
TTF_Font* SdlFonts::font(int face, int px, int outline, bool bold) {
    if (!ttfReady_ || face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
    Face& f = faces_[static_cast<std::size_t>(face)];
    // The flag belongs to the face, not to one size: after one failure no other size is tried, and
    // the warning is not repeated.
    if (f.failed) return nullptr;
    const std::uint64_t key = fontKey(face, px, outline, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), px, f.index);
    if (!font) {
        Log::warning("Text: cannot open the font face ", f.file, " #", f.index, " (", TTF_GetError(), ")");
        f.failed = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Outline and style are set once on opening and are part of the cache key. Changing them later
    // on a returned font would alter every text that shares it.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = font;
    return font;
}

bool SdlFonts::available() {
    for (int face : fallback_)
        if (font(face, 16, 0, false)) return true;
    return false;
}

// Picks the face for a character: the family's faces in order, then the fallbacks. The answer is
// cached per family and character without the size, so the choice made at the first size holds for
// the others.
int SdlFonts::faceFor(Family& fam, std::uint32_t cp, int px) {
    if (auto it = fam.faceOfChar.find(cp); it != fam.faceOfChar.end()) return it->second;
    int chosen = -1, firstUsable = -1;
    for (const auto* list : {&fam.faces, &fallback_}) {
        for (int face : *list) {
            TTF_Font* f = font(face, px, 0, false);
            if (!f) continue;
            // Remembered in case no face has the character. If no face opens at all, -1 is cached
            // and the character takes no room.
            if (firstUsable < 0) firstUsable = face;
            if (TTF_GlyphIsProvided32(f, cp)) {
                chosen = face;
                break;
            }
        }
        if (chosen >= 0) break;
    }
    if (chosen < 0) chosen = firstUsable;  // drawn as the face's missing-glyph box
    fam.faceOfChar[cp] = chosen;
    return chosen;
}

// Splits UTF-8 into chars_ and gives each character a face, stopping at kMaxChars. The byte
// offsets and lengths let later steps cut runs straight from the source text.
void SdlFonts::decode(std::string_view text, Family& fam, int px) {
    chars_.clear();
    std::size_t i = 0;
    while (i < text.size() && chars_.size() < kMaxChars) {
        const auto c0 = static_cast<unsigned char>(text[i]);
        // A byte that starts no well-formed sequence stands as U+FFFD with length 1, and decoding
        // resumes at the next byte.
        std::uint32_t cp = 0xFFFD;
        std::uint32_t len = 1;
        auto cont = [&](std::size_t k) {
            // The bounds test comes first, so a sequence cut off at the end of the text is not
            // read past it.
            return k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
        };
        if (c0 < 0x80) {
            cp = c0;
        } else if ((c0 & 0xE0) == 0xC0 && cont(i + 1)) {
            // For the bytes C3 A9 this is (3 << 6) | 0x29 = 0xE9, the letter é.
            cp = ((c0 & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((c0 & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            cp = ((c0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((c0 & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((c0 & 0x07u) << 18) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(text[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(text[i + 3]) & 0x3Fu);
            len = 4;
        }
        // The value -2 means not decided yet, unlike -1, which means that no face could be opened.
        int face = -2;  // spaces and marks follow their neighbours
        // A mark at the very start has no character to lean on, so it looks up a face like a
        // letter.
        if (cp != '\n' && cp != '\r' && !isSpace(cp) && !(isMark(cp) && !chars_.empty())) face = faceFor(fam, cp, px);
        chars_.push_back({cp, static_cast<std::uint32_t>(i), len, face});
        i += len;
    }
    // Marks take the face before them; spaces the one before, else the one after.
    int last = -2;
    for (auto& ch : chars_) {
        if (ch.face == -2 && last != -2) ch.face = last;
        if (ch.face != -2) last = ch.face;
    }
    // After the forward pass only characters at the start can still be undecided, and they take
    // the first face that follows.
    int next = -2;
    for (auto it = chars_.rbegin(); it != chars_.rend(); ++it) {
        if (it->face == -2 && next != -2) it->face = next;
        if (it->face != -2) next = it->face;
    }
    // Reached only by a text of nothing but spaces and line ends, which has no neighbour to copy a
    // face from.
    const int primary = fam.faces.empty() ? (fallback_.empty() ? -1 : fallback_.front()) : fam.faces.front();
    for (auto& ch : chars_)
        if (ch.face == -2) ch.face = primary;
}

// Measures the characters from up to, but not including, to by sizing each same-face run as a
// whole string, so kerning and shaping count. It reads chars_, so text must be the one decoded
// last. A run whose font or measurement fails adds nothing.
int SdlFonts::widthOf(std::string_view text, std::uint32_t from, std::uint32_t to, int px, bool bold) {
    int total = 0;
    std::uint32_t i = from;
    while (i < to) {
        std::uint32_t j = i + 1;
        while (j < to && chars_[j].face == chars_[i].face) ++j;
        if (TTF_Font* f = font(chars_[i].face, px, 0, bold)) {
            const std::uint32_t b0 = chars_[i].byte;
            const std::uint32_t b1 = chars_[j - 1].byte + chars_[j - 1].length;
            scratch_.assign(text.data() + b0, b1 - b0);
            // The first character that is not a space names the script of the run, since a space
            // would always say "Latn". emitLine picks it the same way, so a run is drawn with the
            // shaping it was measured with.
            std::uint32_t strong = chars_[i].cp;
            for (std::uint32_t k = i; k < j; ++k)
                if (!isSpace(chars_[k].cp)) {
                    strong = chars_[k].cp;
                    break;
                }
            // The script is state kept on the shared font, and an earlier run may have left
            // another one there.
            TTF_SetFontScriptName(f, scriptOf(strong));
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) == 0) total += w;
        }
        i = j;
    }
    return total;
}

// Breaks a text into lines and positioned runs without drawing. The result has no lines when the
// text is empty, SDL_ttf is not ready or no face opens. Every line goes out through emitLine,
// which also adds up the total size.
void SdlFonts::layout(const TextRequest& request, Layout& out) {
    out.runs.clear();
    out.lines.clear();
    out.width = out.height = 0;
    out.brokeWord = false;
    if (!ttfReady_ || request.text.empty()) return;
    Family& fam = family(request.font);
    // render clamps the size the same way; the two must agree, or glyphs would not match the
    // measured runs.
    const int px = std::clamp(request.pixelSize, 1, 512);
    const bool bold = request.bold;
    decode(request.text, fam, px);
    const auto n = static_cast<std::uint32_t>(chars_.size());
    // The last character ends before the text does only if decode stopped at kMaxChars. The hash
    // of the text is remembered so that it is reported once, not on each layout.
    if (n > 0 && chars_.back().byte + chars_.back().length < request.text.size() &&
        cutWarned_.insert(std::hash<std::string_view>{}(request.text)).second) {
        std::size_t shown = 0;  // at most 80 bytes of it, whole characters
        for (std::uint32_t k = 0; k < n && chars_[k].byte + chars_[k].length <= 80; ++k)
            shown = chars_[k].byte + chars_[k].length;
        Log::warning("Text: a text of ", request.text.size(), " bytes is cut to ", kMaxChars, " characters: \"",
                     request.text.substr(0, shown), "...\"");
    }
    // The outline takes room on both sides: a width of 200 with an outline of 3 leaves 194. A
    // result of zero or less turns wrapping off.
    const float maxWidth = request.wrap && request.width > 0 ? request.width - 2.0f * request.outlinePx : 0.0f;

    // The first face that opens, family before fallback, gives the line spacing and the height of
    // empty lines.
    int primaryFace = -1;
    for (const auto* list : {&fam.faces, &fallback_})
        for (int face : *list)
            if (primaryFace < 0 && font(face, px, 0, bold)) primaryFace = face;
    TTF_Font* primary = font(primaryFace, px, 0, bold);
    if (!primary) return;
    if (maxWidth > 0) {
        // Running totals of the glyph advances, so the rough width of a stretch is one
        // subtraction. Advances of 10, 12 and 9 give 0, 10, 22, 31, and the last two characters
        // take 31 - 10 = 21. Filled only when wrapping, the one case that reads it.
        advance_.assign(n + 1, 0);
        for (std::uint32_t k = 0; k < n; ++k) {
            int adv = 0;
            TTF_Font* f = chars_[k].face >= 0 ? font(chars_[k].face, px, 0, bold) : nullptr;
            if (f && TTF_GlyphMetrics32(f, chars_[k].cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
            advance_[k + 1] = advance_[k] + std::max(0, adv);
        }
    }
    // Shaping never shrinks a run to half its glyphs' advances: a candidate
    // line past twice the width is too long without being measured, which
    // keeps the layout of a text without break points linear in its length.
    auto plainlyTooWide = [&](std::uint32_t a, std::uint32_t b) {
        // With a maximum of 200 at 32 pixels, a candidate is dropped unmeasured once its advances
        // pass 432.
        return static_cast<float>(advance_[b] - advance_[a]) > 2.0f * maxWidth + static_cast<float>(px);
    };

    // Adds one line for the characters from a up to b, dropping spaces at its end. Run positions
    // start at 0 on each line; render adds the alignment. An empty range still gives a line, so
    // blank lines keep their height.
    auto emitLine = [&](std::uint32_t a, std::uint32_t b) {
        while (b > a && isSpace(chars_[b - 1].cp)) --b;
        Line line;
        line.firstRun = static_cast<std::uint32_t>(out.runs.size());
        int ascent = 0, descent = 0;
        int x = 0;
        std::uint32_t i = a;
        while (i < b) {
            std::uint32_t j = i + 1;
            while (j < b && chars_[j].face == chars_[i].face) ++j;
            Run run;
            run.face = chars_[i].face;
            run.begin = chars_[i].byte;
            run.end = chars_[j - 1].byte + chars_[j - 1].length;
            run.x = x;
            run.width = widthOf(request.text, i, j, px, bold);
            for (std::uint32_t k = i; k < j; ++k)
                if (!isSpace(chars_[k].cp)) {
                    run.script = scriptOf(chars_[k].cp);
                    break;
                }
            x += run.width;
            if (TTF_Font* f = font(run.face, px, 0, bold)) {
                // The tallest ascent and deepest descent over the runs let mixed faces share one
                // baseline. SDL_ttf reports descent as a negative number, hence the sign change.
                ascent = std::max(ascent, TTF_FontAscent(f));
                descent = std::max(descent, -TTF_FontDescent(f));
            }
            out.runs.push_back(run);
            i = j;
        }
        if (line.firstRun == out.runs.size()) {
            ascent = TTF_FontAscent(primary);
            descent = -TTF_FontDescent(primary);
        }
        line.runCount = static_cast<std::uint32_t>(out.runs.size()) - line.firstRun;
        line.width = x;
        line.ascent = ascent;
        const int natural = std::max(ascent + descent, TTF_FontLineSkip(primary));
        line.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(natural) * request.lineSpacing)));
        out.lines.push_back(line);
        out.width = std::max(out.width, x);
        out.height += line.height;
    };

    // Says whether a line may start at k, which must be at least 1. The bans come first, so
    // closing punctuation stays put even after a space or a wide character. A space never starts a
    // line: it stays at the end of the one before, where it is trimmed.
    auto canBreakBefore = [&](std::uint32_t k) {
        const std::uint32_t prev = chars_[k - 1].cp, cur = chars_[k].cp;
        if (isMark(cur) || noBreakBefore(cur) || isSpace(cur)) return false;
        if (isSpace(prev)) return true;
        return isWide(cur) || isWide(prev);
    };
    // Steps over a character and the marks on it, so a forced break does not part them.
    auto nextCluster = [&](std::uint32_t k, std::uint32_t end) {
        ++k;
        while (k < end && isMark(chars_[k].cp)) ++k;
        return k;
    };
    auto trimmed = [&](std::uint32_t a, std::uint32_t b) {
        while (b > a && isSpace(chars_[b - 1].cp)) --b;
        return b;
    };

    // Each round handles one paragraph, up to a line feed or the end of the text.
    std::uint32_t start = 0;
    while (true) {
        std::uint32_t end = start;
        while (end < n && chars_[end].cp != '\n') ++end;
        std::uint32_t paraEnd = end;
        // Drops the carriage return of a "\r\n" line end so that it is neither measured nor drawn.
        if (paraEnd > start && chars_[paraEnd - 1].cp == '\r') --paraEnd;

        if (maxWidth <= 0 || static_cast<float>(widthOf(request.text, start, trimmed(start, paraEnd), px, bold)) <= maxWidth) {
            emitLine(start, paraEnd);
        } else {
            std::uint32_t lineStart = start;
            while (lineStart < paraEnd) {
                // Zero stands for no break found; a real one is at least lineStart + 1.
                std::uint32_t best = 0;
                // Tries the break points from left to right and keeps the last that fits. If "aa
                // bb" fits but "aa bb cc" does not, the break is at 6, the first c, and the line
                // is emitted without its trailing space.
                for (std::uint32_t k = lineStart + 1; k <= paraEnd; ++k) {
                    if (k != paraEnd && !canBreakBefore(k)) continue;
                    if (plainlyTooWide(lineStart, k)) break;
                    const int w = widthOf(request.text, lineStart, trimmed(lineStart, k), px, bold);
                    if (static_cast<float>(w) <= maxWidth) best = k;
                    else break;
                }
                if (best == 0) {
                    // One word longer than the line: break it between characters.
                    const std::uint32_t cp = chars_[lineStart].cp;
                    // Thai and the wide scripts have no spaces between words, so such a break is
                    // normal there. For other scripts the flag makes fitted() try a smaller size.
                    if (!isWide(cp) && std::string_view(scriptOf(cp)) != "Thai") out.brokeWord = true;
                    // At least one character with its marks is taken even if it is too wide, so
                    // the loop always moves on.
                    best = nextCluster(lineStart, paraEnd);
                    while (best < paraEnd) {
                        const std::uint32_t next = nextCluster(best, paraEnd);
                        if (plainlyTooWide(lineStart, next)) break;
                        if (static_cast<float>(widthOf(request.text, lineStart, next, px, bold)) > maxWidth) break;
                        best = next;
                    }
                }
                emitLine(lineStart, best);
                // The spaces at the break are skipped, so the next line starts with a visible
                // character.
                lineStart = best;
                while (lineStart < paraEnd && isSpace(chars_[lineStart].cp)) ++lineStart;
            }
        }
        // A text that ends in a line feed goes round once more and gets an empty last line: "a\n"
        // makes two lines.
        if (end >= n) break;
        start = end + 1;
    }
}

// Returns the request with its size lowered until the text fits its rectangle, or at the smallest
// size allowed if it never does. Each try is a full layout, so it overwrites chars_.
TextRequest SdlFonts::fitted(const TextRequest& request) {
    if (request.width <= 0 || request.text.empty()) return request;
    auto fits = [&](const TextRequest& r) {
        Layout l;
        layout(r, l);
        if (l.lines.empty()) return true;
        const float pad = 2.0f * static_cast<float>(r.outlinePx);
        // A split word counts as not fitting, so smaller text is preferred to a broken word. One
        // pixel of excess is let through.
        if (l.brokeWord || static_cast<float>(l.width) + pad > r.width + 1.0f) return false;
        // One line a little taller than its box shows as it is; lines that
        // run out of the box do not.
        return r.height <= 0 || l.lines.size() < 2 || static_cast<float>(l.height) + pad <= r.height + 1.0f;
    };
    if (fits(request)) return request;
    TextRequest r = request;
    // The floor is a third of the requested size, so 32 goes no lower than 10.
    const int smallest = std::max(1, request.pixelSize / 3);
    while (r.pixelSize > smallest) {
        // Cutting off the fraction makes every step smaller by at least one: 32, 29, 26, 23 and so
        // on down to the floor.
        r.pixelSize = std::max(smallest, static_cast<int>(static_cast<float>(r.pixelSize) * 0.92f));
        // The outline shrinks in proportion, worked out from the original values so that rounding
        // does not build up: 4 at size 32 becomes 4 * 26 / 32 = 3 at size 26. An outline of 1
        // stays.
        if (r.outlinePx > 1)
            r.outlinePx = std::max(1, request.outlinePx * r.pixelSize / std::max(1, request.pixelSize));
        if (fits(r)) break;
    }
    return r;
}

// Adds the outline on both sides, which matches the surface render makes: 100 by 40 with an
// outline of 3 measures 106 by 46.
Vec2 SdlFonts::measure(const TextRequest& request) {
    Layout l;
    layout(request, l);
    if (l.lines.empty()) return {0, 0};
    return {static_cast<float>(l.width + 2 * request.outlinePx), static_cast<float>(l.height + 2 * request.outlinePx)};
}

// Draws a layout in white into a new surface that the caller must free, or returns null when there
// is nothing to draw. The layout must come from the same request, since its runs are byte ranges
// of that text. The face and the outline are separate calls, with surfaces of equal size that line
// up when stacked.
SDL_Surface* SdlFonts::render(const TextRequest& request, const Layout& layout, bool outline) {
    const int pad = request.outlinePx;
    if (outline && pad <= 0) return nullptr;
    const int w = layout.width + 2 * pad, h = layout.height + 2 * pad;
    if (layout.lines.empty() || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Transparent white, so filtering at the glyph edges never pulls in black.
    SDL_FillRect(surface, nullptr, 0x00FFFFFFu);
    const int px = std::clamp(request.pixelSize, 1, 512);
    const SDL_Color white{255, 255, 255, 255};
    const float column = static_cast<float>(anchorColumn(request.alignment)) * 0.5f;
    int y = pad;
    for (const Line& line : layout.lines) {
        // The column factor is 0, 0.5 or 1, so a centred line of 120 in a layout of 200 starts 40
        // pixels in, after the padding.
        const int lineX = pad + static_cast<int>(std::lround(static_cast<float>(layout.width - line.width) * column));
        const int baseline = y + line.ascent;
        for (std::uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const Run& run = layout.runs[r];
            // The plain font is needed for the outline as well, because glyphs are placed by its
            // ascent and size.
            TTF_Font* plain = font(run.face, px, 0, request.bold);
            TTF_Font* f = outline ? font(run.face, px, pad, request.bold) : plain;
            if (!f || !plain) continue;
            scratch_.assign(request.text.data() + run.begin, run.end - run.begin);
            TTF_SetFontScriptName(f, run.script);
            TTF_SetFontScriptName(plain, run.script);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, scratch_.c_str(), white);
            if (!glyphs) continue;
            int dx = lineX + run.x, dy = baseline - TTF_FontAscent(plain);
            if (outline) {
                int pw = 0, ph = 0;
                TTF_SizeUTF8(plain, scratch_.c_str(), &pw, &ph);
                // Outlined glyphs are larger on every side and are centred over the plain ones: 56
                // pixels against 50 moves them 3 to the left.
                dx -= (glyphs->w - pw) / 2;
                dy -= (glyphs->h - ph) / 2;
            }
            compositeMax(surface, glyphs, dx, dy);
            SDL_FreeSurface(glyphs);
        }
        y += line.height;
    }
    return surface;
}

// Tells whether each visible character has a real glyph in the face chosen for it. A mark is
// looked up in the face of the character it sits on, as that is where it would be drawn.
// Characters beyond kMaxChars are not looked at.
bool SdlFonts::covers(std::string_view text, std::string_view fontName, int pixelSize) {
    if (!ttfReady_) return false;
    Family& fam = family(fontName);
    decode(text, fam, pixelSize);
    for (const Char& ch : chars_) {
        if (isSpace(ch.cp) || ch.cp == '\n' || ch.cp == '\r') continue;
        TTF_Font* f = font(ch.face, pixelSize, 0, false);
        if (!f || !TTF_GlyphIsProvided32(f, ch.cp)) return false;
    }
    return true;
}

// Draws a single bold line with the first fallback face only, without wrapping or a search for
// other faces. The caller frees the surface; null means an empty text or no usable face.
SDL_Surface* SdlFonts::renderLabel(std::string_view text, int pixelSize) {
    if (fallback_.empty() || text.empty()) return nullptr;
    TTF_Font* f = font(fallback_.front(), std::clamp(pixelSize, 4, 512), 0, true);
    if (!f) return nullptr;
    scratch_.assign(text);
    return TTF_RenderUTF8_Blended(f, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace engine
