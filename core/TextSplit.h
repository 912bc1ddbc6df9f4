#pragma once
// The fields of a separated text, as views into it: "a#b#" gives "a", "b", "".
#include <string_view>
#include <vector>

inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}
