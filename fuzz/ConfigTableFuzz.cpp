// libFuzzer target for the configuration-table loader: any bytes, as either
// kind of table, must parse without a crash, and every lookup of what was
// parsed must hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ConfigTable.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setEcho(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    // The first byte picks the kind of table, so both separators get explored.
    const std::string_view name = (data[0] & 1) ? "Language" : "Signin";
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const ConfigTable table = ConfigTable::Parse(name, text);
    for (const auto& [key, row] : table) {
        if (table.find(key) == nullptr) __builtin_trap();
        for (const auto& [column, value] : row.cells()) {
            const std::string* cell = table.find(key, column);
            if (cell == nullptr || !table.hasColumn(column)) __builtin_trap();
            (void)table.getInt(key, column, 0);
            (void)table.getFloat(key, column, 0);
        }
    }
    return 0;
}
