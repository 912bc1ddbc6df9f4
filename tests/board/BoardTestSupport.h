#pragma once
// Shared by the board tests: the real bubble kind table, read from the
// resources in the table file format, and boards built from text.
#include <map>
#include <string>
#include <string_view>

#include "board/rules/BubbleBoard.h"
#include "board/rules/BubbleKindTable.h"
#include "engine/Random.h"

namespace boardtest {

using Table = std::map<std::string, std::map<std::string, std::string>>;

std::string ReadResource(const std::string& path);

// The "Bubble" table of the game's resources, read by the configuration loader.
const BubbleKindTable& Kinds();

// A board filled from its text form (no colour rotation), asserting the fill worked.
struct TextBoard {
    explicit TextBoard(std::string_view text, std::uint64_t seed = 7);
    BubbleBoard board;
    engine::Random random;
};

}  // namespace boardtest
