/*
 * Turns the text rows of the configuration table into numbered kind records and answers lookups by
 * key or colour type. Both loaders pass each row to addRow as cell pointers in Columns order, and
 * it appends the record and notes its index. That index is what the board stores per cell, so
 * records are not reordered or removed once added.
 */
#include "board/rules/BubbleKindTable.h"

#include <optional>

#include "engine/Log.h"

BubbleKindTable BubbleKindTable::FromTable(const ConfigTable& rows) {
    BubbleKindTable table;
    for (const auto& [key, row] : rows) {
        std::array<const std::string*, Columns.size()> cells{};
        for (std::size_t c = 0; c < Columns.size(); ++c) cells[c] = row.find(Columns[c]);
        table.addRow(key, cells);
    }
    return table;
}

void BubbleKindTable::addRow(const std::string& key, const std::array<const std::string*, Columns.size()>& cells) {
    if (key.empty()) return;
    BubbleKind kind;
    kind.key = key;
    // Must list the fields in the same order as Columns, since the loop pairs them by position
    // alone. A field whose cell is missing or unreadable keeps its initial 0.
    int* fields[Columns.size()] = {&kind.type, &kind.img, &kind.attributes, &kind.shape, &kind.down, &kind.belf};
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        if (!cells[c]) {
            engine::Log::error("Bubble table: kind \"", key, "\" has no column \"", Columns[c], "\"; it reads 0");
        } else if (const std::optional<int> value = ConfigTable::ToInt(*cells[c])) {
            *fields[c] = *value;
        } else {
            engine::Log::error("Bubble table: kind \"", key, "\" column \"", Columns[c], "\" is not a number: \"",
                               *cells[c], "\"; it reads 0");
        }
    }
    // The board counts bubbles per colour type in a fixed array.
    if (kind.type < 0 || kind.type > BubbleType::Max) {
        engine::Log::error("Bubble table: kind \"", key, "\" has type ", kind.type, " outside 0..", BubbleType::Max,
                           "; it reads 0");
        kind.type = 0;
    }
    // Taken before the push, so it is the position the record is about to get.
    const int index = static_cast<int>(kinds_.size());
    index_.emplace(key, index);
    kinds_.push_back(std::move(kind));
    for (std::size_t t = 0; t < BubbleKeys::Plain.size(); ++t) {
        if (key == BubbleKeys::Plain[t]) plain_[t] = index;
    }
    if (key == BubbleKeys::Replaceable) replaceable_ = index;
    if (key == BubbleKeys::Boss) boss_ = index;
}

int BubbleKindTable::find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? npos : it->second;
}

const BubbleKind* BubbleKindTable::byKey(std::string_view key) const {
    const int i = find(key);
    return i == npos ? nullptr : &kinds_[static_cast<std::size_t>(i)];
}

// Type 3 reads slot 2, the kind keyed "C". The result is also npos when the table had no row for
// that colour, so callers must check it before indexing.
int BubbleKindTable::plainKind(int type) const {
    if (type < BubbleType::FirstColour || type > BubbleType::LastColour) return npos;
    return plain_[static_cast<std::size_t>(type - 1)];
}
