/*
 * Builds the board from a level's layers in one pass: the board is emptied, the colour rotation
 * fixed, the palette turned by it, and then bubbles, overlays, the flying character and glows are
 * laid down. The palette comes first because random cells draw from it, and bubbles come before
 * overlays and glows because those only set flags on a bubble already standing. The rotation
 * stored on the board serves both palette and cells, which keeps their colours in step. A bad cell
 * is logged and passed over; an empty palette stops the work.
 */
#include "board/rules/BoardFill.h"

#include <utility>

#include "engine/Log.h"

// With colours 1 to 5 and a rotation of 0 to 4 the sum wraps back into 1 to 5: type 4 with
// rotation 3 gives 7, which becomes 2.
int BoardFill::RotatedType(int type, int randomindex) {
    const int c = type + randomindex;
    return c >= 6 ? c - 5 : c;
}

// A turned type c picks slot c - 1 of the kind's family, so a special kind changes colour within
// its own family. The returned view owns nothing; the kind and its family must outlive its use.
std::string_view BoardFill::RotatedKey(const BubbleKind& kind, int randomindex) {
    const ColourFamily* family = kind.family();
    if (kind.type > BubbleType::LastColour || !family) return kind.key;
    const int c = RotatedType(kind.type, randomindex);
    if (c < 1 || c > 5) return kind.key;
    return family->keys[static_cast<std::size_t>(c - 1)];
}

namespace {

std::string cellText(const BUBBLEDATA& d) {
    return engine::Log::join("\"", d.key, "\" at (", d.row, ", ", d.col, ")");
}

// Puts a "sub" layer overlay on the bubble under it.
void putTop(BubbleObjData& b, const std::string& key) {
    // Flags are only added, so several overlays can pile up on one bubble. A key not listed here
    // changes nothing and is not logged.
    if (key == "S") b.cloud = true;
    else if (key == "L") b.chain = true;
    else if (key == "Suo") b.lock = true;
    else if (key == "YunDian") b.dot = true;
    else if (key == "Men") {
        // Starts shut; its first toggle opens it.
        b.door = true;
        b.bMenOpen = false;
    } else if (key == "Men1") {
        b.door = true;
        b.bMenOpen = true;
    }
}

// Any down key makes the bubble glow. MF1 to MF4 also set the type: MF3 matches at t = 2 and is
// stored as 3. Other keys leave it at 0.
void putDown(BubbleObjData& b, const std::string& key) {
    b.downGlow = true;
    b.iDownType = 0;
    const std::string_view types[] = {"MF1", "MF2", "MF3", "MF4"};
    for (int t = 0; t < 4; ++t) {
        if (key == types[t]) b.iDownType = t + 1;
    }
}

}  // namespace

bool BoardFill::createBubble(BubbleBoard& board, const LevelLayers& level, engine::Random& random, int rotation) {
    const BubbleKindTable& kinds = board.kinds();
    board.Reset();
    // The upper bound 5 is not drawn. A given rotation uses up no random number, so the later
    // draws differ from those after a drawn one.
    board.randomindex = rotation >= 0 && rotation <= 4 ? rotation : random.range(0, 5);

    std::vector<PaletteEntry> palette;
    for (const auto& [key, value] : level.gemSpawnChance) {
        const int k = kinds.find(key);
        if (k == BubbleKindTable::npos) {
            engine::Log::error("BoardFill: palette kind \"", key, "\" is not in the Bubble table; left out");
            continue;
        }
        PaletteEntry entry{key, value, k};
        // The entry stays in the palette with odds 0, so random cells can still pick it.
        if (value < 0) {
            engine::Log::error("BoardFill: palette kind \"", key, "\" has odds ", value, "; read as 0");
            entry.value = 0;
        }
        const BubbleKind& kind = kinds.kind(k);
        // A colour entry becomes the plain kind of its turned colour, even if it named a special
        // kind. Without such a plain kind it keeps its own key.
        if (kind.type <= BubbleType::LastColour) {
            const int c = RotatedType(kind.type, board.randomindex);
            if (c >= 1 && c <= 5) {
                const int plain = kinds.plainKind(c);
                if (plain != BubbleKindTable::npos) {
                    entry.key = kinds.kind(plain).key;
                    entry.kind = plain;
                }
            }
        }
        palette.push_back(std::move(entry));
    }
    if (palette.empty()) {
        engine::Log::error("BoardFill: the level has no palette colour (ObjChance is empty or unknown); the board "
                           "cannot be set up");
        // Reset leaves the palette alone, so one from an earlier level has to be cleared here.
        board.SetPalette({});
        return false;
    }
    board.SetPalette(std::move(palette));
    const auto& chance = board.gemSpawnChance();

    for (const BUBBLEDATA& cell : level.LTbubble) {
        if (!BoardGrid::IsValidPos(cell.row, cell.col)) {
            engine::Log::error("BoardFill: bubble ", cellText(cell), " lies outside the grid; skipped");
            continue;
        }
        // The first cell listed for a position wins. These checks come before the random draw, so
        // a skipped cell uses up no random number.
        if (board.has(cell.row, cell.col)) {
            engine::Log::error("BoardFill: bubble ", cellText(cell), " lands on a taken cell; skipped");
            continue;
        }
        int k = BubbleKindTable::npos;
        // Palette kinds are already turned, so a random cell bypasses RotatedKey; going through it
        // would turn the colour twice.
        if (cell.key == BubbleKeys::RandomCell) {
            // Every palette colour is equally likely here, whatever its odds.
            k = chance[static_cast<std::size_t>(random.range(0, static_cast<int>(chance.size())))].kind;
        } else {
            k = kinds.find(cell.key);
            if (k == BubbleKindTable::npos) {
                engine::Log::error("BoardFill: bubble ", cellText(cell), " is not in the Bubble table; skipped");
                continue;
            }
            k = kinds.find(RotatedKey(kinds.kind(k), board.randomindex));
            if (k == BubbleKindTable::npos) {
                engine::Log::error("BoardFill: bubble ", cellText(cell),
                                   " rotates into a kind missing from the Bubble table; skipped");
                continue;
            }
        }
        // Position, vacancy and kind were all checked above, so the result needs no test. Place
        // stores the turned kind's key instead of the level's.
        board.Place(cell, k);
    }

    for (const BUBBLEDATA& cell : level.LTsub) {
        if (!board.has(cell.row, cell.col)) {
            engine::Log::error("BoardFill: overlay ", cellText(cell), " has no bubble under it; skipped");
            continue;
        }
        putTop(board.at({cell.row, cell.col}), cell.key);
    }

    for (const BUBBLEDATA& cell : level.Lqvsub) {
        if (!BoardGrid::IsValidPos(cell.row, cell.col)) {
            engine::Log::error("BoardFill: flying character ", cellText(cell), " lies outside the grid; skipped");
            continue;
        }
        const int k = kinds.find(BubbleKeys::FlyCharacter);
        if (k == BubbleKindTable::npos) {
            engine::Log::error("BoardFill: the Bubble table has no flying character kind \"QV\"; skipped");
            continue;
        }
        BubbleObjData fly;
        fly.mBubbleData = cell;
        fly.mBubbleData.key = std::string(BubbleKeys::FlyCharacter);
        fly.kind = k;
        fly.mType = kinds.kind(k).type;
        // There is a single slot for the character, so a later entry replaces an earlier one.
        board.BubbleFlyObj = fly;
        board.hasFlyObj = true;
    }

    for (const BUBBLEDATA& cell : level.LTDown) {
        if (!board.has(cell.row, cell.col)) {
            engine::Log::error("BoardFill: glow ", cellText(cell), " has no bubble over it; skipped");
            continue;
        }
        putDown(board.at({cell.row, cell.col}), cell.key);
    }
    return true;
}
