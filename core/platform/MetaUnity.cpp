/*
 * Turns an answer into a number and its text, cut at the first comma, and passes both to the
 * handler a derived class supplies; a sent command yields an empty string.
 */
#include "core/platform/MetaUnity.h"

#include <charconv>

#include "engine/Log.h"

std::string MetaUnity::invokeMeta(int /*code*/, std::string_view /*text*/) { return {}; }

void MetaUnity::invokeMetaCallback(std::string_view message) {
    const std::size_t comma = message.find(',');
    // With no comma, npos makes this the whole message: "7" gives code 7 and empty text.
    const std::string_view number = message.substr(0, comma);
    const std::string_view rest = comma == std::string_view::npos ? std::string_view() : message.substr(comma + 1);
    int code = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), code);
    if (error != std::errc() || end != number.data() + number.size() || number.empty()) {
        engine::Log::error("MetaUnity: an answer without a command code (", message.size(), " characters) is dropped");
        return;
    }
    invokeMetaCallback(code, rest);
}
