#pragma once
// The bubble kinds, parsed once from the "Bubble" table (row key -> column name
// -> text, the shape every configuration table has) into records the board
// indexes by number.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/rules/BubbleKind.h"
#include "core/ConfigTable.h"

class BubbleKindTable {
public:
    static constexpr int npos = -1;
    // Columns read, in the order of BubbleKind's fields.
    static constexpr std::array<std::string_view, 6> Columns = {"type", "img", "attributes", "shape", "down", "belf"};

    BubbleKindTable() = default;

    // The loaded table (DataManager.dBubble). A cell that is missing or not a
    // whole number reads 0 and is logged; the row with the empty key (the table
    // file's closing line feed) is left out.
    static BubbleKindTable FromTable(const ConfigTable& rows);
    // The same from any map of row key -> (map of column name -> text).
    template <class Rows>
    static BubbleKindTable FromRows(const Rows& rows) {
        BubbleKindTable table;
        for (const auto& [key, row] : rows) {
            std::array<const std::string*, Columns.size()> cells{};
            for (std::size_t c = 0; c < Columns.size(); ++c) {
                auto it = row.find(std::string(Columns[c]));
                cells[c] = it == row.end() ? nullptr : &it->second;
            }
            table.addRow(key, cells);
        }
        return table;
    }

    // The index of a kind key, or npos.
    int find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != npos; }
    const BubbleKind& kind(int index) const { return kinds_[static_cast<std::size_t>(index)]; }
    const BubbleKind* byKey(std::string_view key) const;
    int size() const { return static_cast<int>(kinds_.size()); }
    const std::vector<BubbleKind>& all() const { return kinds_; }

    // The plain colour kind of a colour type 1..5 ("A".."E"), or npos.
    int plainKind(int type) const;
    // Kinds the rules test by key, looked up once.
    int replaceableKind() const { return replaceable_; }
    int bossKind() const { return boss_; }

private:
    void addRow(const std::string& key, const std::array<const std::string*, Columns.size()>& cells);

    std::vector<BubbleKind> kinds_;
    std::map<std::string, int, std::less<>> index_;
    std::array<int, 5> plain_{npos, npos, npos, npos, npos};
    int replaceable_ = npos;
    int boss_ = npos;
};
