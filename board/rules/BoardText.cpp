/*
 * Converts between a plain text picture and the board. Reading goes from text to lines, words and
 * cell tokens, which are sorted into the same layers a level has; BoardFill then does the placing,
 * so its checks and rotation apply to text boards too. Writing walks the finished board and spells
 * each bubble with the overlay marks the reader understands. The written keys are those after
 * rotation, so loading the output with a rotation other than 0 turns the colours again.
 */
#include "board/rules/BoardText.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "board/rules/BoardFill.h"
#include "engine/Log.h"

namespace {

// The words are views into the line, so the text must outlive them. Carriage returns count as
// blanks, which lets files with CRLF line ends read the same. Runs of blanks yield no empty words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

void parsePalette(std::string_view rest, LevelLayers& level, int lineNumber) {
    for (std::string_view word : splitWords(rest)) {
        const std::size_t eq = word.find('=');
        int value = 0;
        // The position tests must come first, since the number is read from just after the sign.
        // An empty, non-numeric or overflowing value is rejected; a negative one passes and is set
        // to 0 by BoardFill.
        if (eq == std::string_view::npos || eq == 0 ||
            std::from_chars(word.data() + eq + 1, word.data() + word.size(), value).ec != std::errc()) {
            engine::Log::error("BoardText: line ", lineNumber, ": palette entry \"", word, "\" is not KEY=ODDS");
            continue;
        }
        level.gemSpawnChance.emplace_back(std::string(word.substr(0, eq)), value);
    }
}

// The glow is cut off first, then the overlays are peeled off from left to right. "A/L/S:MF2"
// gives bubble A, overlays L and S, and glow MF2, all with the same row and column.
void parseCell(std::string_view word, int row, int col, LevelLayers& level) {
    std::string_view down;
    if (const std::size_t colon = word.find(':'); colon != std::string_view::npos) {
        down = word.substr(colon + 1);
        word = word.substr(0, colon);
    }
    std::size_t slash = word.find('/');
    const std::string_view key = word.substr(0, slash);
    // The fly level's character stands in its own layer, outside the grid.
    if (key == BubbleKeys::FlyCharacter) {
        // Returning here drops any overlay or glow written on the character, as no bubble stands
        // in that cell to carry it.
        level.Lqvsub.push_back({std::string(key), row, col, 0, 0});
        return;
    }
    level.LTbubble.push_back({std::string(key), row, col, 0, 0});
    while (slash != std::string_view::npos) {
        const std::size_t next = word.find('/', slash + 1);
        // With no further slash the length is npos, which takes the rest of the word. An empty
        // overlay, as in "A//L", is dropped.
        const std::string_view top = word.substr(slash + 1, next == std::string_view::npos ? next : next - slash - 1);
        if (!top.empty()) level.LTsub.push_back({std::string(top), row, col, 0, 0});
        slash = next;
    }
    if (!down.empty()) level.LTDown.push_back({std::string(down), row, col, 0, 0});
}

// The marks come out in a fixed order, whatever order they were read in. They must match the keys
// putTop and putDown accept in BoardFill.
std::string cellToken(const BubbleObjData& b) {
    std::string token = b.mBubbleData.key;
    if (b.chain) token += "/L";
    if (b.cloud) token += "/S";
    if (b.lock) token += "/Suo";
    if (b.dot) token += "/YunDian";
    if (b.door) token += b.bMenOpen ? "/Men1" : "/Men";
    if (b.downGlow) token += b.iDownType ? ":MF" + std::to_string(b.iDownType) : std::string(":MF");
    return token;
}

}  // namespace

LevelLayers BoardText::Parse(std::string_view text) {
    LevelLayers level;
    bool hasPalette = false;
    int row = 0;
    int lineNumber = 0;
    std::size_t pos = 0;
    std::vector<std::string_view> lines;
    // The test is <= so that the text after the last newline is taken too. At the end of the text,
    // end equals size and pos moves past it, which ends the loop.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    for (std::string_view line : lines) {
        // Skipped lines count here but not in row, so log messages give the place in the text
        // while rows follow only the cell lines.
        ++lineNumber;
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty() || words.front().starts_with('#')) continue;
        if (words.front() == "palette:") {
            // Set even if no entry on the line is valid. The default colours then stay out and
            // BoardFill refuses the level.
            hasPalette = true;
            parsePalette(line.substr(line.find(':') + 1), level, lineNumber);
            continue;
        }
        if (row >= BoardGrid::rows) {
            engine::Log::error("BoardText: line ", lineNumber, ": the grid has only ", BoardGrid::rows, " rows");
            // Reading stops here, so a palette line further down is not seen.
            break;
        }
        const int width = BoardGrid::cols - row % 2;
        if (static_cast<int>(words.size()) > width) {
            engine::Log::error("BoardText: line ", lineNumber, ": row ", row, " holds ", width, " cells, not ",
                               words.size(), "; the rest is skipped");
        }
        for (int col = 0; col < std::min(width, static_cast<int>(words.size())); ++col) {
            const std::string_view word = words[static_cast<std::size_t>(col)];
            if (word != ".") parseCell(word, row, col, level);
        }
        ++row;
    }
    if (!hasPalette) {
        for (std::string_view key : BubbleKeys::Plain) level.gemSpawnChance.emplace_back(std::string(key), 1);
    }
    return level;
}

// The rotation is passed on unchecked: a value outside 0 to 4 makes BoardFill draw one.
bool BoardText::Load(BubbleBoard& board, std::string_view text, engine::Random& random, int rotation) {
    return BoardFill::createBubble(board, Parse(text), random, rotation);
}

std::string BoardText::Dump(const BubbleBoard& board) {
    std::string out = "palette:";
    for (const PaletteEntry& e : board.gemSpawnChance()) out += " " + e.key + "=" + std::to_string(e.value);
    out += "\n";
    // An empty board reports -1; raising it to 0 still prints one row of cells.
    const int last = std::max(board.lowestRow(), 0);
    std::size_t width = 1;
    for (int r = 0; r <= last; ++r) {
        for (int c = 0; c < BoardGrid::cols - r % 2; ++c) {
            if (board.has(r, c)) width = std::max(width, cellToken(board.at({r, c})).size());
        }
    }
    // One more than the longest bubble token. With "A/L" as the longest, the pitch is 4 and odd
    // rows are indented by 2.
    const std::size_t pitch = width + 1;
    for (int r = 0; r <= last; ++r) {
        std::string line(r % 2 ? pitch / 2 : 0, ' ');
        for (int c = 0; c < BoardGrid::cols - r % 2; ++c) {
            std::string token = board.has(r, c) ? cellToken(board.at({r, c})) : std::string(".");
            // The character is not in the grid, so it is looked up by its stored position and
            // shown only where no bubble stands.
            if (!board.has(r, c) && board.hasFlyObj && board.BubbleFlyObj.mBubbleData.row == r &&
                board.BubbleFlyObj.mBubbleData.col == c)
                token = std::string(BubbleKeys::FlyCharacter);
            token.resize(pitch, ' ');
            line += token;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}
