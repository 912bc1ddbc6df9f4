#pragma once
// Reading the native side's text messages: whole numbers that must be the
// whole field, and fields split at a separator (an empty field stays).
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace NativeText {

inline std::optional<long long> WholeNumber(std::string_view text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end || value < min || value > max) return std::nullopt;
    return value;
}

inline std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(by, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace NativeText
