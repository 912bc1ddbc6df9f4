/*
 * Turns the text of a configuration table into rows that are looked up by key and column. Parse
 * cuts the text into views, checks the header, then copies keys and cells into the table, so the
 * result does not depend on the input text. A lookup goes through index_ to a position in rows_,
 * then scans that row's cells. For a missing cell find gives null, at throws, and the get methods
 * return the fallback.
 */
#include "core/ConfigTable.h"

#include <charconv>
#include <cmath>
#include <unordered_set>

#include "engine/Log.h"

namespace {

// Gives one more field than there are separators: "a,b," yields "a", "b" and "", and an empty line
// yields one empty field. Parse relies on this when it reads header.back() and fields[0]. The
// fields are views into line, which must outlive them.
void splitInto(std::string_view line, char separator, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(line.substr(start));
            return;
        }
        out.push_back(line.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view spaces = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

}  // namespace

const std::string* ConfigRow::find(std::string_view column) const {
    for (const auto& [name, value] : cells_)
        if (name == column) return &value;
    return nullptr;
}

ConfigTable ConfigTable::Parse(std::string_view name, std::string_view text) {
    ConfigTable table{std::string(name)};
    const char separator = IsLanguageTable(name) ? '|' : ',';

    std::vector<std::string_view> lines;
    splitInto(text, '\n', lines);
    if (lines.size() < 2) {
        engine::Log::error("LoadData error: table \"", name, "\" has no header line; it stays empty");
        return table;
    }

    // Header: the last field follows the trailing separator and is no name.
    // A header whose last field is not empty was cut short.
    std::vector<std::string_view> header;
    splitInto(lines[1], separator, header);
    if (!trim(header.back()).empty()) {
        engine::Log::error("LoadData error: table \"", name, "\" has an incomplete header (\"",
                           trim(lines[1]).substr(0, 80), "\"); it stays empty");
        return table;
    }
    const std::size_t named = header.size() - 1;  // positions 0 .. named - 1 carry names
    // A name used twice is stored only at its first position.
    std::vector<bool> firstUse(named, false);
    {
        std::unordered_set<std::string_view> seen;
        // Position 0 is the key column. For the header "id,a,b,a," named is 4, columns_ becomes a,
        // b, a, and firstUse is true at 1 and 2 only.
        for (std::size_t j = 1; j < named; ++j) {
            table.columns_.emplace_back(header[j]);
            firstUse[j] = seen.insert(header[j]).second;
        }
    }

    std::vector<std::string_view> fields;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        splitInto(line, separator, fields);
        const std::string_view key = fields[0];
        if (table.index_.find(key) != table.index_.end()) {
            if (separator == '|') {
                engine::Log::error("An item with the same key has already been added. Key: ", key, "    ", line);
                continue;
            }
            engine::Log::error("LoadData error: table \"", name, "\" repeats the row key \"", key,
                               "\" (line ", i + 1, "); the table stays empty");
            // A new table is returned because the current one already holds the header's columns
            // and the earlier rows.
            return ConfigTable{std::string(name)};
        }
        ConfigRow row;
        // Fields 1 .. m - 2: the last one follows the trailing separator.
        const std::size_t stored = fields.size() >= 2 ? std::min(fields.size() - 1, named) : 0;
        // Rows may be shorter or longer than the header. With named = 3, "5,x," gives stored = 2
        // and fills column 1 only, while "5,x,y,z," is cut at 3 and z is dropped.
        for (std::size_t j = 1; j < stored; ++j)
            if (firstUse[j]) row.cells_.emplace_back(std::string(header[j]), std::string(fields[j]));
        // Must run before the row is appended: rows_.size() is then the position the new row is
        // about to take.
        table.index_.emplace(std::string(key), table.rows_.size());
        table.rows_.emplace_back(std::string(key), std::move(row));
    }
    return table;
}

// Answers from the header, so it can be true for a column that a short row has no cell for.
bool ConfigTable::hasColumn(std::string_view column) const {
    for (const auto& c : columns_)
        if (c == column) return true;
    return false;
}

// The pointer leads into the table's own storage and is usable only until the table is assigned to
// or destroyed.
const ConfigRow* ConfigTable::find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second].second;
}

const std::string* ConfigTable::find(std::string_view key, std::string_view column) const {
    const ConfigRow* row = find(key);
    return row ? row->find(column) : nullptr;
}

const std::string& ConfigTable::at(std::string_view key, std::string_view column) const {
    const ConfigRow* row = find(key);
    if (!row) throw ConfigTableError("table \"" + name_ + "\" has no row \"" + std::string(key) + "\"");
    const std::string* cell = row->find(column);
    if (!cell)
        throw ConfigTableError("table \"" + name_ + "\" row \"" + std::string(key) + "\" has no column \"" +
                               std::string(column) + "\"");
    return *cell;
}

std::string ConfigTable::get(std::string_view key, std::string_view column, std::string_view fallback) const {
    const std::string* cell = find(key, column);
    return cell ? *cell : std::string(fallback);
}

int ConfigTable::getInt(std::string_view key, std::string_view column, int fallback) const {
    const std::string* cell = find(key, column);
    if (!cell) return fallback;
    // Tests the optional, not the number, so a cell holding 0 is returned and not taken for a
    // failure.
    if (auto value = ToInt(*cell)) return *value;
    engine::Log::error("Table \"", name_, "\" row \"", key, "\" column \"", column, "\": \"", *cell,
                       "\" is not a whole number");
    return fallback;
}

float ConfigTable::getFloat(std::string_view key, std::string_view column, float fallback) const {
    const std::string* cell = find(key, column);
    if (!cell) return fallback;
    if (auto value = ToFloat(*cell)) return *value;
    engine::Log::error("Table \"", name_, "\" row \"", key, "\" column \"", column, "\": \"", *cell,
                       "\" is not a number");
    return fallback;
}

std::optional<int> ConfigTable::ToInt(std::string_view text) {
    text = trim(text);
    // from_chars takes a leading minus but no plus, so the plus is removed here. The check after
    // it keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x" and "3.0" are refused, and so is a number outside the
    // range of int.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ConfigTable::ToFloat(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan"; isfinite turns them away.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
