/*
 * Reads resource files from the source tree, parses the bubble kind table from them on first use,
 * and fills boards over that table from text.
 */
#include "tests/board/BoardTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/rules/BoardText.h"
#include "core/ConfigTable.h"

namespace boardtest {

std::string ReadResource(const std::string& path) {
    std::ifstream in(std::string(BUBBLE_SOURCE_DIR) + "/resources/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const BubbleKindTable& Kinds() {
    static const BubbleKindTable table =
        BubbleKindTable::FromTable(ConfigTable::Parse("Bubble", ReadResource("Data/Bubble.txt")));
    return table;
}

TextBoard::TextBoard(std::string_view text, std::uint64_t seed) : board(Kinds()), random(seed) {
    // An EXPECT, since a constructor cannot return early: a bad text fails the test yet
    // construction finishes.
    EXPECT_TRUE(BoardText::Load(board, text, random));
}

}  // namespace boardtest
