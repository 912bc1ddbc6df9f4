#pragma once
// Fly-level boards in text form for the scene tests: rows 0 to `lastFull`
// filled by `fill` (row, column) and `rowsAfter` empty rows below, with some
// cells given their own key ("." empty, "QV" the character).
#include <string>
#include <utility>
#include <vector>

#include "board/rules/BoardGrid.h"

namespace boardtest {

template <class Fill>
std::string FlyBoard(int lastFull, const std::vector<std::pair<Cell, std::string>>& cells, Fill fill,
                     int rowsAfter = 0) {
    std::string text;
    for (int r = 0; r <= lastFull + rowsAfter; ++r) {
        for (int c = 0; c < BoardGrid::cols - r % 2; ++c) {
            std::string token = r > lastFull ? std::string(".") : std::string(fill(r, c));
            for (const auto& [cell, key] : cells)
                if (cell == Cell{r, c}) token = key;
            text += token + " ";
        }
        text += "\n";
    }
    return text;
}

}  // namespace boardtest
