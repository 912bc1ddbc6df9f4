#pragma once
// Text with SDL2_ttf: the game's font names map to font assets under
// resources/Font/ that list Debian font faces in the order they are tried;
// each character takes the first face that has it, so one string can mix
// Latin, CJK and Thai. Lines break at spaces, around CJK characters, and
// between characters where a word is too long for its line.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Resources;

class SdlFonts {
public:
    explicit SdlFonts(const Resources& resources);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    struct Run {
        int face = 0;
        std::uint32_t begin = 0, end = 0;  // bytes of the text
        int x = 0;
        int width = 0;
        const char* script = "Latn";  // for shaping (Thai marks need it)
    };
    struct Line {
        std::uint32_t firstRun = 0, runCount = 0;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    struct Layout {
        std::vector<Run> runs;
        std::vector<Line> lines;
        int width = 0;   // the widest line
        int height = 0;  // all lines
        // A word of a script written with spaces had to be broken between its
        // letters: the text is too large for its box.
        bool brokeWord = false;
    };

    // False when no font face could be opened at all (text then draws nothing).
    bool available();
    void layout(const TextRequest& request, Layout& out);
    Vec2 measure(const TextRequest& request);
    // The request at the largest size (down to a third of its own) at which
    // the text fits its box: no word broken inside, no line wider than the
    // box, the lines no taller than it. A request that fits comes back as it is.
    TextRequest fitted(const TextRequest& request);
    // White text on transparent pixels (ARGB8888), lines aligned within the
    // widest; with outline true, the stroke of the request's outline width.
    // The caller frees the surface. Null when there is nothing to draw.
    SDL_Surface* render(const TextRequest& request, const Layout& layout, bool outline);

    // Whether every character of the text (spaces aside) has a face in the font that draws it.
    bool covers(std::string_view text, std::string_view font, int pixelSize = 32);

    // Short labels (placeholder initials) in the default face.
    SDL_Surface* renderLabel(std::string_view text, int pixelSize);

    // A text is laid out up to this many characters; the rest is cut, with a warning.
    static constexpr std::size_t kMaxChars = 4096;

private:
    struct Face {
        std::string file;
        long index = 0;
        bool failed = false;
    };
    struct Family {
        std::vector<int> faces;
        std::unordered_map<std::uint32_t, int> faceOfChar;
    };
    struct Char {
        std::uint32_t cp;
        std::uint32_t byte;
        std::uint32_t length;
        int face;
    };

    Family& family(std::string_view name);
    std::vector<int> loadFaces(std::string_view resource);
    int addFace(const std::string& file, long index);
    TTF_Font* font(int face, int px, int outline, bool bold);
    int faceFor(Family& fam, std::uint32_t cp, int px);
    int widthOf(std::string_view text, std::uint32_t from, std::uint32_t to, int px, bool bold);
    void decode(std::string_view text, Family& fam, int px);

    const Resources& resources_;
    bool ttfReady_ = false;
    std::vector<Face> faces_;
    std::vector<int> fallback_;
    std::unordered_map<std::string, Family> families_;
    std::unordered_map<std::uint64_t, TTF_Font*> fonts_;
    std::vector<Char> chars_;
    std::vector<int> advance_;  // glyph advances summed over chars_[0, k), a cheap bound for line breaking
    std::string scratch_;
    std::unordered_set<std::size_t> cutWarned_;  // texts already reported as cut
};

}  // namespace engine
