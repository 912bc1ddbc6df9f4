#pragma once
// The board's set-up from the level: the palette turned by the play's colour
// rotation, then the cells of the four layers.
#include <string>
#include <string_view>

#include "board/rules/BubbleBoard.h"
#include "board/rules/LevelLayers.h"
#include "engine/Random.h"

class BoardFill {
public:
    // Fills an emptied board. The rotation is drawn (0 to 4) unless one is given.
    // Cells that cannot stand (outside the grid, column 10 of an odd row, a taken
    // cell, an unknown kind, an overlay with no bubble under it) are skipped with a
    // log line. A level without a usable palette colour is refused: false, with
    // the error logged, and the board left empty.
    static bool createBubble(BubbleBoard& board, const LevelLayers& level, engine::Random& random, int rotation = -1);

    // The rotated colour type: t + randomindex, less 5 from 6 on.
    static int RotatedType(int type, int randomindex);
    // The key a level cell of this kind takes under the rotation (its own when the
    // rotation does not move it).
    static std::string_view RotatedKey(const BubbleKind& kind, int randomindex);
};
