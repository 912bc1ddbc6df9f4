#include "tests/board/BoardTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "board/BoardText.h"

namespace boardtest {

namespace {

std::vector<std::string> split(std::string_view line, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(sep, start);
        out.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

}  // namespace

Table ParseTable(std::string_view text) {
    std::vector<std::string> lines = split(text, '\n');
    Table table;
    if (lines.size() < 2) return table;
    std::vector<std::string> names = split(lines[1], ',');
    names.pop_back();
    for (std::size_t l = 2; l < lines.size(); ++l) {
        std::vector<std::string> fields = split(lines[l], ',');
        auto& row = table[fields[0]];
        for (std::size_t f = 1; f + 1 < fields.size() && f < names.size(); ++f) row.emplace(names[f], fields[f]);
    }
    return table;
}

std::string ReadResource(const std::string& path) {
    std::ifstream in(std::string(BUBBLE_SOURCE_DIR) + "/resources/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const BubbleKindTable& Kinds() {
    static const BubbleKindTable table = BubbleKindTable::FromRows(ParseTable(ReadResource("Data/Bubble.txt")));
    return table;
}

TextBoard::TextBoard(std::string_view text, std::uint64_t seed) : board(Kinds()), random(seed) {
    EXPECT_TRUE(BoardText::Load(board, text, random));
}

}  // namespace boardtest
