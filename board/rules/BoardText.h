#pragma once
// The board as text, for tests, fixtures and debugging: one line per row, each
// cell a kind key or "." for an empty cell. Odd rows hold 10 cells and are
// indented by half a cell; the indentation is only for the eye.
//
//     palette: A=1 B=1 C=1
//     A  B  C/L  .  .  .  .  .  .  .  .
//      A  GD  .  .  .  .  .  .  .  .
//
// A cell may carry overlays: "/" and a "sub" key (several may follow), ":" and
// a "down" key. Blank lines and lines starting with "#" are skipped, so an
// empty row is written as dots. Without a palette line
// the palette is A to E with odds 1 each. "QV" places a fly level's character
// in its cell, which stays empty on the grid.
#include <string>
#include <string_view>

#include "board/rules/BubbleBoard.h"
#include "board/rules/LevelLayers.h"
#include "engine/Random.h"

class BoardText {
public:
    // Malformed lines and cells are logged and skipped.
    static LevelLayers Parse(std::string_view text);
    // Parses and fills the board, with no colour rotation unless one is given.
    static bool Load(BubbleBoard& board, std::string_view text, engine::Random& random, int rotation = 0);
    // The palette line and the rows down to the lowest occupied one.
    static std::string Dump(const BubbleBoard& board);
};
