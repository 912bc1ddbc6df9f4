#pragma once
// One configuration table: row key -> column name -> text, rows in file order.
// Numbers stay text until a reader parses them.
//
// The file format, to the character:
//   - lines are split at line feeds only (a carriage return stays in the line);
//   - fields are split at "|" in the language tables ("Language", "LanguageLogin")
//     and at "," everywhere else; there is no quoting;
//   - line 1 is a description; line 2 names the columns, the first being the
//     key column; every line ends with a separator, so its last field is dropped
//     (which also drops a CRLF file's carriage return);
//   - every further line, an empty last one included, is a row keyed by its
//     first field; fields without a column name, and second uses of a column
//     name, are skipped.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A reader looked up a row or column the table does not have.
class ConfigTableError : public std::out_of_range {
public:
    explicit ConfigTableError(const std::string& message) : std::out_of_range(message) {}
};

// One row: its cells in column order.
class ConfigRow {
public:
    using Cell = std::pair<std::string, std::string>;

    const std::string* find(std::string_view column) const;
    bool has(std::string_view column) const { return find(column) != nullptr; }
    std::size_t size() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }
    const std::vector<Cell>& cells() const { return cells_; }

private:
    friend class ConfigTable;
    std::vector<Cell> cells_;
};

class ConfigTable {
public:
    using Row = std::pair<std::string, ConfigRow>;

    ConfigTable() = default;
    explicit ConfigTable(std::string name) : name_(std::move(name)) {}

    // Parses a table's text. Errors are logged with the table's name: a text
    // without a header line, or (outside the language tables) a repeated row key,
    // gives an empty table; a repeated key in a language table keeps the first row.
    static ConfigTable Parse(std::string_view name, std::string_view text);
    // The two tables split at "|".
    static bool IsLanguageTable(std::string_view name) { return name == "Language" || name == "LanguageLogin"; }

    const std::string& name() const { return name_; }
    // The column names of the header after the key column, as written.
    const std::vector<std::string>& columns() const { return columns_; }
    bool hasColumn(std::string_view column) const;

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const ConfigRow* find(std::string_view key) const;
    const std::string* find(std::string_view key, std::string_view column) const;
    // The cell, or ConfigTableError naming the table, the row and the column.
    const std::string& at(std::string_view key, std::string_view column) const;
    // The cell, or the fallback when the row or the column is missing.
    std::string get(std::string_view key, std::string_view column, std::string_view fallback = {}) const;
    // The cell as a number; a missing cell gives the fallback, a cell that is
    // not a number gives it too, with a logged error.
    int getInt(std::string_view key, std::string_view column, int fallback = 0) const;
    float getFloat(std::string_view key, std::string_view column, float fallback = 0.0f) const;

    // Rows in file order.
    std::vector<Row>::const_iterator begin() const { return rows_.begin(); }
    std::vector<Row>::const_iterator end() const { return rows_.end(); }

    // Decimal texts as the readers parse them: optional surrounding spaces and sign.
    static std::optional<int> ToInt(std::string_view text);
    static std::optional<float> ToFloat(std::string_view text);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::string name_;
    std::vector<std::string> columns_;
    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};
